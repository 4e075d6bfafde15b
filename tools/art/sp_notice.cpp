// SPDX-License-Identifier: GPL-3.0-or-later
// The notice: a small marble tablet laid over the middle of the board when
// the game has something to tell the player (a save that failed, a name it
// refused). Cut from the same stones as the player panel, with a pale sunken
// field that the message is printed on and fluted bands at both ends.
#include "tools/art/common.h"
#include "tools/art/sp_util.h"

namespace art::sp {
namespace {

constexpr int kW = 312, kH = 100;
// The field the text goes on: the game prints within it, so it must match
// the field the window code names for the notice.
constexpr double kFieldX = 28, kFieldY = 12, kFieldW = 256, kFieldH = 76;

MarbleStyle FrameMarble() {
  MarbleStyle m;
  m.base = Rgb8(192, 184, 172);
  m.vein = Rgb8(128, 118, 106);
  m.seed = 44;
  m.scale = 1.1;
  m.veins = 0.6;
  return m;
}

MarbleStyle FieldMarble() {
  MarbleStyle m;
  m.base = Rgb8(236, 231, 221);
  m.vein = Rgb8(204, 196, 184);
  m.seed = 45;
  m.veins = 0.25;
  m.cloud = 0.35;
  return m;
}

const Rgb kBehind = Rgb8(190, 182, 170);

}  // namespace

void DrawNotice() {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr;
  cairo_surface_t* frame = MarbleSurface(kW, kH, FrameMarble());
  cairo_surface_t* field = MarbleSurface(kW, kH, FieldMarble());
  PaintSurface(cr, frame);
  // Outer bevel: light along the top and left, shade below and right; a dark
  // line all round so the tablet stands off the board's black square.
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 2, kH - 1);
  cairo_line_to(cr, 2, 2);
  cairo_line_to(cr, kW - 1, 2);
  cairo_set_source_rgba(cr, 1, 1, 0.96, 0.5);
  cairo_stroke(cr);
  cairo_move_to(cr, kW - 2, 1);
  cairo_line_to(cr, kW - 2, kH - 2);
  cairo_line_to(cr, 1, kH - 2);
  cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.55);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0.5, 0.5, kW - 1, kH - 1);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.08, 0.06, 0.05, 0.8);
  cairo_stroke(cr);
  Groove(cr, [&] { cairo_rectangle(cr, 6.5, 6.5, kW - 13, kH - 13); }, 1.1);
  // The sunken field inside a raised moulding, as on the player panel.
  SunkenField(cr, field, kFieldX, kFieldY, kFieldW, kFieldH, 4, false);
  // Two flutes in each end band.
  for (double cx : {15.0, kW - 15.0})
    for (double dx : {-3.0, 3.0}) {
      RoundRect(cr, cx + dx - 1.5, 16, 3, kH - 32, 1.5);
      cairo_pattern_t* g = cairo_pattern_create_linear(cx + dx - 1.5, 0, cx + dx + 1.5, 0);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.15, 0.12, 0.1, 0.45);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.96, 0.5);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
  cairo_surface_destroy(frame);
  cairo_surface_destroy(field);
  Opaque(c, "pbNotice", kBehind);
}

}  // namespace art::sp
