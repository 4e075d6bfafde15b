// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the asset tool: a Cairo canvas per picture, and the two
// ways a picture is written out. Opaque pictures never contain the key
// colour; keyed pictures hold exactly the key colour where nothing is drawn
// and blend their soft edges toward the colour that will lie behind them in
// the game, so no green fringe can ever reach the window.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace art {

struct Rgb {
  double r, g, b;  // 0..1
};
inline Rgb Rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

constexpr int kKeyR = 138, kKeyG = 255, kKeyB = 0;

// An ARGB32 Cairo surface cleared to transparent.
struct Canvas {
  int w, h;
  cairo_surface_t* surface;
  cairo_t* cr;
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // Premultiplied ARGB of a pixel, as Cairo stores it.
  std::uint32_t& Px(int x, int y);
};

// Writes an opaque picture: every pixel composited over `behind`; a pixel
// that would come out as the exact key colour is nudged one step in blue.
void SaveOpaque(Canvas& c, const std::string& path, Rgb behind);

// Writes a keyed picture: pixels with coverage below `threshold` become the
// exact key colour, all others are composited over `behind` (the colour the
// sprite will stand on in the game) and nudged off the key colour if needed.
void SaveKeyed(Canvas& c, const std::string& path, Rgb behind, double threshold = 0.5);

// Adds a rectangle with corners rounded to radius r to the current path.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Output directory given on the command line (assets/ by default).
const std::string& OutDir();
void SetOutDir(const std::string& dir);

}  // namespace art
