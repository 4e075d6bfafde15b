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
using Command = void (Form::*)();

struct HotspotRow {
  HotspotId id;              // the row's own place in this table
  Hotspot spot;              // name, place, tooltip, shown at first, cursor
  Picture Sprites::*picture;  // lit frame over pressed frame; nullptr: none
  MouseHandler onMove;       // nullptr: the pointer over it does nothing
  MouseHandler onDown;       // nullptr: a click on it does nothing, or runs onClick
  Command onClick = nullptr;  // a click that only runs a command, whatever the button
  bool drawnAtStart = false;  // its picture's first frame goes on the marble at start-up
};

// Front to back, in the order of HotspotId: where two shown hotspots
// overlap, the one earlier here gets the pointer. The surrounds (…BG) only
// tell their keys that the pointer has left them: they take no clicks.
constexpr HotspotRow kHotspots[] = {
    {HotspotId::imExit, {"imExit", 376, 421, 27, 26, nullptr, true, CursorKind::Blank}, &Sprites::pbExit,  //
     &Form::imExit_MouseMove, &Form::imExit_MouseDown},
    {HotspotId::imKeyEYNenter, {"imKeyEYNenter", 453, 187, 41, 41, N_("Enter new name"), false, CursorKind::Arrow},
     &Sprites::pbEYNEnter, &Form::imKeyEYNenter_MouseMove, &Form::imKeyEYNenter_MouseDown},
    {HotspotId::imKeyEYNenterBG, {"imKeyEYNenterBG", 370, 120, 201, 181, nullptr, false, CursorKind::Arrow}, nullptr,
     &Form::imKeyEYNenterBG_MouseMove, nullptr},
    {HotspotId::imKeySL, {"imKeySL", 298, 412, 51, 47, N_("Menu"), true, CursorKind::Arrow}, &Sprites::pbKeySL,  //
     &Form::imKeySL_MouseMove, &Form::imKeySL_MouseDown},
    {HotspotId::imKeyNG, {"imKeyNG", 235, 412, 51, 47, N_("New Game"), true, CursorKind::Arrow}, &Sprites::pbKeyNG,  //
     &Form::imKeyNG_MouseMove, &Form::imKeyNG_MouseDown},
    {HotspotId::imKeyDP, {"imKeyDP", 436, 210, 42, 55, N_("Delete"), false, CursorKind::Arrow}, &Sprites::pbKeyDP,  //
     &Form::imKeyDP_MouseMove, &Form::imKeyDP_MouseDown},
    {HotspotId::imKeyNP, {"imKeyNP", 162, 210, 42, 55, N_("New"), false, CursorKind::Arrow}, &Sprites::pbKeyNP,  //
     &Form::imKeyNP_MouseMove, &Form::imKeyNP_MouseDown},
    {HotspotId::imKeyDPBG, {"imKeyDPBG", 390, 160, 131, 151, nullptr, false, CursorKind::Arrow}, nullptr,  //
     &Form::imKeyDPBG_MouseMove, nullptr},
    {HotspotId::imKeyNPBG, {"imKeyNPBG", 120, 160, 131, 151, nullptr, false, CursorKind::Arrow}, nullptr,  //
     &Form::imKeyNPBG_MouseMove, nullptr},
    {HotspotId::imMenu, {"imMenu", 210, 90, 221, 281, N_("Click"), false, CursorKind::Arrow}, nullptr,  //
     nullptr, &Form::imMenu_MouseDown},
    {HotspotId::imKeyNGSLQBG, {"imKeyNGSLQBG", 170, 330, 301, 161, nullptr, false, CursorKind::Arrow}, nullptr,
     &Form::imKeyNGSLQBG_MouseMove, nullptr},
    // The speaker mark's look follows the sound (PaintSoundMark).
    {HotspotId::imSound,
     {"imSound", kSoundMark.x, kSoundMark.y, kSoundMark.w, kSoundMark.h, N_("Sound on or off (M)"), true,
      CursorKind::Arrow},
     &Sprites::pbSound, nullptr, nullptr, &Form::ToggleSound},
    {HotspotId::imHelp,
     {"imHelp", kHelpMark.x, kHelpMark.y, kHelpMark.w, kHelpMark.h, N_("How to play (F1)"), true, CursorKind::Arrow},
     &Sprites::pbHelp, nullptr, nullptr, &Form::ShowKeyCard, true},
};

