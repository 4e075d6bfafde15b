// SPDX-License-Identifier: GPL-3.0-or-later
// The roster file GlombList: read at start-up, and written whenever the
// roster changes (a player added or deleted, a better best score) and when
// the program is left, always by WriteRosterFile. A file that cannot be read is kept aside as
// GlombList.bad and gives way to the default roster, one player Tarvel.
#include <cstdio>
#include <cstring>

#include "window/form.h"
#include "core/language.h"
#include "files/files.h"

namespace glomb {

void Form::LoadList() {
  const std::filesystem::path list = DataFile(std::string(kRosterFileName));
  // Without a data directory there is nothing to read.
  const Entry entry = DataDirectory().empty() ? Entry::Missing : EntryAt(list);
  std::optional<RosterRows> rows;
  if (entry != Entry::Missing) {
    const std::optional<std::string> bytes = ReadWholeFile(list);
    if (bytes) rows = ParseRoster(*bytes);
    // What is on disk, as the game would write it: a roster edited by hand
    // keeps its own bytes while the game runs and the roster does not
    // change, and takes the game's form when the program is left, which
    // writes the roster whatever it holds.
    if (rows) lastSavedRoster_ = FormatRoster(rows->Players, rows->PlayerCount);
  }
  if (!rows) {
    rows = ParseRoster(kDefaultRosterBytes);
    if (!Saving) {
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
        Notify(Fill(Tr("The player list could not be read; it is kept as %s."), {kept->string()}));
        WriteDefaultRoster();
      } else {
        rosterHeldBack_ = true;
        Notify(Fill(Tr("The player list could not be read, nor put aside (%s), so it is left as it is and the "
                       "players of this game are not kept in it: %s."),
                    {failure, list.string()}));
        WriteDefaultRoster();
      }
    } else {
      // A first start: the files are written once the window shows its
      // first frame, which need not wait for the disk.
      defaultRosterDue_ = true;
    }
  }
  static_cast<RosterRows&>(roster) = *rows;
}

void Form::WriteDefaultRoster() {
  // Tarvel's own file is made only where there is none: a damaged roster
  // must not cost a saved game of a player of that name.
  const std::filesystem::path tarvel = DataFile(std::string(kDefaultPlayerName));
  std::string failure;
  if (EntryAt(tarvel) == Entry::Missing && !ReplaceFile(tarvel, kDefaultPlayerGameBytes, failure))
    ReportFailure(failure);
  WriteRosterFile(std::string(kDefaultRosterBytes), RosterWrite::Default);
}

void Form::ChangeRoster(const Roster& next) {
  roster = next;
  WriteRoster(roster);
}

bool Form::WriteRosterFile(const std::string& bytes, RosterWrite why) {
  if (!Saving || rosterHeldBack_) return false;
  if (!leaving_ && why != RosterWrite::Default && bytes == lastSavedRoster_) return true;
  std::string failure;
  if (!ReplaceFile(DataFile(std::string(kRosterFileName)), bytes, failure)) {
    // The default roster's failure is told as Tarvel's file's is: the reason
    // names the file.
    const char* what = why == RosterWrite::NewBest && !leaving_ ? N_("The new best score was not saved")
                                                                : N_("The player list was not saved");
    ReportFailure(why == RosterWrite::Default ? failure : Fill(Tr(kWhatAndWhy), {Tr(what), failure}));
    return false;
  }
  lastSavedRoster_ = bytes;
  return true;
}

void Form::ReportFailure(const std::string& text) {
  saveFailed_ = true;
  if (leaving_) {
    // No window to show it in any more.
    std::fprintf(stderr, "glomb: %s\n", text.c_str());
    std::fflush(stderr);
  } else {
    Notify(text);
  }
}

}  // namespace glomb
