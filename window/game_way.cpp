// SPDX-License-Identifier: GPL-3.0-or-later
// A ball's walk: the wave search decides the route, then the ball is drawn
// one cell further per step, with a pause before each step in which the
// window stays responsive.
#include "window/form.h"

namespace glomb {

bool Form::Way(std::int16_t SX, std::int16_t SY, std::int16_t FX, std::int16_t FY, std::int16_t Cvet) {
  // The same search that shows the route under the pointer.
  const std::int16_t k = SearchWay(SX, SY, FX, FY);
  if (k == 0) return false;
  game.Pole(SX, SY) = 0;  // the ball is lifted from its cell for the walk
  // While the ball walks it stands in neither cell of the board; clicks on
  // the board wait until it has arrived.
  turn.Walking = true;
  turn.WayFX = FX;
  turn.WayFY = FY;
  turn.WayCvet = Cvet;
  for (int step = 1; step < k; ++step) {
    d.Delay(300);
    WayMove(SX, SY, Cvet);
  }
  turn.Walking = false;
  game.Pole(FX, FY) = Cvet;
  return true;
}

void Form::WayMove(std::int16_t& x, std::int16_t& y, std::int16_t Cvet) {
  std::int16_t nx = x, ny = y;
  StepBack(turn.PoleWay, nx, ny);
  PaintShar(nx, ny, Cvet, 0);  // the new cell first, so the ball never vanishes
  EraseShar(x, y);
  x = nx;
  y = ny;
}

std::int16_t Form::BallsOut(std::int16_t x, std::int16_t y, std::int16_t Cvet) {
  Removed removed;
  const std::int16_t points = glomb::BallsOut(game.Pole, turn.RunSign, x, y, Cvet, removed);
  for (int i = 0; i < removed.count; ++i) EraseShar(removed.cells[i][0], removed.cells[i][1]);
  return points;
}

}  // namespace glomb
