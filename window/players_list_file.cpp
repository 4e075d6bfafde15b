// SPDX-License-Identifier: GPL-3.0-or-later
// The roster file GlombList as the window uses it: read at start-up, and
// written by the roster file part (window/roster_file.h) whenever the
// roster changes.
#include "window/form.h"

namespace glomb {

void Form::LoadList() { static_cast<RosterRows&>(roster) = rosterFile.Load(); }

void Form::ChangeRoster(const Roster& next) {
  roster = next;
  rosterFile.Write(roster);
}

}  // namespace glomb
