// SPDX-License-Identifier: GPL-3.0-or-later
// The notice: a marble tablet laid over the middle of the board when the
// game has something to tell the player (a save that failed, a name it
// refused). Cut from the same stones as the player panel, with a pale sunken
// field that the message is printed on and fluted bands at both ends. It is
// drawn as tall as the board: the game shows it as tall as its text needs,
// its top with the bottom rows below (every rim and flute runs straight
// down, so the two meet where the field is plain marble).
#include "tools/art/common.h"
#include "tools/art/sp_util.h"

namespace art::sp {
namespace {

constexpr int kW = 312, kH = 324;
// The field the text goes on: the game prints within it, so it must match
// the field the window code names for the notice.
constexpr double kFieldX = 28, kFieldY = 12, kFieldW = 256, kFieldH = kH - 24;

const Rgb kBehind = Rgb8(190, 182, 170);

}  // namespace

void DrawNotice() {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr;
  cairo_surface_t* frame = MarbleSurface(kW, kH, TabletFrameMarble(44));
  cairo_surface_t* field = MarbleSurface(kW, kH, TabletFieldMarble(45));
  PaintSurface(cr, frame);
  TabletRim(cr, kW, kH);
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
