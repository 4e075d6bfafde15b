// SPDX-License-Identifier: GPL-3.0-or-later
// New balls and a new game: previews of the next colours, random free cells,
// three balls placed at a time and their appearance, then their runs.
#include "window/form.h"
#include "display/transparent.h"

namespace glomb {

void Form::NewGame() {
  game.Score = 0;
  game.Pole.Clear();
  EndSelection();  // the selected ball belonged to the board just thrown away
  ForgetUndo();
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
  const NewBalls placed = PlaceNewBalls(game.Pole, game.Next3, rnd());
  turn.PoleFull = placed.full;
  game.Next3[0] = placed.count;
  for (int i = 1; i <= placed.count; ++i) {
    turn.NewShar[i][1] = placed.cells[i][0];
    turn.NewShar[i][2] = placed.cells[i][1];
  }
  if (game.Next3[0] > 0) tAni().SetEnabled(true);
  return game.Next3[0] > 0;
}

NewBalls Form::Appearing() const {
  NewBalls placed;
  placed.count = game.Next3[0];
  placed.full = turn.PoleFull;
  for (int i = 1; i <= placed.count; ++i) placed.cells[i] = {turn.NewShar[i][1], turn.NewShar[i][2]};
  return placed;
}

void Form::tAni_Timer() {
  turn.AniPoza = static_cast<std::int16_t>((turn.AniPoza + 1) % 5);
  for (int i = 1; i <= game.Next3[0]; ++i) PaintShar(turn.NewShar[i][1], turn.NewShar[i][2], game.Next3[i], turn.AniPoza);
  if (turn.AniPoza != 0) return;

  // The balls stand: their runs go, as leaving mid-way would count them.
  std::array<Removed, 4> removed;
  const bool scored = ScoreNewBalls(game.Pole, turn.RunSign, Appearing(), game.Next3, game.Score, removed);
  for (const Removed& r : removed)
    for (int k = 0; k < r.count; ++k) EraseShar(r.cells[k][0], r.cells[k][1]);
  if (scored) UpdateScores();
  tAni().SetEnabled(false);
  if (scored || !turn.PoleFull)
    DefNext3();
  else
    GameOverSteps();
}

}  // namespace glomb
