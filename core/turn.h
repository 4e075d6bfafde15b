// SPDX-License-Identifier: GPL-3.0-or-later
// A turn as a value: a move played on a game value, with everything it
// brings (the walk, the runs and their points, the new balls, the next
// previews, the end of the game) returned as data. The game window shows
// such a result step by step, a save takes the value after it, and
// anything that tries moves (a hint, a self-play run) calls PlayTurn and
// reads the answer. Nothing here draws, waits or reads a clock.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/rules.h"

namespace glomb {

// The cells a ball at `from` steps into on its way to the empty cell `to`,
// in walking order, the last being `to`: the shortest route the wave search
// finds, ties decided as it decides them. Empty when no way leads there.
std::vector<Cell> WalkPath(const Board& pole, Cell from, Cell to);

// What one turn does, in the order it happens.
struct TurnResult {
  // No way leads from the ball to the cell (or the move asks for no ball,
  // or for a cell that holds one): nothing happens, no random number is
  // drawn, and `after` is the value before.
  bool refused = false;

  // The walk: the ball of colour `cvet` leaves `from` and steps into each
  // cell of `path` in turn. A new game's first balls come without one.
  Cell from, to;
  std::int16_t cvet = 0;
  std::vector<Cell> path;

  // The arriving ball's runs: the cells they took off the board, in order,
  // and their points. Points end the turn: no new balls come.
  Removed removed;
  std::int16_t points = 0;
  Board arrived;  // the board with the ball at `to`, its runs gone

  // Otherwise three new balls of the previewed colours come. `placed` says
  // where (and whether the board was full after them); `standing` is the
  // board while they appear, before their own runs go.
  bool newBalls = false;
  NewBalls placed;
  std::array<std::int16_t, 4> colours{};  // [1..placed.count] the new balls' colours
  Board standing;

  // Once they stand: the cells each one's runs took ([i] for ball i), and
  // whether any run scored, with the points it all brought.
  std::array<Removed, 4> newRemoved;
  bool newScored = false;
  std::int16_t newPoints = 0;

  // Then new previews were drawn (they are `after.Next3`), or the board is
  // full and the game is over.
  bool drewNext = false;
  bool gameOver = false;

  // The game as the turn leaves it: the board, previews, score, and the
  // random numbers after every one the turn drew.
  GameValue after;
};

// Plays the ball at `from` to `to` on `before`. Draws random numbers in the
// order the game on screen draws them: the new balls' cells, then (once
// they stand and their runs are scored) the next previews.
TurnResult PlayTurn(const GameValue& before, const RunSignTable& signs, Cell from, Cell to);

// The second half of a turn on its own: three new balls come onto the board
// of `before` as it stands, as a new game's first balls do.
TurnResult NewBallsTurn(const GameValue& before, const RunSignTable& signs);

}  // namespace glomb
