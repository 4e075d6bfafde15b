// SPDX-License-Identifier: GPL-3.0-or-later
// The window background: a slate marble field in a bevelled rim, a cream
// marble frame around the black board square that rises into a crest with
// the three preview sockets and sinks into a plinth with the bottom keys,
// the two name-and-score panels, and a dark niche with a pedestal on each
// side where the score columns stand. Also the keys' looks and the door.
#include <algorithm>
#include <cmath>

#include "tools/art/bg_parts.h"

namespace art::bg {
namespace {

constexpr int kW = 640, kH = 480;

Mask RectMask(double x, double y, double w, double h, double r = 0) {
  return MakeMask(kW, kH, [&](cairo_t* cr) {
    if (r > 0)
      RoundRect(cr, x, y, w, h, r);
    else
      cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  });
}

MarbleStyle Slate() {
  MarbleStyle s;
  s.base = Rgb8(84, 92, 104);
  s.vein = Rgb8(178, 186, 198);
  s.seed = 11;
  s.veins = 0.8;
  s.cloud = 1.6;
  return s;
}

MarbleStyle Cream(unsigned seed = 21, double veins = 0.75) {
  MarbleStyle s;
  s.base = Rgb8(226, 216, 198);
  s.vein = Rgb8(150, 132, 112);
  s.seed = seed;
  s.scale = 1.3;
  s.veins = veins;
  return s;
}

MarbleStyle NicheStone() {
  MarbleStyle s;
  s.base = Rgb8(58, 64, 74);
  s.vein = Rgb8(120, 128, 140);
  s.seed = 31;
  s.veins = 0.35;
  s.cloud = 0.5;
  return s;
}

// Scales the colours of a rectangle so that their average becomes `target`.
void Calibrate(Image& img, int x, int y, int w, int h, Rgb target) {
  Rgb avg = Average(img, x, y, w, h);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      Rgb& c = img.At(i, j);
      c = {std::min(1.0, c.r * target.r / avg.r), std::min(1.0, c.g * target.g / avg.g),
           std::min(1.0, c.b * target.b / avg.b)};
    }
}

void Niche(Image& img, int x0) {
  Mask niche = RectMask(x0 - 8, 124, 107, 290, 8);
  PaintMarble(img, niche, NicheStone());
  Bevel(img, niche, 6, 1.3, false);
  // An inner shadow along the top edge deepens the recess.
  Mask top = Mul(niche, Shift(Blur(RectMask(0, 0, kW, 124 + 5), 6), 0, 0));
  Paint(img, top, {0, 0, 0}, 0.35);
}

void Pedestal(Image& img, int x0) {
  int px = x0 - 14;
  Mask body = RectMask(px, 401, 119, 72, 4);
  DropShadow(img, body, 2, 3, 5, 0.45);
  PaintMarble(img, body, Cream(41));
  Bevel(img, body, 5, 1.4);
  // The cap: a lighter top face seen from above, over a carved moulding.
  Mask cap = RectMask(px + 2, 403, 115, 17, 2);
  Paint(img, cap, {1, 0.99, 0.96}, 0.18);
  Mask groove = RectMask(px + 3, 420, 113, 2);
  Paint(img, groove, Rgb8(90, 80, 68), 0.55);
  Mask lip = RectMask(px + 3, 422, 113, 1);
  Paint(img, lip, {1, 1, 1}, 0.35);
  // A sunk panel on the front face.
  Mask panel = RectMask(px + 12, 430, 95, 33, 3);
  Bevel(img, panel, 3, 1.6, false);
  Mask inner = RectMask(px + 17, 435, 85, 23, 2);
  Bevel(img, inner, 3, 1.2, true);
}

void NamePanel(Image& img, int x0) {
  Mask body = RectMask(x0, 38, 145, 79, 7);
  DropShadow(img, body, 3, 3, 6, 0.5);
  PaintMarble(img, body, Cream(51));
  Bevel(img, body, 6, 1.5);
  // The calm writing surface where name and score are printed.
  Mask face = RectMask(x0 + 6, 44, 133, 67, 4);
  PaintMarble(img, face, Cream(52, 0.18));
  Paint(img, face, Rgb8(236, 230, 216), 0.25);
  Bevel(img, face, 4, 1.6, false);
}

}  // namespace

