// SPDX-License-Identifier: GPL-3.0-or-later
// State of the exit key's animation: the pointer gliding onto the door,
// then the door opening.
#pragma once

#include <cstdint>

namespace glomb {

struct ExitAnimation {
  std::int16_t ExitPoza = 0;          // 1..5 the pointer glides, 6..20 door frames 1..15
  std::int16_t ExitX = 0, ExitY = 0;  // pointer offset when the animation started
};

}  // namespace glomb
