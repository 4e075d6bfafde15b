// SPDX-License-Identifier: GPL-3.0-or-later
// The exit key: the pointer glides onto the door, the door opens and closes
// in a loop (window/exit_animation.cpp), and a click saves everything and
// ends the program.
#include "window/form.h"

namespace glomb {

void Form::imExit_MouseMove(std::int16_t, std::int16_t, float X, float Y) {
  // Once started, the animation runs on however the pointer moves over the
  // key; only leaving through the surround stops it.
  if (door.Running()) return;
  door.Start(X, Y);
  hs(HotspotId::imKeyNGSLQBG).Visible = true;
}

void Form::tExitAni_Timer() { door.Step(); }

// Saves the game on the board, writes the roster and ends (window/game_leave.cpp).
void Form::imExit_MouseDown(std::int16_t, std::int16_t, float, float) { LeaveProgram(); }

}  // namespace glomb
