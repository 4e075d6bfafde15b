// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the program: by the exit key, the window manager's close or a
// signal, always saving what the player would lose otherwise.
#include "game/form.h"

namespace glomb {

void Form::LeaveProgram() {
  if (Walking || tAni().Enabled()) {
    QuitPending = true;
    return;
  }
  QuitPending = false;
  // A finished game is recorded as finished; its full board is not saved.
  if (tGameOver().Enabled()) tGameOver_Timer();
  if (!hs(HotspotId::imMenu).Visible) imKeySL_MouseDown(kLeftButton, 0, 1.0f, 1.0f);
  SaveList();
  d.End();
}

void Form::Form_Unload() { LeaveProgram(); }

void Form::ResumePendingQuit() {
  if (QuitPending) LeaveProgram();
}

}  // namespace glomb