// Row i is HotspotId i, one row for each, and a click goes one way only.
constexpr bool RowsInTheOrderOfTheirIds() {
  if (std::size(kHotspots) != kHotspotCount) return false;
  for (int i = 0; i < kHotspotCount; ++i) {
    const HotspotRow& row = kHotspots[i];
    if (row.id != static_cast<HotspotId>(i)) return false;
#ifndef GLOMB_UBSAN
    if ((row.onDown && row.onClick) || (row.drawnAtStart && (!row.picture || !row.spot.Visible))) return false;
#endif
  }
  return true;
}
static_assert(RowsInTheOrderOfTheirIds(), "kHotspots: one row per HotspotId, in its order");

struct TimerRow {
  TimerId id;    // the row's own place in this table
  int interval;  // ms when started
  void (Form::*onTick)();
};

// In the order of TimerId. The exit key's timer starts with its glide.
constexpr TimerRow kTimers[] = {
    {TimerId::tAni, kAniMs, &Form::tAni_Timer},
    {TimerId::tSelAni, kSelAniMs, &Form::tSelAni_Timer},
    {TimerId::tGameOver, kGameOverMs, &Form::tGameOver_Timer},
    {TimerId::tExitAni, kGlideMs, &Form::tExitAni_Timer},
    {TimerId::tRefused, kRefusedMs, &Form::tRefused_Timer},
};

constexpr bool TimersInTheOrderOfTheirIds() {
  if (std::size(kTimers) != kTimerCount) return false;
  for (int i = 0; i < kTimerCount; ++i)
    if (kTimers[i].id != static_cast<TimerId>(i)) return false;
  return true;
}
static_assert(TimersInTheOrderOfTheirIds(), "kTimers: one row per TimerId, in its order");

}  // namespace

std::array<Hotspot, kHotspotCount> InitialHotspots() {
  std::array<Hotspot, kHotspotCount> spots{};
  for (int i = 0; i < kHotspotCount; ++i) spots[i] = kHotspots[i].spot;
  return spots;
}

const char* TooltipText(HotspotId id) {
  const char* english = kHotspots[static_cast<std::size_t>(id)].spot.ToolTipText;
  // In the player's language; the catalogue's texts last the whole run.
  return english ? Tr(english) : nullptr;
}

std::array<int, kTimerCount> InitialIntervals() {
  std::array<int, kTimerCount> intervals{};
  for (int i = 0; i < kTimerCount; ++i) intervals[i] = kTimers[i].interval;
  return intervals;
}

Picture Sprites::*ControlPicture(HotspotId id) { return kHotspots[static_cast<std::size_t>(id)].picture; }

bool DrawnAtStart(HotspotId id) { return kHotspots[static_cast<std::size_t>(id)].drawnAtStart; }

void Form::TimerTick(int t) {
  if (t >= 0 && t < kTimerCount) (this->*kTimers[t].onTick)();
}

void Form::HotspotMouseMove(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) {
  if (h < 0 || h >= kHotspotCount) return;
  const HotspotRow& row = kHotspots[h];
  if (row.onMove) (this->*row.onMove)(Button, Shift, X, Y);
}

void Form::HotspotMouseDown(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) {
  if (h < 0 || h >= kHotspotCount) return;
  const HotspotRow& row = kHotspots[h];
  if (row.onDown) (this->*row.onDown)(Button, Shift, X, Y);
  if (row.onClick) (this->*row.onClick)();
}

}  // namespace glomb
