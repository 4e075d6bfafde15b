// SPDX-License-Identifier: GPL-3.0-or-later
// The key card and the keyboard's frame on the board. The card is a marble
// tablet over the middle of the window, larger than the board, cut like
// the notice, with a pale sunken field that the game prints the mouse
// actions, the keys and the points on. The frame is a carved red square, the red of the keys' signs, laid
// round a cell; the key colour fills its middle so the cell shows through.
#include "tools/art/common.h"
#include "tools/art/sp_util.h"

namespace art::sp {
namespace {

constexpr int kCardW = 480, kCardH = 440;
// The field the text goes on: the game prints within it, so it must match
// the field the window code names for the card.
constexpr double kFieldX = 14, kFieldY = 14, kFieldW = kCardW - 28, kFieldH = kCardH - 28;
constexpr int kCell = 36;

const Rgb kBehind = Rgb8(190, 182, 170);
const Rgb kSignRed = Rgb8(178, 34, 30);

void DrawKeyCardTablet() {
  Canvas c(kCardW, kCardH);
  cairo_t* cr = c.cr;
  cairo_surface_t* frame = MarbleSurface(kCardW, kCardH, TabletFrameMarble(46));
  cairo_surface_t* field = MarbleSurface(kCardW, kCardH, TabletFieldMarble(47));
  PaintSurface(cr, frame);
  TabletRim(cr, kCardW, kCardH);
  SunkenField(cr, field, kFieldX, kFieldY, kFieldW, kFieldH, 4, false);
  cairo_surface_destroy(frame);
  cairo_surface_destroy(field);
  Opaque(c, "pbKeyCard", kBehind);
}

void DrawBoardFrame() {
  Canvas c(kCell, kCell);
  cairo_t* cr = c.cr;
  // The ring: a rounded square band, lit on its upper left and shaded on
  // its lower right, as the keys' carved signs are.
  auto band = [&] {
    RoundRect(cr, 1, 1, kCell - 2, kCell - 2, 5);
    RoundRect(cr, 5, 5, kCell - 10, kCell - 10, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  };
  band();
  SetRgb(cr, kSignRed);
  cairo_fill(cr);
  Ridge(cr, [&] { RoundRect(cr, 1.5, 1.5, kCell - 3, kCell - 3, 4.5); }, 1.2);
  Ridge(cr, [&] { RoundRect(cr, 4.5, 4.5, kCell - 9, kCell - 9, 3); }, 1.2, 1.0, true);
  SaveKeyed(c, "pbBoardFrame.png", Rgb8(214, 210, 202));
}

}  // namespace

void DrawKeyCard() {
  DrawKeyCardTablet();
  DrawBoardFrame();
}

}  // namespace art::sp
