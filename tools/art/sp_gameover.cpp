// SPDX-License-Identifier: GPL-3.0-or-later
// The game-over overlay: every other board pixel darkened by a checkerboard
// of key colour and near-black, with a wrought black ornament on top: four
// corner brackets ending in scrolls and a ring in the middle.
#include <cmath>
#include <cstdint>
#include <string>

#include <cairo.h>

#include "tools/art/common.h"
#include "tools/art/sp_util.h"

namespace art::sp {
namespace {

constexpr int kSize = 324;
const Rgb kShade = Rgb8(11, 17, 2);                 // the checkerboard's dark pixels
const Rgb kBoard = Rgb8(196, 190, 180);             // the tiles seen through the key pixels
const Rgb kDarkened = Mix(kBoard, kShade, 0.5);     // what the eye sees of the darkened board

// A spiral scroll: starts at (x, y) heading along angle a and curls to the
// side given by turn (+1 clockwise on screen, -1 the other way).
void Scroll(cairo_t* cr, double x, double y, double a, double turn, double size, bool move = true) {
  double r = size;
  double px = x, py = y, ang = a;
  if (move) cairo_move_to(cr, px, py);
  for (int i = 0; i < 90; ++i) {
    double step = r * 0.1;
    ang += turn * 0.1;
    px += step * std::cos(ang);
    py += step * std::sin(ang);
    r *= 0.982;
    cairo_line_to(cr, px, py);
  }
}

void Bead(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// One corner bracket, for the top-left corner; the others are mirrors.
void Bracket(cairo_t* cr) {
  // The heavy bar along both edges.
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, 13, 92);
  cairo_line_to(cr, 13, 13);
  cairo_line_to(cr, 92, 13);
  cairo_stroke(cr);
  // Its ends roll up into scrolls, turning in towards the board.
  cairo_set_line_width(cr, 5);
  Scroll(cr, 13, 90, M_PI / 2, -1, 22);
  cairo_stroke(cr);
  Scroll(cr, 90, 13, 0, 1, 22);
  cairo_stroke(cr);
  Bead(cr, 13 + 9, 90 + 6, 3.2);
  Bead(cr, 90 + 6, 13 + 9, 3.2);
  // An inner line with small scrolls of its own.
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, 26, 62);
  cairo_line_to(cr, 26, 26);
  cairo_line_to(cr, 62, 26);
  cairo_stroke(cr);
  Scroll(cr, 26, 62, M_PI / 2, 1, 9);
  cairo_stroke(cr);
  Scroll(cr, 62, 26, 0, -1, 9);
  cairo_stroke(cr);
  // A leaf pointing from the corner towards the middle, and a bead at its tip.
  cairo_move_to(cr, 28, 28);
  cairo_curve_to(cr, 46, 28, 54, 40, 55, 55);
  cairo_curve_to(cr, 40, 54, 28, 46, 28, 28);
  cairo_close_path(cr);
  cairo_fill(cr);
  Bead(cr, 60, 60, 3.5);
}

void DrawOrnament(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int k = 0; k < 4; ++k) {
    cairo_save(cr);
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    cairo_scale(cr, (k & 1) ? -1 : 1, (k & 2) ? -1 : 1);
    cairo_translate(cr, -kSize / 2.0, -kSize / 2.0);
    Bracket(cr);
    cairo_restore(cr);
  }
  // The ring in the middle: a heavy band between two thin rings, beads on
  // the diagonals and a small scroll pair at each of the four points.
  const double c = kSize / 2.0;
  cairo_set_line_width(cr, 10);
  cairo_arc(cr, c, c, 46, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.5);
  cairo_arc(cr, c, c, 33, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, 59, 0, 2 * M_PI);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + M_PI / 4;
    Bead(cr, c + 59 * std::cos(a), c + 59 * std::sin(a), 5);
    double b = k * M_PI / 2;
    double ox = c + 59 * std::cos(b), oy = c + 59 * std::sin(b);
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_rotate(cr, b);
    cairo_set_line_width(cr, 3);
    Scroll(cr, 0, 0, -M_PI / 2 + 0.6, 1, 8);
    cairo_stroke(cr);
    Scroll(cr, 0, 0, M_PI / 2 - 0.6, -1, 8);
    cairo_stroke(cr);
    Bead(cr, 3, 0, 3);
    cairo_restore(cr);
  }
}

}  // namespace

void DrawGameOver() {
  Canvas orn(kSize, kSize);
  DrawOrnament(orn.cr);
  cairo_surface_flush(orn.surface);
  // Written pixel by pixel: the checkerboard is part of the picture, and the
  // ornament's soft edges blend toward the darkened board, never the key.
  Canvas out(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      std::uint32_t p = orn.Px(x, y);
      double a = ((p >> 24) & 0xFF) / 255.0;
      double pr = ((p >> 16) & 0xFF) / 255.0, pg = ((p >> 8) & 0xFF) / 255.0, pb = (p & 0xFF) / 255.0;
      bool keyed = (x + y) % 2 == 0;
      if (keyed && a < 0.12) continue;  // stays transparent: written as key colour
      Rgb under = keyed ? kDarkened : kShade;
      double r = pr + (1 - a) * under.r, g = pg + (1 - a) * under.g, b = pb + (1 - a) * under.b;
      // Wrought iron catches a little light on its upper-left edges.
      if (x > 1 && y > 1) {
        double up = ((orn.Px(x - 2, y - 2) >> 24) & 0xFF) / 255.0;
        double rim = a * (1 - up) * 0.22;
        r += rim, g += rim, b += rim * 0.9;
      }
      auto ch = [](double v) {
        long i = std::lround(v * 255);
        return static_cast<std::uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
      };
      out.Px(x, y) = 0xFF000000u | (ch(r) << 16) | (ch(g) << 8) | ch(b);
    }
  SaveKeyed(out, "pbGameOver.png", kShade, 0.5);
}

}  // namespace art::sp
