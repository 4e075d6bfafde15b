// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's creation and start-up.
#include "window/form.h"
#include "window/game_controls.h"
#include "layout/window_areas.h"

namespace glomb {

Form::Form(Display& display, Sprites& sprites, std::filesystem::path dataDir)
    : d(display),
      sp(sprites),
      slots(display, sprites),
      door(display, sprites),
      panel(display, sprites),
      route(display),
      keyCard(display, sprites),
      keys(display, sprites),
      notices(d, sp),
      files(std::move(dataDir), notices),
      rosterFile(files, notices),
      sound(d, sp, notices),
      nameEntry(d, sp, files) {
  // A source to draw from before start-up seeds the game's own.
  game.Rnd = RandomHandle(MakeSeededRandom(0));
  d.SetControls(InitialHotspots(), InitialIntervals(), kOverlayCount);
  // The marble around the board moves the frameless window, except where
  // the key card lies over it: a press there closes the card, as anywhere
  // on it.
  d.DragHandles = [this, controls = InitialHotspots()](int x, int y) {
    if (keyCard.Shown() && x >= kKeyCardX && x < kKeyCardX + kKeyCardW && y >= kKeyCardY &&
        y < kKeyCardY + kKeyCardH)
      return false;
    return AreaAt(x, y, controls) == WindowArea::Draggable;
  };
}

void Form::Form_Load() {
  // The height of the client area.
  d.Height = 480;
}

void Form::Form_Activate() {
  // 1. The only seeding; every later draw continues this sequence.
  if (!randomFixed_) game.Rnd = RandomHandle(MakeTimeOfDayRandom());
  // 2. The whole background.
  d.PaintPicture(sp.pbForm, 0, 0);
  PaintSoundMark();
  for (int i = 0; i < kHotspotCount; ++i)
    if (DrawnAtStart(static_cast<HotspotId>(i))) keys.SetKeyLook(static_cast<HotspotId>(i), KeyLook::Lit);
  // 3. What lies under the exit key, so its animation can be wiped away.
  const Hotspot& exit = hs(HotspotId::imExit);
  CopyRect(sp.pbExitBack, 0, 0, kExitBackSize, kExitBackSize, d.BackImage(), exit.Left, exit.Top);
  // 4. Run directions, in the order the run finder reads them.
  turn.RunSign = kRunSign;
  // 5. Preview places.
  for (int i = 1; i <= 3; ++i) slots.NextX[i] = static_cast<std::int16_t>(kNextX[i]);
  slots.NextY = kNextY;
  // 6. Name, score and column places: index 1 the current game, 2 the leader.
  for (int i = 1; i <= 2; ++i) {
    slots.KolonnaX[i] = static_cast<std::int16_t>(kKolonnaX[i]);
    slots.NameX[i] = static_cast<std::int16_t>(kNameX[i]);
    slots.ScoreX[i] = static_cast<std::int16_t>(kScoreX[i]);
  }
  slots.KolonnaY = kKolonnaY;
  slots.NameY = kNameY;
  slots.ScoreY = kScoreY;
  FinishStartUp();
}

// The end of start-up: the roster, the panel over the board, the columns.
void Form::FinishStartUp() {
  notices.ShowStartNotices();
  LoadList();
  PaintList();
  PaintKolonna(1, 0);
  PaintKolonna(2, 1);
}

void Form::FirstFrameShown() {
  // The tooltips in the player's language: the first word translated opens
  // the catalogue, which the first frame has no need to wait for.
  for (int i = 0; i < kHotspotCount; ++i) {
    const auto id = static_cast<HotspotId>(i);
    hs(id).ToolTipText = TooltipText(id);
  }
  rosterFile.WriteDefaultIfDue();
}

void Form::FontChanged() {
  if (hs(HotspotId::imMenu).Visible && !hs(HotspotId::imKeyEYNenter).Visible) PaintList();
  slots.Reprint();
  notices.Redraw();
  keyCard.FontChanged();
}

}  // namespace glomb
