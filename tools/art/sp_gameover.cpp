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

// A spiral scroll starting at (x, y) heading along angle a, curling to the
// side given by turn (+1 or -1).
void Scroll(cairo_t* cr, double x, double y, double a, double turn, double size) {
  double r = size;
  double px = x, py = y, ang = a;
  cairo_move_to(cr, px, py);
  for (int i = 0; i < 60; ++i) {
    double step = r * 0.12;
    ang += turn * 0.12;
    px += step * std::cos(ang);
    py += step * std::sin(ang);
    r *= 0.975;
    cairo_line_to(cr, px, py);
  }
}

void DrawOrnament(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Four corner brackets, drawn once for the top-left corner and mirrored.
  for (int k = 0; k < 4; ++k) {
    cairo_save(cr);
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    cairo_scale(cr, (k & 1) ? -1 : 1, (k & 2) ? -1 : 1);
    cairo_translate(cr, -kSize / 2.0, -kSize / 2.0);
    // The bracket.
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 12, 74);
    cairo_line_to(cr, 12, 12);
    cairo_line_to(cr, 74, 12);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 21, 52);
    cairo_line_to(cr, 21, 21);
    cairo_line_to(cr, 52, 21);
    cairo_stroke(cr);
    // Scrolls curling inwards at both ends of the bracket.
    cairo_set_line_width(cr, 3.2);
    Scroll(cr, 12, 74, M_PI / 2, -1, 16);
    cairo_stroke(cr);
    Scroll(cr, 74, 12, 0, 1, 16);
    cairo_stroke(cr);
    // A leaf in the corner.
    cairo_move_to(cr, 21, 21);
    cairo_curve_to(cr, 30, 26, 36, 36, 40, 40);
    cairo_curve_to(cr, 36, 30, 28, 24, 21, 21);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_arc(cr, 42, 42, 3.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The ring in the middle, with four small beads.
  const double c = kSize / 2.0;
  cairo_set_line_width(cr, 7);
  cairo_arc(cr, c, c, 44, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, c, c, 34, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, 54, 0, 2 * M_PI);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + M_PI / 4;
    cairo_arc(cr, c + 44 * std::cos(a), c + 44 * std::sin(a), 6.5, 0, 2 * M_PI);
    cairo_fill(cr);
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
      auto ch = [](double v) {
        long i = std::lround(v * 255);
        return static_cast<std::uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
      };
      out.Px(x, y) = 0xFF000000u | (ch(r) << 16) | (ch(g) << 8) | ch(b);
    }
  SaveKeyed(out, "pbGameOver.png", kShade, 0.5);
}

}  // namespace art::sp
