// The real window: SDL2 input, time, presenting and sound.
#pragma once

#include <memory>

#include "screen/display.h"

namespace glomb {

std::unique_ptr<Platform> MakeSdlPlatform();

}  // namespace glomb