MarbleStyle TileMarble() {
  MarbleStyle s;
  s.base = Rgb8(204, 198, 188);
  s.vein = Rgb8(160, 150, 138);
  s.seed = 61;
  s.scale = 1.6;
  s.veins = 0.45;
  s.cloud = 0.6;
  return s;
}

Image DrawFormBase() {
  Image img(kW, kH);
  Mask all = RectMask(0, 0, kW, kH);
  PaintMarble(img, all, Slate());
  Bevel(img, all, 10, 1.2);
  // A fine dark line just inside the raised rim.
  Mask rim = Sub(RectMask(6, 6, kW - 12, kH - 12, 3), RectMask(7, 7, kW - 14, kH - 14, 3));
  Paint(img, rim, {0, 0, 0}, 0.35);

  for (int i = 0; i < 2; ++i) Niche(img, kColumnX[i]);
  NamePanel(img, 8);
  NamePanel(img, 488);

  // The cream frame: board surround, crest with the previews, plinth with the keys.
  Mask frame = MakeMask(kW, kH, [&](cairo_t* cr) {
    RoundRect(cr, 148, 60, 350, 348, 6);
    RoundRect(cr, 226, 13, 192, 60, 9);
    RoundRect(cr, 220, 398, 204, 75, 9);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  });
  DropShadow(img, frame, 3, 4, 7, 0.55);
  PaintMarble(img, frame, Cream());
  Bevel(img, frame, 6, 1.5);

  // A carved groove running round the board, and one round the crest.
  auto groove = [&](double x, double y, double w, double h, double r) {
    Mask ring = Sub(RectMask(x, y, w, h, r), RectMask(x + 2, y + 2, w - 4, h - 4, r));
    Bevel(img, ring, 2, 1.8, false);
    Paint(img, ring, Rgb8(120, 106, 90), 0.25);
  };
  groove(153, 65, 340, 338, 4);
  groove(231, 18, 182, 44, 6);
  groove(225, 403, 194, 66, 6);

  // The board's edge steps down into the black square.
  Mask lip = RectMask(kBoardX - 4, kBoardY - 4, kBoardSize + 8, kBoardSize + 8, 2);
  Bevel(img, lip, 3, 1.6, false);

  // Preview sockets: sunk squares lined with the board's pale marble.
  for (int i = 0; i < 3; ++i) {
    int x = kPreviewX[i], y = kPreviewY;
    Mask hole = RectMask(x - 2, y - 2, 40, 40, 3);
    Paint(img, hole, Rgb8(70, 62, 54), 0.8);
    Mask inside = RectMask(x, y, 36, 36);
    PaintMarble(img, inside, TileMarble());
    Bevel(img, hole, 4, 1.5, false);
    Calibrate(img, x, y, 36, 36, TileAverage());
  }

  for (int i = 0; i < 2; ++i) Pedestal(img, kColumnX[i]);

  // The exit door's stone surround and its dark opening.
  {
    double dx = kDoorX, dy = kDoorY;
    Mask arch = MakeMask(kW, kH, [&](cairo_t* cr) {
      cairo_move_to(cr, dx + 2, dy + 36);
      cairo_line_to(cr, dx + 2, dy + 17);
      cairo_arc(cr, dx + 18, dy + 17, 16, M_PI, 2 * M_PI);
      cairo_line_to(cr, dx + 34, dy + 36);
      cairo_close_path(cr);
      cairo_fill(cr);
    });
    Bevel(img, arch, 3, 1.4);
    Mask opening = MakeMask(kW, kH, [&](cairo_t* cr) {
      cairo_move_to(cr, dx + 5, dy + 35);
      cairo_line_to(cr, dx + 5, dy + 19);
      cairo_arc(cr, dx + 18, dy + 19, 13, M_PI, 2 * M_PI);
      cairo_line_to(cr, dx + 31, dy + 35);
      cairo_close_path(cr);
      cairo_fill(cr);
    });
    Paint(img, opening, Rgb8(20, 14, 10));
    Bevel(img, Max(opening, Shift(opening, 0, 1)), 2, 1.2, false);
  }

  // The board square itself is pure near-black.
  for (int y = kBoardY; y < kBoardY + kBoardSize; ++y)
    for (int x = kBoardX; x < kBoardX + kBoardSize; ++x) img.At(x, y) = Rgb8(3, 3, 3);
  return img;
}

