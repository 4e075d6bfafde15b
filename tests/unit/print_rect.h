// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles read as (x, y, w x h) in a failure.
#pragma once

#include <ostream>

#include "display/image.h"

namespace glomb {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

}  // namespace glomb
