// SPDX-License-Identifier: GPL-3.0-or-later
// Working pictures of the background half of the asset tool: a floating
// point RGB image with coverage masks drawn by Cairo, and the few effects the
// stone surfaces need (raised or sunk bevels lit from the upper left, soft
// shadows, marble fills), plus the conversion into the shared Canvas.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "tools/art/common.h"
#include "tools/art/marble.h"

namespace art::bg {

struct Mask {
  int w = 0, h = 0;
  std::vector<float> a;
  Mask() = default;
  Mask(int width, int height) : w(width), h(height), a(static_cast<size_t>(width) * height, 0.f) {}
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.f;
    return a[static_cast<size_t>(y) * w + x];
  }
  float& Ref(int x, int y) { return a[static_cast<size_t>(y) * w + x]; }
};

struct Image {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  Image() = default;
  Image(int width, int height, Rgb fill = {0, 0, 0})
      : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
  Rgb& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  const Rgb& At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  Image Crop(int x, int y, int cw, int ch) const;
};

// A mask of the given size; `draw` builds a path on a Cairo context (source
// opaque) and fills or strokes it. Coordinates are shifted by -ox, -oy.
Mask MakeMask(int w, int h, const std::function<void(cairo_t*)>& draw, double ox = 0, double oy = 0);
Mask Blur(const Mask& m, int radius);
Mask Shift(const Mask& m, int dx, int dy);
Mask Mul(const Mask& a, const Mask& b);
Mask Sub(const Mask& a, const Mask& b);  // a and not b
Mask Max(const Mask& a, const Mask& b);

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb a, double k);

// Paints colour over the image through the mask.
void Paint(Image& img, const Mask& m, Rgb c, double opacity = 1.0);
// Paints marble through the mask; the pattern uses coordinates + (ox, oy).
void PaintMarble(Image& img, const Mask& m, const MarbleStyle& s, double ox = 0, double oy = 0);
// Shades the shape as a raised (or sunk) surface lit from the upper left.
// `radius` is the width of the rounded edge, `strength` its contrast.
void Bevel(Image& img, const Mask& shape, int radius, double strength, bool raised = true);
// Darkens what lies outside the shape as if it cast a soft shadow.
void DropShadow(Image& img, const Mask& shape, int dx, int dy, int blur, double opacity);
// Average colour of a rectangle.
Rgb Average(const Image& img, int x, int y, int w, int h);

// Writes the image out opaque, or keyed with the given coverage.
void SaveImageOpaque(const Image& img, const char* name);
void SaveImageKeyed(const Image& img, const Mask& coverage, const char* name, Rgb behind);

// The game's arrow cursor: 0 transparent, 1 black, 2 white; 32 x 32.
int CursorPixel(int x, int y);

}  // namespace art::bg
