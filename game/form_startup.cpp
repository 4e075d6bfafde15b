// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's creation and start-up.
#include "game/form.h"

namespace glomb {

Form::Form(Display& display, Sprites& sprites, std::filesystem::path dataDir)
    : d(display), sp(sprites), dataDir_(std::move(dataDir)), rnd_(MakeSeededRandom(0)) {
  d.SetControls(InitialHotspots(), InitialIntervals());
}

void Form::Form_Load() {
  Height = 480;
  d.Height = Height;
}

void Form::Form_Activate() {
  // 1. The only seeding; every later draw continues this sequence.
  if (!randomFixed_) rnd_ = MakeTimeOfDayRandom();
  // 2. The whole background.
  d.PaintPicture(sp.pbForm, 0, 0);
  // 3. What lies under the exit key, so its animation can be wiped away.
  const Hotspot& exit = hs(HotspotId::imExit);
  CopyRect(sp.pbExitBack, 0, 0, 60, 60, d.BackImage(), exit.Left, exit.Top);
  // 4. Run directions, in the order the run finder reads them.
  RunSign = kRunSign;
  // 5. Preview places.
  NextX = {0, 242, 304, 365};
  NextY = 25;
  // 6. Name, score and column places: index 1 the current game, 2 the leader.
  KolonnaX = {0, 44, 506};
  KolonnaY = 420;
  NameX = {0, 20, 502};
  NameY = 48;
  ScoreX = {0, 20, 502};
  ScoreY = 74;
  FinishStartUp();
}

// The end of start-up: the roster, the panel over the board, the columns.
void Form::FinishStartUp() {
  for (const std::string& text : startNotices_) Notify(text);
  startNotices_.clear();
  LoadList();
  PaintList();
  PaintKolonna(1, 0);
  PaintKolonna(2, 1);
}

void Form::FirstFrameShown() {
  if (defaultRosterDue_) {
    defaultRosterDue_ = false;
    WriteDefaultRoster();
  }
}

void Form::FontChanged() {
  if (hs(HotspotId::imMenu).Visible && !hs(HotspotId::imKeyEYNenter).Visible) PaintList();
  for (std::int16_t i : {1, 2})
    if (!SlotName[i].empty() || !SlotNumber[i].empty()) RedrawSlot(i);
  if (NoticeShown()) ShowNotice(noticeText_);
}

}  // namespace glomb
