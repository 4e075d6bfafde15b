// SPDX-License-Identifier: GPL-3.0-or-later
// The player's side of a turn: a click selects a ball, which pulses with a
// beep, and a click on an empty cell plays the move (core/turn.h) and shows
// it: the walk, then its runs scored or three new balls coming.
#include "window/form.h"

namespace glomb {

Form::Screen Form::Showing() const {
  if (hs(HotspotId::imKeyEYNenter).Visible) return Screen::NameEntry;
  if (hs(HotspotId::imMenu).Visible) return Screen::Panel;
  if (d.timer(TimerId::tGameOver).Enabled()) return Screen::GameOverPause;
  return Screen::Game;
}

void Form::ShowScreen(Screen s) {
  const bool panel = s == Screen::Panel, entry = s == Screen::NameEntry;
  // The panel lies under the name entry: its rows stay, its keys go.
  hs(HotspotId::imMenu).Visible = panel || entry;
  hs(HotspotId::imKeyNP).Visible = panel;
  hs(HotspotId::imKeyDP).Visible = panel;
  hs(HotspotId::imKeyEYNenter).Visible = entry;
  // A surround left up by a key lit as its screen went would paint that
  // key over what came instead (the panel's keys into the board's cells).
  if (!entry) hs(HotspotId::imKeyEYNenterBG).Visible = false;
  if (!panel) {
    hs(HotspotId::imKeyNPBG).Visible = false;
    if (!entry) hs(HotspotId::imKeyDPBG).Visible = false;
  }
}

bool Form::Busy() const { return turn.Walking || nameEntry.Confirming() || d.timer(TimerId::tAni).Enabled(); }

bool Form::GameSettled() const {
  // No game on the board: the panel, the name entry or the game-over
  // picture covers it. A walking ball or appearing balls finish first.
  return roster.CurPlayer >= 1 && Showing() == Screen::Game && !Busy();
}

void Form::EndSelection() {
  tSelAni().SetEnabled(false);
  ui.SelX = 0;
  route.Hide();
  route.ClearRefusal();  // the board is replaced or covered: no flash over it
}

void Form::Form_MouseDown(std::int16_t, std::int16_t, float X, float Y) {
  std::int16_t cx = 0, cy = 0;
  if (!CellAt(X, Y, cx, cy)) return;
  HideCursor();  // the mouse has the board again
  BoardClick(cx, cy);
}

void Form::BoardClick(std::int16_t cx, std::int16_t cy) {
  if (!GameSettled()) return;

  if (game.Pole(cx, cy) > 0) {
    if (ui.SelX > 0) PaintShar(ui.SelX, ui.SelY, game.Pole(ui.SelX, ui.SelY), 0);
    ui.SelX = cx;
    ui.SelY = cy;
    ui.SelPoza = 0;
    tSelAni().SetEnabled(true);
    return;
  }
  if (ui.SelX == 0) return;

  tSelAni().SetEnabled(false);
  route.Hide();  // the ball walks the route, or the move is refused
  d.Refresh();   // the marks are off the screen before the ball sets out
  const UndoMemory::Move move{ui.SelX, ui.SelY, cx, cy};
  // The board before the move, kept should the move be taken back. After an
  // undo the same move brings the same balls again; any other draws from
  // beyond what the undone move drew, which the player has not seen, so
  // that a move tried and taken back tells nothing of another.
  GameValue before = game;
  undo.DrawFor(move, before);
  TurnResult result = PlayTurn(before, turn.RunSign, {ui.SelX, ui.SelY}, {cx, cy});
  if (result.refused) {
    PaintShar(ui.SelX, ui.SelY, game.Pole(ui.SelX, ui.SelY), 0);
    route.ShowRefused(cx, cy);
  } else {
    turn.shown = std::move(result);
    Way();
    undo.Remember(std::move(before), move);
    if (turn.shown->points > 0)
      BallsOut();
    else
      Add3Shara();
  }
  ui.SelX = 0;
}

void Form::tSelAni_Timer() {
  // Never pulse a cell that holds no ball.
  if (ui.SelX == 0 || game.Pole(ui.SelX, ui.SelY) == 0) {
    EndSelection();
    return;
  }
  ui.SelPoza = static_cast<std::int16_t>(1 - ui.SelPoza);
  EraseShar(ui.SelX, ui.SelY);
  PaintShar(ui.SelX, ui.SelY, game.Pole(ui.SelX, ui.SelY), static_cast<std::int16_t>(5 * ui.SelPoza));
  d.Beep();
}

}  // namespace glomb
