// SPDX-License-Identifier: GPL-3.0-or-later
// Where a press may drag the borderless window about: the marble around
// the board, and nothing that belongs to the game. The game hands this to
// the window as its drag handles.
#pragma once

#include <span>

#include "display/display.h"

namespace glomb {

enum class WindowArea { Normal, Draggable };

// What a point of the game picture is to the window. The marble around the
// board is a handle that moves the window; the board, the keys among
// `controls` (shown or not), the name and score slots, the coming balls and
// the columns are the game's, and so is anything outside the picture.
WindowArea AreaAt(int x, int y, std::span<const Hotspot> controls);

}  // namespace glomb
