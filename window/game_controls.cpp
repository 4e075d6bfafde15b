// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as one table, and the routing of the display
// services' events to the handlers named after each control and event
// (imExit_MouseDown, tAni_Timer, ...).
#include "window/game_controls.h"
#include "core/language.h"

#include "window/form.h"

namespace glomb {
namespace {

using MouseHandler = void (Form::*)(std::int16_t Button, std::int16_t Shift, float X, float Y);

struct HotspotRow {
  Hotspot spot;              // name, place, tooltip, shown at first, cursor
  Picture Sprites::*picture;  // lit frame over pressed frame; nullptr: none
  MouseHandler onMove;       // nullptr: the pointer over it does nothing
  MouseHandler onDown;       // nullptr: a click on it does nothing
};

// Front to back, in the order of HotspotId: where two shown hotspots
// overlap, the one earlier here gets the pointer. The surrounds (…BG) only
// tell their keys that the pointer has left them: they take no clicks.
const std::array<HotspotRow, kHotspotCount> kHotspots = {{
    {{"imExit", 376, 421, 27, 26, nullptr, true, CursorKind::Blank}, &Sprites::pbExit,  //
     &Form::imExit_MouseMove, &Form::imExit_MouseDown},
    {{"imKeyEYNenter", 453, 187, 41, 41, N_("Enter new name"), false, CursorKind::Arrow}, &Sprites::pbEYNEnter,
     &Form::imKeyEYNenter_MouseMove, &Form::imKeyEYNenter_MouseDown},
    {{"imKeyEYNenterBG", 370, 120, 201, 181, nullptr, false, CursorKind::Arrow}, nullptr,
     &Form::imKeyEYNenterBG_MouseMove, nullptr},
    {{"imKeySL", 298, 412, 51, 47, N_("Menu"), true, CursorKind::Arrow}, &Sprites::pbKeySL,  //
     &Form::imKeySL_MouseMove, &Form::imKeySL_MouseDown},
    {{"imKeyNG", 235, 412, 51, 47, N_("New Game"), true, CursorKind::Arrow}, &Sprites::pbKeyNG,  //
     &Form::imKeyNG_MouseMove, &Form::imKeyNG_MouseDown},
    {{"imKeyDP", 436, 210, 42, 55, N_("Delete"), false, CursorKind::Arrow}, &Sprites::pbKeyDP,  //
     &Form::imKeyDP_MouseMove, &Form::imKeyDP_MouseDown},
    {{"imKeyNP", 162, 210, 42, 55, N_("New"), false, CursorKind::Arrow}, &Sprites::pbKeyNP,  //
     &Form::imKeyNP_MouseMove, &Form::imKeyNP_MouseDown},
    {{"imKeyDPBG", 390, 160, 131, 151, nullptr, false, CursorKind::Arrow}, nullptr,  //
     &Form::imKeyDPBG_MouseMove, nullptr},
    {{"imKeyNPBG", 120, 160, 131, 151, nullptr, false, CursorKind::Arrow}, nullptr,  //
     &Form::imKeyNPBG_MouseMove, nullptr},
    {{"imMenu", 210, 90, 221, 281, N_("Click"), false, CursorKind::Arrow}, nullptr,  //
     nullptr, &Form::imMenu_MouseDown},
    {{"imKeyNGSLQBG", 170, 330, 301, 161, nullptr, false, CursorKind::Arrow}, nullptr,
     &Form::imKeyNGSLQBG_MouseMove, nullptr},
    {{"imSound", kSoundMark.x, kSoundMark.y, kSoundMark.w, kSoundMark.h, N_("Sound on or off (M)"), true,
      CursorKind::Arrow},
     &Sprites::pbSound, nullptr, &Form::imSound_MouseDown},
    {{"imHelp", kHelpMark.x, kHelpMark.y, kHelpMark.w, kHelpMark.h, N_("How to play (F1)"), true, CursorKind::Arrow},
     &Sprites::pbHelp, nullptr, &Form::imHelp_MouseDown},
}};

struct TimerRow {
  int interval;  // ms when started
  void (Form::*onTick)();
};

// In the order of TimerId. The exit key's timer starts with its glide.
const std::array<TimerRow, kTimerCount> kTimers = {{
    {kAniMs, &Form::tAni_Timer},
    {kSelAniMs, &Form::tSelAni_Timer},
    {kGameOverMs, &Form::tGameOver_Timer},
    {kGlideMs, &Form::tExitAni_Timer},
    {kRefusedMs, &Form::tRefused_Timer},
}};

}  // namespace

std::array<Hotspot, kHotspotCount> InitialHotspots() {
  std::array<Hotspot, kHotspotCount> spots{};
  for (int i = 0; i < kHotspotCount; ++i) spots[i] = kHotspots[i].spot;
  return spots;
}

const char* TooltipText(HotspotId id) {
  const char* english = kHotspots.at(static_cast<std::size_t>(id)).spot.ToolTipText;
  // In the player's language; the catalogue's texts last the whole run.
  return english ? Tr(english) : nullptr;
}

std::array<int, kTimerCount> InitialIntervals() {
  std::array<int, kTimerCount> intervals{};
  for (int i = 0; i < kTimerCount; ++i) intervals[i] = kTimers[i].interval;
  return intervals;
}

Picture Sprites::*ControlPicture(HotspotId id) { return kHotspots.at(static_cast<std::size_t>(id)).picture; }

void Form::TimerTick(int t) {
  if (t >= 0 && t < kTimerCount) (this->*kTimers[t].onTick)();
}

void Form::HotspotMouseMove(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) {
  if (h < 0 || h >= kHotspotCount || !kHotspots[h].onMove) return;
  (this->*kHotspots[h].onMove)(Button, Shift, X, Y);
}

void Form::HotspotMouseDown(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) {
  if (h < 0 || h >= kHotspotCount || !kHotspots[h].onDown) return;
  (this->*kHotspots[h].onDown)(Button, Shift, X, Y);
}

}  // namespace glomb
