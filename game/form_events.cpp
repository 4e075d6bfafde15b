// Routing of the display services' events to the handlers named after each
// control and event (imExit_MouseDown, tAni_Timer, ...).
#include "game/form.h"

namespace glomb {

void Form::TimerTick(TimerId t) {
  switch (t) {
    case TimerId::tAni: tAni_Timer(); break;
    case TimerId::tSelAni: tSelAni_Timer(); break;
    case TimerId::tGameOver: tGameOver_Timer(); break;
    case TimerId::tExitAni: break;
    case TimerId::Count: break;
  }
}

void Form::HotspotMouseMove(HotspotId, std::int16_t, std::int16_t, float, float) {}

void Form::HotspotMouseDown(HotspotId h, std::int16_t Button, std::int16_t Shift, float X, float Y) {
  switch (h) {
    case HotspotId::imExit: imExit_MouseDown(Button, Shift, X, Y); break;
    default: break;
  }
}

void Form::Form_KeyDown(std::int16_t, std::int16_t) {}

}  // namespace glomb
