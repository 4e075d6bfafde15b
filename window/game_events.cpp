// SPDX-License-Identifier: GPL-3.0-or-later
// Routing of the display services' events to the handlers named after each
// control and event (imExit_MouseDown, tAni_Timer, ...).
#include "window/form.h"

namespace glomb {

// Casts the display services' timer number to TimerId and calls that timer's handler; Count, or
// any number no case names, runs nothing.
void Form::TimerTick(int t) {
  switch (static_cast<TimerId>(t)) {
    case TimerId::tAni: tAni_Timer(); break;
    case TimerId::tSelAni: tSelAni_Timer(); break;
    case TimerId::tGameOver: tGameOver_Timer(); break;
    case TimerId::tExitAni: tExitAni_Timer(); break;
    case TimerId::tRefused: tRefused_Timer(); break;
    // Count is the number of timers, not a timer, so it has no handler.
    case TimerId::Count: break;
  }
}

// Passes the button, modifier mask and pointer position unchanged to the MouseMove handler of the
// hotspot under the pointer; the surrounds (…BG) have one as well.
void Form::HotspotMouseMove(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) {
  switch (static_cast<HotspotId>(h)) {
    case HotspotId::imExit: imExit_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeyEYNenter: imKeyEYNenter_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeyEYNenterBG: imKeyEYNenterBG_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeySL: imKeySL_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeyNG: imKeyNG_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeyDP: imKeyDP_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeyNP: imKeyNP_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeyDPBG: imKeyDPBG_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeyNPBG: imKeyNPBG_MouseMove(Button, Shift, X, Y); break;
    case HotspotId::imKeyNGSLQBG: imKeyNGSLQBG_MouseMove(Button, Shift, X, Y); break;
    // The menu area and the speaker mark have no move handler, so moving the pointer over them
    // does nothing.
    case HotspotId::imMenu: break;
    case HotspotId::imSound: break;
    case HotspotId::Count: break;
  }
}

// Sends a press to the MouseDown handler of the control it landed on, with the same arguments the
// display services gave.
void Form::HotspotMouseDown(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) {
  switch (static_cast<HotspotId>(h)) {
    case HotspotId::imExit: imExit_MouseDown(Button, Shift, X, Y); break;
    case HotspotId::imKeyEYNenter: imKeyEYNenter_MouseDown(Button, Shift, X, Y); break;
    case HotspotId::imKeySL: imKeySL_MouseDown(Button, Shift, X, Y); break;
    case HotspotId::imKeyNG: imKeyNG_MouseDown(Button, Shift, X, Y); break;
    case HotspotId::imKeyDP: imKeyDP_MouseDown(Button, Shift, X, Y); break;
    case HotspotId::imKeyNP: imKeyNP_MouseDown(Button, Shift, X, Y); break;
    case HotspotId::imMenu: imMenu_MouseDown(Button, Shift, X, Y); break;
    // The speaker mark's press goes through its own MouseDown handler, like the keys above.
    case HotspotId::imSound: imSound_MouseDown(Button, Shift, X, Y); break;
    // The surrounds take no clicks: a click on them does nothing.
    case HotspotId::imKeyEYNenterBG:
    case HotspotId::imKeyDPBG:
    case HotspotId::imKeyNPBG:
    case HotspotId::imKeyNGSLQBG:
    case HotspotId::Count: break;
  }
}

}  // namespace glomb
