// SPDX-License-Identifier: GPL-3.0-or-later
// The name-entry panel: a marble frame around a half see-through glass pane
// for the typed name, with a round socket holding the return-arrow key; and
// the key's lit and pressed frames, cut from the same drawing so they fit the
// panel pixel for pixel.
#include <cmath>
#include <cstdint>

#include "tools/art/common.h"
#include "tools/art/sp_util.h"

namespace art::sp {
namespace {

enum class KeyLook { kPlain, kLit, kPressed };

constexpr int kW = 337, kH = 108;
constexpr double kGlassX0 = 27, kGlassY0 = 14, kGlassX1 = 252, kGlassY1 = 80;  // pane, exclusive ends
constexpr double kKeyCx = 292, kKeyCy = 44.5;                                // centre of the round key
constexpr int kEnterX = 260, kEnterY = 13, kEnterW = 64, kEnterH = 63;        // the key's frame in the panel

MarbleStyle FrameMarble() {
  MarbleStyle m;
  m.base = Rgb8(200, 192, 180);
  m.vein = Rgb8(110, 100, 90);
  m.seed = 43;
  m.scale = 1.4;
  return m;
}
const Rgb kBehind = Rgb8(226, 220, 208);  // the light panel marble the frame is laid over

void ReturnArrow(cairo_t* cr, double cx, double cy) {
  // A return arrow: down from the upper right, then left to the head.
  cairo_move_to(cr, cx + 9, cy - 10);
  cairo_line_to(cr, cx + 9, cy + 1);
  cairo_curve_to(cr, cx + 9, cy + 4, cx + 7, cy + 5, cx + 4, cy + 5);
  cairo_line_to(cr, cx - 5, cy + 5);
}

void ArrowHead(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx - 13, cy + 5);
  cairo_line_to(cr, cx - 4, cy - 2.5);
  cairo_line_to(cr, cx - 4, cy + 12.5);
  cairo_close_path(cr);
}

void DrawKey(cairo_t* cr, KeyLook look) {
  const double cx = kKeyCx, cy = kKeyCy;
  // The socket: a round hollow in the frame.
  cairo_arc(cr, cx, cy, 29, 0, 2 * M_PI);
  cairo_pattern_t* hollow = cairo_pattern_create_linear(cx - 29, cy - 29, cx + 29, cy + 29);
  cairo_pattern_add_color_stop_rgba(hollow, 0, 0.12, 0.1, 0.08, 0.6);
  cairo_pattern_add_color_stop_rgba(hollow, 1, 1, 1, 0.96, 0.35);
  cairo_set_source(cr, hollow);
  cairo_fill(cr);
  cairo_pattern_destroy(hollow);
  cairo_arc(cr, cx, cy, 26.5, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.35, 0.32, 0.28, 0.55);
  cairo_fill(cr);
  // The button.
  double off = look == KeyLook::kPressed ? 1.3 : 0;
  double r = look == KeyLook::kPressed ? 22.5 : 23;
  if (look != KeyLook::kPressed) {
    cairo_arc(cr, cx + 1.5, cy + 1.8, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.08, 0.06, 0.05, 0.4);
    cairo_fill(cr);
  }
  cairo_arc(cr, cx + off, cy + off, r, 0, 2 * M_PI);
  cairo_pattern_t* dome = cairo_pattern_create_radial(cx - 8 + off, cy - 9 + off, 2, cx + off, cy + off, r);
  if (look == KeyLook::kLit) {
    cairo_pattern_add_color_stop_rgb(dome, 0, 1.0, 0.97, 0.9);
    cairo_pattern_add_color_stop_rgb(dome, 0.6, 0.98, 0.86, 0.76);
    cairo_pattern_add_color_stop_rgb(dome, 1, 0.86, 0.66, 0.56);
  } else if (look == KeyLook::kPressed) {
    cairo_pattern_add_color_stop_rgb(dome, 0, 0.70, 0.66, 0.62);
    cairo_pattern_add_color_stop_rgb(dome, 1, 0.50, 0.46, 0.42);
  } else {
    cairo_pattern_add_color_stop_rgb(dome, 0, 0.93, 0.91, 0.87);
    cairo_pattern_add_color_stop_rgb(dome, 0.7, 0.78, 0.75, 0.71);
    cairo_pattern_add_color_stop_rgb(dome, 1, 0.60, 0.57, 0.53);
  }
  cairo_set_source(cr, dome);
  cairo_fill(cr);
  cairo_pattern_destroy(dome);
  if (look == KeyLook::kPressed) {
    cairo_arc(cr, cx + off, cy + off, r - 1.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.3);
    cairo_stroke(cr);
  }
  // The arrow.
  double ax = cx + off, ay = cy + off;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (look == KeyLook::kLit) {
    cairo_set_line_width(cr, 8);
    ReturnArrow(cr, ax, ay);
    cairo_set_source_rgba(cr, 1, 0.3, 0.2, 0.25);
    cairo_stroke(cr);
  }
  Rgb red = look == KeyLook::kLit ? Rgb8(236, 24, 16) : look == KeyLook::kPressed ? Rgb8(170, 16, 12)
                                                                                  : Rgb8(184, 30, 24);
  cairo_set_line_width(cr, 4);
  ReturnArrow(cr, ax, ay);
  SetRgb(cr, red);
  cairo_stroke(cr);
  ArrowHead(cr, ax, ay);
  cairo_fill(cr);
}

void DrawPanel(Canvas& c, KeyLook look) {
  cairo_t* cr = c.cr;
  cairo_surface_t* marble = MarbleSurface(kW, kH, FrameMarble());
  // The frame: one slab with the window cut out of it.
  RoundRect(cr, 10, 0, 322, 89, 9);
  cairo_save(cr);
  cairo_clip(cr);
  PaintSurface(cr, marble);
  cairo_restore(cr);
  RoundRect(cr, 10.75, 0.75, 320.5, 87.5, 8.5);
  cairo_set_line_width(cr, 1.5);
  cairo_pattern_t* edge = cairo_pattern_create_linear(10, 0, 60, 120);
  cairo_pattern_add_color_stop_rgba(edge, 0, 1, 1, 0.97, 0.7);
  cairo_pattern_add_color_stop_rgba(edge, 1, 0.15, 0.12, 0.1, 0.6);
  cairo_set_source(cr, edge);
  cairo_stroke(cr);
  cairo_pattern_destroy(edge);
  Groove(cr, [&] { RoundRect(cr, 16.5, 5.5, 310, 78, 5); }, 1.0, 0.8);
  // The glass window: clear the frame there (the pane is added on writing).
  cairo_save(cr);
  cairo_rectangle(cr, kGlassX0, kGlassY0, kGlassX1 - kGlassX0, kGlassY1 - kGlassY0);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
  // The opening's walls: shaded along the top and left, lit along the bottom and right.
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, kGlassX0 - 1, kGlassY1);
  cairo_line_to(cr, kGlassX0 - 1, kGlassY0 - 1);
  cairo_line_to(cr, kGlassX1, kGlassY0 - 1);
  cairo_set_source_rgba(cr, 0.15, 0.12, 0.1, 0.6);
  cairo_stroke(cr);
  cairo_move_to(cr, kGlassX1 + 1, kGlassY0 - 1);
  cairo_line_to(cr, kGlassX1 + 1, kGlassY1 + 1);
  cairo_line_to(cr, kGlassX0 - 1, kGlassY1 + 1);
  cairo_set_source_rgba(cr, 1, 1, 0.97, 0.7);
  cairo_stroke(cr);
  // Two flutes in the narrow left band, as on the player panel.
  for (double fx : {17.0, 22.0}) {
    RoundRect(cr, fx - 1.5, 16, 3, 62, 1.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(fx - 1.5, 0, fx + 1.5, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.15, 0.12, 0.1, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.96, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  DrawKey(cr, look);
  cairo_surface_destroy(marble);
}

// Glass pane pixels: every other pixel pale glass, the rest key colour.
void AddGlass(Canvas& c) {
  for (int y = static_cast<int>(kGlassY0); y < kGlassY1; ++y)
    for (int x = static_cast<int>(kGlassX0); x < kGlassX1; ++x) {
      if ((x + y) % 2 == 0) continue;
      double t = (x - kGlassX0) / (kGlassX1 - kGlassX0);
      double sheen = 0.5 + 0.5 * std::cos((t * 3 + (y - kGlassY0) / 66.0) * M_PI);
      // Pale glass with a faint blue-green body and soft diagonal reflections.
      double streak = std::pow(std::fabs(std::sin((x * 0.9 - y * 1.6) / 40.0)), 12.0);
      int r = static_cast<int>(214 + 16 * sheen + 20 * streak), g = static_cast<int>(228 + 12 * sheen + 14 * streak),
          b = static_cast<int>(232 + 10 * sheen + 12 * streak);
      r = r > 255 ? 255 : r, g = g > 255 ? 255 : g, b = b > 255 ? 255 : b;
      c.Px(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

}  // namespace

void DrawNameEntry() {
  Canvas panel(kW, kH);
  DrawPanel(panel, KeyLook::kPlain);
  AddGlass(panel);
  SaveKeyed(panel, "pbEYN.png", kBehind, 0.5);

  Canvas sheet(kEnterW, 2 * kEnterH);
  const KeyLook looks[2] = {KeyLook::kLit, KeyLook::kPressed};
  for (int f = 0; f < 2; ++f) {
    Canvas c(kW, kH);
    DrawPanel(c, looks[f]);
    for (int y = 0; y < kEnterH; ++y)
      for (int x = 0; x < kEnterW; ++x) sheet.Px(x, f * kEnterH + y) = c.Px(kEnterX + x, kEnterY + y);
  }
  SaveOpaque(sheet, "pbEYNEnter.png", kBehind);
}

}  // namespace art::sp
