// SPDX-License-Identifier: GPL-3.0-or-later
// The roster file GlombList: read at start-up, and written whenever the
// roster changes (a player added or deleted, a better best score) and when
// the program is left. It remembers what the disk holds, so a roster that
// has not changed is not written again, and it knows the two cases where
// the file must not be written at once or at all: the default roster of a
// first start waits for the first frame, and a damaged roster that could
// not be put aside is never written over.
#pragma once

#include <string>

#include "core/roster_rules.h"
#include "window/notices.h"
#include "window/player_files.h"

namespace glomb {

class RosterFile {
 public:
  // The file lives in `files`' directory and is written only while they
  // are saved; failures are told through `notices`.
  RosterFile(const PlayerFiles& files, Notices& notices) : files_(files), notices_(notices) {}

  // The roster on disk. A file that cannot be read is kept aside as
  // GlombList.bad and gives way to the default roster, one player Tarvel,
  // which is written at once; on a first start it is written once the
  // window shows its first frame (WriteDefaultIfDue).
  RosterRows Load();

  // Why the file is written, which says when the write is due and how a
  // failure is told.
  enum class Why {
    Changed,  // the roster changed: due when the file holds other rows
    NewBest,  // a game over's better best score, ahead of the panel: likewise
    Default,  // the default roster, where none could be read: always due
  };
  // Writes `rows` in the game's form when `why` makes it due; false (and
  // the player told why) when it could not, or nothing may be written.
  // While leaving the roster is written whatever the file holds, so that a
  // roster edited by hand takes the game's form, and a failure is told as
  // the player list not saved.
  bool Write(const RosterRows& rows, Why why = Why::Changed);
  // The default roster and Tarvel's file, where no roster could be read.
  void WriteDefault();
  // The default roster of a first start, if it is still to be written.
  void WriteDefaultIfDue();

 private:
  // The one place that writes GlombList: `bytes`, when `why` makes them due.
  bool WriteBytes(const std::string& bytes, Why why);

  const PlayerFiles& files_;
  Notices& notices_;
  std::string lastSaved_;   // the roster on disk, as the game would write it
  bool defaultDue_ = false; // the default roster is still to be written
  bool heldBack_ = false;   // a damaged roster that could not be kept aside stays: never written
};

}  // namespace glomb
