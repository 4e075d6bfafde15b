// SPDX-License-Identifier: GPL-3.0-or-later
// New balls and a new game: previews of the next colours, three balls on
// free cells and their appearance, then their runs and the next previews
// (or the end of the game), all as the turn shown (core/turn.h) has them.
#include "window/form.h"
#include "display/transparent.h"

namespace glomb {

void Form::NewGame() {
  game.Score = 0;
  game.Pole.Clear();
  turn.shown.reset();  // a turn still on show belonged to the board thrown away
  EndSelection();  // the selected ball belonged to the board just thrown away
  undo.Forget(game);
  PaintPole();
  DefNext3();
  Add3Shara();
}

void Form::DefNext3() {
  glomb::DrawNext3(game.Next3, rnd());
  PaintNext3();
}

void Form::PaintNext3(bool oneByOne) {
  for (int i = 1; i <= 3; ++i) {
    // Frame 5, the small ball, drawn over the previous preview.
    PaintTransparentPicture(d, {slots.NextX[i], slots.NextY, kCell, kCell}, sp.pbShar[game.Next3[i]], 0, 5 * kCell);
    if (oneByOne) d.Refresh();
  }
}

bool Form::Add3Shara() {
  if (!turn.shown) turn.shown = NewBallsTurn(game, turn.RunSign);
  game.Pole = turn.shown->standing;
  game.Next3[0] = turn.shown->placed.count;
  if (turn.shown->placed.count == 0) {
    game = turn.shown->after;
    turn.shown.reset();
    return false;
  }
  tAni().SetEnabled(true);
  return true;
}

NewBalls Form::Appearing() const {
  if (!turn.shown || !d.timer(TimerId::tAni).Enabled()) return {};
  return turn.shown->placed;
}

void Form::tAni_Timer() {
  if (!turn.shown) {  // no turn on show: nothing to animate
    tAni().SetEnabled(false);
    return;
  }
  turn.AniPoza = static_cast<std::int16_t>((turn.AniPoza + 1) % 5);
  const NewBalls& placed = turn.shown->placed;
  for (int i = 1; i <= placed.count; ++i)
    PaintShar(placed.cells[i][0], placed.cells[i][1], turn.shown->colours[i], turn.AniPoza);
  if (turn.AniPoza != 0) return;

  // The balls stand: their runs go, and the game is as the turn leaves it.
  const TurnResult shown = std::move(*turn.shown);
  turn.shown.reset();
  for (const Removed& r : shown.newRemoved)
    for (int k = 0; k < r.count; ++k) EraseShar(r.cells[k][0], r.cells[k][1]);
  game = shown.after;
  if (shown.newScored) UpdateScores();
  tAni().SetEnabled(false);
  if (shown.drewNext)
    PaintNext3();
  else if (shown.gameOver)
    GameOverSteps();
}

}  // namespace glomb