void DrawKey(Image& img, bool ng, KeyLook look) {
  double x = ng ? kKeyNGX : kKeySLX, y = kKeyY;
  const bool pressed = look == KeyLook::kPressed, lit = look == KeyLook::kLit;
  // The socket the tablet sits in.
  Mask socket = RectMask(x + 3, y + 3, 45, 41, 6);
  Bevel(img, socket, 3, 1.4, false);
  Paint(img, socket, Rgb8(80, 70, 60), 0.35);
  double off = pressed ? 1 : 0;
  Mask tablet = RectMask(x + 5 + off, y + 5 + off, 41 - off, 37 - off, 5);
  if (!pressed) DropShadow(img, tablet, 1, 1, 2, 0.4);
  MarbleStyle stone = Cream(71, 0.5);
  PaintMarble(img, tablet, stone);
  if (lit) {
    // A warm light from within.
    Mask glow = MakeMask(kW, kH, [&](cairo_t* cr) {
      cairo_pattern_t* g = cairo_pattern_create_radial(x + 25.5, y + 23.5, 2, x + 25.5, y + 23.5, 26);
      cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 1);
      cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.45);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
    });
    Paint(img, Mul(tablet, glow), Rgb8(255, 248, 222), 0.75);
  }
  if (pressed) Paint(img, tablet, {0, 0, 0}, 0.14);
  Bevel(img, tablet, 4, pressed ? 1.3 : 1.6, !pressed);

  // The symbol, cut into the tablet and inlaid in red.
  double cx = x + 25.5 + off, cy = y + 23.5 + off;
  auto symbol = [&](double sx, double sy, double width) {
    return MakeMask(kW, kH, [&](cairo_t* cr) {
      cairo_set_line_width(cr, width);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      if (ng) {
        cairo_rectangle(cr, sx - 10, sy - 10, 20, 20);
        cairo_stroke(cr);
        cairo_arc(cr, sx, sy, 5.5, 0, 2 * M_PI);
        cairo_stroke(cr);
      } else {
        cairo_move_to(cr, sx, sy - 11);
        cairo_line_to(cr, sx + 11.5, sy + 9);
        cairo_line_to(cr, sx - 11.5, sy + 9);
        cairo_close_path(cr);
        cairo_stroke(cr);
      }
    });
  };
  Mask cut = symbol(cx, cy, 3.2);
  Mask inlay = symbol(cx, cy, 2.0);
  if (lit) Paint(img, Mul(tablet, Blur(cut, 4)), Rgb8(255, 120, 60), 0.55);
  Paint(img, Mul(tablet, Shift(cut, 1, 1)), Rgb8(255, 250, 240), 0.45);
  Paint(img, Mul(tablet, cut), Rgb8(70, 30, 22), 0.8);
  Rgb red = lit ? Rgb8(255, 58, 30) : pressed ? Rgb8(150, 22, 16) : Rgb8(196, 34, 24);
  Paint(img, Mul(tablet, inlay), red);
  if (lit) Paint(img, Mul(tablet, symbol(cx - 0.4, cy - 0.4, 0.8)), Rgb8(255, 200, 160), 0.7);
}

}  // namespace art::bg

