// SPDX-License-Identifier: GPL-3.0-or-later
// One player's saved game: loaded when the player is picked on the panel,
// saved by the Menu and exit keys, set back to "no game" when a game ends.
// A file is checked whole before anything of it reaches the board.
#include "window/form.h"
#include "core/language.h"
#include "files/files.h"
#include "core/savegame_format.h"

namespace glomb {

void Form::LoadPole(const std::string& FileName) {
  const std::optional<std::string> bytes =
      DataDirectory().empty() ? std::nullopt : ReadWholeFile(DataFile(FileName));
  const std::optional<SavedGame> saved = bytes ? ParseSavedGame(*bytes) : std::nullopt;
  EndSelection();
  ForgetUndo();  // a loaded game starts with no move to take back
  deleted_.reset();  // and a game played ends the chance to bring a player back
  if (saved && saved->HasGame) {
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) game.Pole(x, y) = saved->Pole(x, y);
    for (int k = 1; k <= 3; ++k) game.Next3[k] = saved->Next3[k];
    PaintGame();
    game.Score = saved->Score;
  } else {
    // No game stored, or a file that is missing or damaged: a fresh game.
    NewGame();
  }
  PrintName(1, FileName);
  UpdateScores();
  d.Refresh();
}

bool Form::MayWritePlayerFile(const std::string& FileName) const {
  if (DataDirectory().empty()) return true;  // nothing there, and nothing will be written
  const std::filesystem::path file = DataFile(FileName);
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

void Form::SavePole(const std::string& FileName, const GameValue& g) {
  if (!Saving) return;
  WritePlayerFile(FileName, FormatSavedGame(g.Pole, g.Next3, g.Score), Fill(Tr("%s's game was not saved"), {FileName}));
}

void Form::ClearPole(const std::string& FileName, bool Append) {
  if (!Saving) return;
  if (!Append) {
    WritePlayerFile(FileName, std::string(kNoGameRecord), Fill(Tr("%s's finished game was not recorded"), {FileName}));
    return;
  }
  std::string failure;
  if (!AppendToFile(DataFile(FileName), kNoGameRecord, IsOwnPlayerFile, failure))
    ReportFailure(Fill(Tr("%s's file was not written: %s."), {FileName, failure}));
}

bool Form::WritePlayerFile(const std::string& FileName, std::string_view bytes, const std::string& what) {
  const std::filesystem::path file = DataFile(FileName);
  if (!MayWritePlayerFile(FileName)) {
    ReportFailure(Fill(Tr(kWhatAndWhy), {what, NotTheGamesFailure(file)}));
    return false;
  }
  std::string failure;
  if (!ReplaceFile(file, bytes, failure)) {
    ReportFailure(Fill(Tr(kWhatAndWhy), {what, failure}));
    return false;
  }
  return true;
}

}  // namespace glomb
