// SPDX-License-Identifier: GPL-3.0-or-later
// The window's stored layout: the board's cells.
#include "layout/catalogue.h"

#include <cmath>

namespace glomb {

bool CellAt(float X, float Y, std::int16_t& x, std::int16_t& y) {
  const double fx = std::floor((X - kBoardX) / static_cast<double>(kCell) + 1.0);
  const double fy = std::floor((Y - kBoardY) / static_cast<double>(kCell) + 1.0);
  if (fx < 1 || fx > 9 || fy < 1 || fy > 9) return false;
  x = static_cast<std::int16_t>(fx);
  y = static_cast<std::int16_t>(fy);
  return true;
}

}  // namespace glomb
