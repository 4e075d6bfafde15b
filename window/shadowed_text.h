// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawn as a shadow and a face over it, the way the slots, the panel's
// rows, the typed name and the final score all print: the one place that
// prints such text and finds the size at which it fits its room.
#pragma once

#include <string>
#include <string_view>

#include "display/display.h"
#include "layout/layout.h"

namespace glomb {

// Prints `text` as shadow and face, the face's top-left corner at window
// pixel (x, y), at `face` points. Into the window, or into `into`, whose
// top-left corner stands for window pixel (intoX, intoY). Returns the
// rectangle (on the window) that the glyphs may have touched. Leaves the
// display's text settings as the face was printed.
Rect PrintShadowed(Display& d, const ShadowedLook& look, int x, int y, double face, std::string_view text,
                   Image* into = nullptr, int intoX = 0, int intoY = 0);

// The largest size up to `face`, in quarter points, at which `text` ends
// before `right`, both as a shadow one point larger at shadowX and as the
// face at faceX (in the display's current weight).
double FittingFace(Display& d, const std::string& text, int shadowX, bool shadowBold, int faceX, double face,
                   int right);

}  // namespace glomb
