// SPDX-License-Identifier: GPL-3.0-or-later
// Shadowed text: a shadow, then the face over it, each printed whole.
#include "window/shadowed_text.h"

#include <algorithm>
#include <cmath>

namespace glomb {

Rect PrintShadowed(Display& d, const ShadowedLook& look, int x, int y, double face, std::string_view text, Image* into,
                   int intoX, int intoY) {
  // Each print shifts window coordinates into the image's own coordinates, prints there, then
  // shifts the returned rectangle back onto the window.
  const auto print = [&](int px, int py, double size, bool bold, std::uint32_t colour) {
    d.CurrentX = px - intoX;
    d.CurrentY = py - intoY;
    d.FontSize = size;
    d.FontBold = bold;
    d.ForeColor = colour;
    const Rect r = into ? d.Print(*into, text) : d.Print(text);
    return Rect{r.x + intoX, r.y + intoY, r.w, r.h};
  };
  // The shadow goes first so the face covers it; the union of both rectangles is what the caller
  // wipes before the next print.
  const Rect shadow = print(x + look.shadowDX, y + look.shadowDY, face + look.shadowGrow, look.shadowBold, look.shadowColor);
  return Union(shadow, print(x, y, face, look.faceBold, look.faceColor));
}

double FittingFace(Display& d, const std::string& text, int shadowX, bool shadowBold, int faceX, double face,
                   int right) {
  const bool faceBold = d.FontBold;
  auto reach = [&](double size) {
    d.FontSize = size + 1;
    d.FontBold = shadowBold;
    const int shadow = shadowX + d.TextWidth(text);
    d.FontSize = size;
    d.FontBold = faceBold;
    // Leaves the display at the face's size and weight.
    return std::max(shadow, faceX + d.TextWidth(text));
  };
  const int left = std::min(shadowX, faceX);
  // A first guess scales by the overshoot: left 10, right 110, face 20 reaching 135 gives
  // floor(4*20*100/125)/4 = 16.
  if (const int r = reach(face); r > right) face = std::floor(4 * face * (right - left) / (r - left)) / 4;
  while (face > 1 && reach(face) > right) face -= 0.25;
  return face;
}

}  // namespace glomb