namespace art::bg {

// The speaker mark: a small cream tablet set into the slate like the bottom
// keys, with a speaker inlaid in the keys' red; with the sound on two waves
// leave it, with the sound off a cross stands where the waves were.
namespace {

// A small cream tablet set into the slate at (x, y), the marks' size;
// returns where its face is, for the inlay.
Mask MarkTablet(Image& img, double x, double y) {
  Mask socket = RectMask(x + 1, y + 1, kSoundW - 2, kSoundH - 2, 4);
  Bevel(img, socket, 2, 1.3, false);
  Paint(img, socket, Rgb8(80, 70, 60), 0.35);
  Mask tablet = RectMask(x + 2.5, y + 2.5, kSoundW - 5, kSoundH - 5, 3.5);
  DropShadow(img, tablet, 1, 1, 1, 0.4);
  PaintMarble(img, tablet, Cream(73, 0.45));
  Bevel(img, tablet, 3, 1.4, true);
  return tablet;
}

// A sign inlaid in the keys' red: a cut a little wider than the sign, lit
// on its lower right edge, then the red.
template <typename Symbol>
void Inlay(Image& img, const Mask& tablet, Symbol symbol) {
  Mask cut = symbol(0.6);
  Mask inlay = symbol(0);
  Paint(img, Mul(tablet, Shift(cut, 1, 1)), Rgb8(255, 250, 240), 0.45);
  Paint(img, Mul(tablet, cut), Rgb8(70, 30, 22), 0.8);
  Paint(img, Mul(tablet, inlay), Rgb8(196, 34, 24));
}

}  // namespace

void DrawSoundMark(Image& img, bool on) {
  const double x = kSoundX, y = kSoundY;
  const Mask tablet = MarkTablet(img, x, y);

  // A little left of the middle: the cone and its waves weigh to the right.
  const double cx = x + kSoundW / 2.0 - 1, cy = y + kSoundH / 2.0;
  auto symbol = [&](double sx, double sy, double grow) {
    return MakeMask(kW, kH, [&](cairo_t* cr) {
      // The speaker: a small box and the cone opening to the right.
      cairo_move_to(cr, sx - 8 - grow, sy - 2.5 - grow);
      cairo_line_to(cr, sx - 5, sy - 2.5 - grow);
      cairo_line_to(cr, sx - 0.5 + grow, sy - 6.5 - grow);
      cairo_line_to(cr, sx - 0.5 + grow, sy + 6.5 + grow);
      cairo_line_to(cr, sx - 5, sy + 2.5 + grow);
      cairo_line_to(cr, sx - 8 - grow, sy + 2.5 + grow);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_set_line_width(cr, 1.6 + 2 * grow);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      if (on) {
        for (double r : {3.5, 7.0}) {
          cairo_arc(cr, sx - 0.5, sy, r, -0.8, 0.8);
          cairo_stroke(cr);
        }
      } else {
        cairo_move_to(cr, sx + 2.5, sy - 3.5);
        cairo_line_to(cr, sx + 8.5, sy + 3.5);
        cairo_move_to(cr, sx + 8.5, sy - 3.5);
        cairo_line_to(cr, sx + 2.5, sy + 3.5);
        cairo_stroke(cr);
      }
    });
  };
  Inlay(img, tablet, [&](double grow) { return symbol(cx, cy, grow); });
}

// The help mark: the speaker's tablet with a question mark inlaid.
void DrawHelpMark(Image& img) {
  const Mask tablet = MarkTablet(img, kHelpX, kHelpY);
  const double cx = kHelpX + kSoundW / 2.0, cy = kHelpY + kSoundH / 2.0;
  Inlay(img, tablet, [&](double grow) {
    return MakeMask(kW, kH, [&](cairo_t* cr) {
      // The hook: over the top from the left, down to the right, and
      // back in to a short stem under the middle.
      cairo_set_line_width(cr, 2.2 + 2 * grow);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_arc(cr, cx, cy - 3.6, 3.9, M_PI * 1.0, M_PI * 2.3);
      cairo_line_to(cr, cx, cy + 1.6);
      cairo_line_to(cr, cx, cy + 2.6);
      cairo_stroke(cr);
      // The dot.
      cairo_arc(cr, cx, cy + 6.6, 1.5 + grow, 0, 2 * M_PI);
      cairo_fill(cr);
    });
  });
}

}  // namespace art::bg
