// SPDX-License-Identifier: GPL-3.0-or-later
// Board and ball painting: the empty board, one frame of one ball in one
// cell, a cell given its empty tile back, and a whole game as loaded or
// taken back. These draw only; the board's contents are the callers'
// business.
#include "window/form.h"
#include "display/transparent.h"

namespace glomb {
void Form::PaintPole() {
  ShowScreen(Screen::Game);
  slots.LeaderPassed = false;
  d.PaintPicture(sp.pbPole, kBoardX, kBoardY);
}

void Form::PaintShar(std::int16_t x, std::int16_t y, std::int16_t Cvet, std::int16_t Poza) {
  // There is no strip for an empty cell: nothing to draw.
  if (Cvet < 1 || Cvet > 7 || Poza < 0 || Poza > 5 || !InPole(x) || !InPole(y)) return;
  PaintTransparentPicture(d, {CellLeft(x), CellTop(y), kCell, kCell}, sp.pbShar[Cvet], 0, kCell * Poza);
  d.Refresh();
}

void Form::PaintGame() {
  PaintPole();
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      if (game.Pole(x, y) > 0) PaintShar(x, y, game.Pole(x, y), 0);
  PaintNext3(false);
}

void Form::EraseShar(std::int16_t x, std::int16_t y) {
  d.PaintPicture(sp.pbPole, CellLeft(x), CellTop(y), kCell, kCell, kCell * (x - 1), kCell * (y - 1));
}

}  // namespace glomb
