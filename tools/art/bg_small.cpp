// SPDX-License-Identifier: GPL-3.0-or-later
// The board of raised marble tiles, the arrow cursor and the window icon.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/art/bg_parts.h"

namespace art::bg {

// Tiles are laid on a 36-pixel pitch: 9 x 36 = 324, the board size. Each tile is 34 wide and inset
// by 1, leaving 2-pixel dark gaps.
Image DrawBoard() {
  const int n = kBoardSize;
  Image img(n, n, Rgb8(52, 48, 44));
  // The mask is in board coordinates, while the marble is offset by the board's window position so
  // it matches the surrounding stone.
  Mask tiles = MakeMask(n, n, [](cairo_t* cr) {
    for (int j = 0; j < 9; ++j)
      for (int i = 0; i < 9; ++i) {
        double x = i * 36 + 1, y = j * 36 + 1, s = 34, r = 3;
        // RoundRect starts a new sub-path each time, so all 81 tiles are filled by the single
        // cairo_fill.
        RoundRect(cr, x, y, s, s, r);
      }
    cairo_fill(cr);
  });
  PaintMarble(img, tiles, TileMarble(), kBoardX, kBoardY);
  Bevel(img, tiles, 5, 1.5);
  // Bring the tiles to the agreed average so the balls' soft edges fit.
  double r = 0, g = 0, b = 0, w = 0;
  // Coverage-weighted mean colour of the tiles alone; gap pixels have t = 0 and add nothing.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double t = tiles.At(x, y);
      r += img.At(x, y).r * t;
      g += img.At(x, y).g * t;
      b += img.At(x, y).b * t;
      w += t;
    }
  Rgb want = TileAverage();
  // Per-channel gains that move the mean to TileAverage: a measured red mean of 0.7 against
  // 196/255 ≈ 0.769 gives kr ≈ 1.098.
  double kr = want.r / (r / w), kg = want.g / (g / w), kb = want.b / (b / w);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double t = tiles.At(x, y);
      Rgb& c = img.At(x, y);
      // Capping at 1 can leave the corrected mean slightly under the target where bright pixels
      // saturate.
      Rgb s{std::min(1.0, c.r * kr), std::min(1.0, c.g * kg), std::min(1.0, c.b * kb)};
      // Blending by coverage leaves the gaps untouched and corrects tile edges only partially.
      c = Mix(c, s, t);
    }
  return img;
}

void SaveCursor() {
  Canvas c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int p = CursorPixel(x, y);
      // 0 is fully transparent, 1 opaque black, 2 opaque white.
      c.Px(x, y) = p == 0 ? 0u : p == 1 ? 0xFF000000u : 0xFFFFFFFFu;
    }
  // Keyed output turns the transparent pixels, whose alpha is under the threshold, into the key
  // colour.
  SaveKeyed(c, "cursor.png", {0, 0, 0});
}

namespace {

// Letters 5 rows tall for the name under the ball.
const char* const kGlyphs[5][5] = {
    {".###", "#...", "#.##", "#..#", ".###"},
    {"#...", "#...", "#...", "#...", "####"},
    {".##.", "#..#", "#..#", "#..#", ".##."},
    {"#...#", "##.##", "#.#.#", "#...#", "#...#"},
    {"###.", "#..#", "###.", "#..#", "###."},
};

}  // namespace

