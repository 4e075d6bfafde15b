// SPDX-License-Identifier: GPL-3.0-or-later
// The route on show under the pointer (window/game_route.cpp draws it): its
// target and the ball it was found for, and the cells that carry a mark.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace glomb {

struct RouteView {
  std::int16_t toX = 0, toY = 0;      // the target; 0: no route on show
  std::int16_t fromX = 0, fromY = 0;  // the ball it was found for
  std::vector<std::pair<std::int16_t, std::int16_t>> cells;  // cells with a mark
};

}  // namespace glomb
