// SPDX-License-Identifier: GPL-3.0-or-later
// Where a selected ball would go, shown before it goes: the route the walk
// would take to a cell, marked in the cells it passes, and a refused move's
// flash. The marks are overlays, one per cell, each holding its own cell
// with the mark on it: they cover nothing beside their cell and take
// nothing with them when they go. The view keeps the route on show: its
// target, the ball it was found for, and the cells that carry a mark.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/rules.h"
#include "display/display.h"
#include "layout/board_marks.h"

namespace glomb {

class RouteView {
 public:
  explicit RouteView(Display& d) : d_(d) {}

  // The route on `pole` from the ball at `from` to the free cell `to`: marks
  // along the cells the walk would step into, or a cross on `to` where no
  // way leads there. The route already on show for the same ball and cell
  // stays as it is.
  void ShowRoute(const Board& pole, Cell from, Cell to);
  // Takes every route mark off the board.
  void Hide();
  // A move to (x, y) was refused: the cell flashes for a moment (the
  // tRefused timer's length) and a low sound is played; a new refusal
  // flashes its full time. Input goes on as ever meanwhile.
  void ShowRefused(std::int16_t x, std::int16_t y);
  // The refused cell's flash goes.
  void ClearRefusal();

 private:
  // A mark over what the window holds in cell (cx, cy) now.
  void Mark(std::int16_t cx, std::int16_t cy, RouteMark mark);

  Display& d_;
  std::int16_t toX_ = 0, toY_ = 0;      // the target; 0: no route on show
  std::int16_t fromX_ = 0, fromY_ = 0;  // the ball it was found for
  std::vector<std::pair<std::int16_t, std::int16_t>> cells_;  // cells with a mark
};

}  // namespace glomb