void SaveIcon() {
  // The sixteen colours the icon may use.
  const std::array<Rgb, 16> palette = {
      Rgb8(0, 0, 0),       Rgb8(52, 52, 56),    Rgb8(92, 92, 98),    Rgb8(132, 132, 138),
      Rgb8(168, 168, 172), Rgb8(204, 204, 208), Rgb8(240, 240, 242), Rgb8(44, 10, 62),
      Rgb8(82, 22, 112),   Rgb8(124, 40, 166),  Rgb8(164, 72, 206),  Rgb8(202, 126, 234),
      Rgb8(238, 196, 250), Rgb8(255, 222, 40),  Rgb8(176, 128, 0),   Rgb8(255, 255, 255)};
  Canvas c(32, 32);
  cairo_t* cr = c.cr;
  // Grey bevelled tile.
  cairo_set_source_rgb(cr, 168 / 255.0, 168 / 255.0, 172 / 255.0);
  // Painting the whole canvas makes every pixel opaque, so the later direct reads and palette
  // snapping see plain colours.
  cairo_paint(cr);
  // Antialiasing is off so the 2-pixel light and dark bevel bands stay hard-edged; the dark band
  // is an L with mitred diagonal ends.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 240 / 255.0, 240 / 255.0, 242 / 255.0);
  cairo_rectangle(cr, 0, 0, 32, 2);
  cairo_rectangle(cr, 0, 0, 2, 32);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 92 / 255.0, 92 / 255.0, 98 / 255.0);
  cairo_move_to(cr, 32, 0);
  cairo_line_to(cr, 32, 32);
  cairo_line_to(cr, 0, 32);
  cairo_line_to(cr, 2, 30);
  cairo_line_to(cr, 30, 30);
  cairo_line_to(cr, 30, 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  // Shadow of the ball, then the ball.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  // The shadow disc sits 1 pixel right and 1.5 pixels down from the ball's centre at (16, 12.5).
  cairo_arc(cr, 17, 14, 10, 0, 2 * M_PI);
  cairo_fill(cr);
  // The gradient's bright focus sits up and left of the ball's centre, so the highlight agrees
  // with the bevel light.
  cairo_pattern_t* g = cairo_pattern_create_radial(12.5, 8.5, 1, 16, 12.5, 11);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.8, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 0.3, 0.68, 0.32, 0.84);
  cairo_pattern_add_color_stop_rgb(g, 0.8, 0.40, 0.12, 0.56);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.18, 0.04, 0.26);
  cairo_set_source(cr, g);
  cairo_arc(cr, 16, 12.5, 10, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Px also flushes on each call; from here on pixels are written directly.
  cairo_surface_flush(c.surface);
  // The name, with a dark shadow so it reads on the grey.
  int x = 3;
  for (int letter = 0; letter < 5; ++letter) {
    // A glyph's width is taken from its first row; x then advances by width + 1, leaving a
    // one-pixel gap. Starting at 3, the letters begin at 3, 8, 13, 18 and 24.
    int width = static_cast<int>(std::string(kGlyphs[letter][0]).size());
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < width; ++col)
        if (kGlyphs[letter][row][col] == '#') {
          // The shadow is drawn one pixel down and right, in the palette's darkest grey.
          c.Px(x + col + 1, 25 + row + 1) = 0xFF000000u | (52u << 16) | (52u << 8) | 56u;
        }
    x += width + 1;
  }
  // The letters go on top in a second pass, so no shadow pixel covers a neighbouring letter.
  x = 3;
  for (int letter = 0; letter < 5; ++letter) {
    int width = static_cast<int>(std::string(kGlyphs[letter][0]).size());
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < width; ++col)
        if (kGlyphs[letter][row][col] == '#') c.Px(x + col, 25 + row) = 0xFFFFDE28u;
    x += width + 1;
  }
  // Snap every pixel to the palette.
  for (int y = 0; y < 32; ++y)
    for (int xx = 0; xx < 32; ++xx) {
      std::uint32_t p = c.Px(xx, y);
      // Because every pixel is opaque, its premultiplied channels equal the plain colour.
      Rgb v{((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0};
      int best = 0;
      double bd = 1e9;
      for (int i = 0; i < 16; ++i) {
        // Squared distance weighted 0.3, 0.59, 0.11 per channel; the strict < keeps the lower
        // index on ties.
        double d = std::pow(v.r - palette[i].r, 2) * 0.3 + std::pow(v.g - palette[i].g, 2) * 0.59 +
                   std::pow(v.b - palette[i].b, 2) * 0.11;
        if (d < bd) bd = d, best = i;
      }
      Rgb q = palette[best];
      c.Px(xx, y) = 0xFF000000u | (static_cast<std::uint32_t>(std::lround(q.r * 255)) << 16) |
                    (static_cast<std::uint32_t>(std::lround(q.g * 255)) << 8) |
                    static_cast<std::uint32_t>(std::lround(q.b * 255));
    }
  // Every pixel is opaque, so the behind colour does not contribute.
  SaveOpaque(c, "icon.png", {0, 0, 0});
}

}  // namespace art::bg
