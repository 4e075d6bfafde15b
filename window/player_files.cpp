// SPDX-License-Identifier: GPL-3.0-or-later
// The players' saved games on disk: read whole and checked, written in
// place of the old file, or given the no-game record.
#include "window/player_files.h"

#include "core/language.h"
#include "core/roster_format.h"
#include "files/files.h"

namespace glomb {

std::optional<SavedGame> PlayerFiles::Read(const std::string& FileName) const {
  // With no data directory nothing is read; a file that cannot be read gives no bytes, and
  // ParseSavedGame alone decides whether the bytes make a game.
  const std::optional<std::string> bytes = dir_.empty() ? std::nullopt : ReadWholeFile(File(FileName));
  return bytes ? ParseSavedGame(*bytes) : std::nullopt;
}

void PlayerFiles::Restore(const SavedGame& saved, GameValue& g) {
  // Cells 1..9 in both directions are copied one by one; everything else in g, its random numbers
  // included, stays as it was.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) g.Pole(x, y) = saved.Pole(x, y);
  for (int k = 1; k <= 3; ++k) g.Next3[k] = saved.Next3[k];
  g.Score = saved.Score;
}

void PlayerFiles::Save(const std::string& FileName, const GameValue& g) {
  // After StopSaving, saves are dropped without any notice.
  if (!saving_) return;
  Write(FileName, FormatSavedGame(g.Pole, g.Next3, g.Score), Fill(Tr("%s's game was not saved"), {FileName}));
}

void PlayerFiles::Clear(const std::string& FileName, bool Append) {
  if (!saving_) return;
  // Without Append the record replaces the file through Write, which checks the file first; with
  // Append, AppendToFile is given IsOwnPlayerFile to judge what is there.
  if (!Append) {
    Write(FileName, std::string(kNoGameRecord), Fill(Tr("%s's finished game was not recorded"), {FileName}));
    return;
  }
  std::string failure;
  if (!AppendToFile(File(FileName), kNoGameRecord, IsOwnPlayerFile, failure))
    notices_.ReportFailure(Fill(Tr("%s's file was not written: %s."), {FileName, failure}));
}

bool PlayerFiles::MayWrite(const std::string& FileName) const {
  if (dir_.empty()) return true;  // nothing there, and nothing will be written
  const std::filesystem::path file = File(FileName);
  // A missing file may be created, a regular one only if it reads whole and holds what the game
  // writes; any other entry is refused.
  switch (EntryAt(file)) {
    case Entry::Missing: return true;
    case Entry::Regular: {
      const std::optional<std::string> bytes = ReadWholeFile(file);
      return bytes && IsOwnPlayerFile(*bytes);
    }
    case Entry::Other: return false;
  }
  return false;
}

bool PlayerFiles::Write(const std::string& FileName, std::string_view bytes, const std::string& what) {
  const std::filesystem::path file = File(FileName);
  // Checked before replacing, so a file that is not the game's is never overwritten.
  if (!MayWrite(FileName)) {
    notices_.ReportFailure(Fill(Tr(kWhatAndWhy), {what, NotTheGamesFailure(file)}));
    return false;
  }
  std::string failure;
  // True only when the file was replaced; each failure goes through ReportFailure, which counts it
  // once leaving has begun.
  if (!ReplaceFile(file, bytes, failure)) {
    notices_.ReportFailure(Fill(Tr(kWhatAndWhy), {what, failure}));
    return false;
  }
  return true;
}

}  // namespace glomb
