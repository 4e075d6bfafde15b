// SPDX-License-Identifier: GPL-3.0-or-later
// The roster file GlombList: read, put aside when damaged, and written in
// the game's form, always by WriteBytes.
#include "window/roster_file.h"

#include <vector>

#include "core/language.h"
#include "files/files.h"

namespace glomb {

RosterRows RosterFile::Load() {
  const std::filesystem::path list = files_.File(std::string(kRosterFileName));
  // Without a data directory there is nothing to read.
  const Entry entry = files_.Directory().empty() ? Entry::Missing : EntryAt(list);
  std::optional<RosterRows> rows;
  if (entry != Entry::Missing) {
    const std::optional<std::string> bytes = ReadWholeFile(list);
    if (bytes) rows = ParseRoster(*bytes);
    // What is on disk, as the game would write it: a roster edited by hand
    // keeps its own bytes while the game runs and the roster does not
    // change, and takes the game's form when the program is left, which
    // writes the roster whatever it holds.
    if (rows) lastSaved_ = FormatRoster(rows->Players, rows->PlayerCount);
  }
  if (!rows) {
    rows = ParseRoster(kDefaultRosterBytes);
    if (!files_.Saving()) {
      // Nothing may be written: the default roster lives in memory only.
    } else if (entry != Entry::Missing) {
      // Hand-edited, cut short, or not a file at all: kept where the player
      // can find it, never over one kept before, and the default roster
      // takes its place. Where it cannot be put aside, it is not written
      // over either: the game plays on the default roster, which it does
      // not write (players' games are saved as ever).
      std::vector<std::string> names;
      for (int n = 1; n <= kMostKeptRosters; ++n) names.push_back(KeptRosterFileName(n));
      std::string failure;
      if (const auto kept = PutAside(list, names, failure)) {
        notices_.Notify(Fill(Tr("The player list could not be read; it is kept as %s."), {kept->string()}));
        WriteDefault();
      } else {
        heldBack_ = true;
        notices_.Notify(Fill(Tr("The player list could not be read, nor put aside (%s), so it is left as it is and the "
                                "players of this game are not kept in it: %s."),
                             {failure, list.string()}));
        WriteDefault();
      }
    } else {
      // A first start: the files are written once the window shows its
      // first frame, which need not wait for the disk.
      defaultDue_ = true;
    }
  }
  return *rows;
}

void RosterFile::WriteDefault() {
  // Tarvel's own file is made only where there is none: a damaged roster
  // must not cost a saved game of a player of that name.
  const std::filesystem::path tarvel = files_.File(std::string(kDefaultPlayerName));
  std::string failure;
  if (EntryAt(tarvel) == Entry::Missing && !ReplaceFile(tarvel, kDefaultPlayerGameBytes, failure))
    notices_.ReportFailure(failure);
  WriteBytes(std::string(kDefaultRosterBytes), Why::Default);
}

void RosterFile::WriteDefaultIfDue() {
  if (!defaultDue_) return;
  defaultDue_ = false;
  WriteDefault();
}

bool RosterFile::Write(const RosterRows& rows, Why why) {
  return WriteBytes(FormatRoster(rows.Players, rows.PlayerCount), why);
}

bool RosterFile::WriteBytes(const std::string& bytes, Why why) {
  if (!files_.Saving() || heldBack_) return false;
  const bool leaving = notices_.Leaving();
  if (!leaving && why != Why::Default && bytes == lastSaved_) return true;
  std::string failure;
  if (!ReplaceFile(files_.File(std::string(kRosterFileName)), bytes, failure)) {
    // The default roster's failure is told as Tarvel's file's is: the reason
    // names the file.
    const char* what = why == Why::NewBest && !leaving ? N_("The new best score was not saved")
                                                       : N_("The player list was not saved");
    notices_.ReportFailure(why == Why::Default ? failure : Fill(Tr(kWhatAndWhy), {Tr(what), failure}));
    return false;
  }
  lastSaved_ = bytes;
  return true;
}

}  // namespace glomb
