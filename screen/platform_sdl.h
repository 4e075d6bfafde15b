// SPDX-License-Identifier: GPL-3.0-or-later
// The real window: SDL2 input, time, presenting and sound.
#pragma once

#include <memory>

#include "screen/display.h"

namespace glomb {

// askedScale > 0 draws the window that many times its size (as far as the
// display has room); 0 takes the desktop's scale.
std::unique_ptr<Platform> MakeSdlPlatform(int askedScale = 0);

// The scale the window of a platform made above is drawn at: 0 before it
// is shown, or for another platform.
int SdlWindowScale(const Platform& platform);

}  // namespace glomb
