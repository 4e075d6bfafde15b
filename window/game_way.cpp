// SPDX-License-Identifier: GPL-3.0-or-later
// A ball's walk, as the turn played (core/turn.h) has it: the ball drawn one
// cell further per step, with a pause before each step in which the window
// stays responsive; then the runs it completes leave the board.
#include "window/form.h"

namespace glomb {

void Form::Way() {
  // Copied: the pauses hand the window to other events.
  const Cell from = turn.shown->from, to = turn.shown->to;
  const std::int16_t Cvet = turn.shown->cvet;
  const std::vector<Cell> path = turn.shown->path;
  game.Pole(from.x, from.y) = 0;  // the ball is lifted from its cell for the walk
  // While the ball walks it stands in neither cell of the board; clicks on
  // the board wait until it has arrived.
  turn.Walking = true;
  Cell at = from;
  for (const Cell& next : path) {
    d.Delay(300);
    WayMove(at, next, Cvet);
    at = next;
  }
  turn.Walking = false;
  game.Pole(to.x, to.y) = Cvet;
}

void Form::WayMove(Cell from, Cell to, std::int16_t Cvet) {
  PaintShar(to.x, to.y, Cvet, 0);  // the new cell first, so the ball never vanishes
  EraseShar(from.x, from.y);
}

void Form::BallsOut() {
  const Removed& removed = turn.shown->removed;
  for (int i = 0; i < removed.count; ++i) EraseShar(removed.cells[i][0], removed.cells[i][1]);
  game = turn.shown->after;
  turn.shown.reset();
  UpdateScores();
}

}  // namespace glomb
