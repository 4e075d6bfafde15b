// SPDX-License-Identifier: GPL-3.0-or-later
// The player panel: a framed marble tablet with carved ornament and the two
// player keys (New and Delete) beside the list, plus the key sheets whose lit
// and pressed frames fit into the panel pixel for pixel.
#include <cmath>
#include <cstdint>

#include "tools/art/common.h"
#include "tools/art/sp_util.h"

namespace art::sp {
namespace {

enum class KeyLook { kPlain, kLit, kPressed };

constexpr int kKeyW = 42, kKeyH = 55;
constexpr int kNpX = 1, kDpX = 275, kKeyY = 139;

// A key of the panel: a carved socket holding a triangle that points right.
void DrawKey(cairo_t* cr, double x, double y, KeyLook look) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, kKeyW, kKeyH);
  cairo_clip(cr);
  const double sx = x + 3, sy = y + 4, sw = kKeyW - 6, sh = kKeyH - 8;
  // Socket floor.
  RoundRect(cr, sx, sy, sw, sh, 7);
  cairo_pattern_t* floor = cairo_pattern_create_linear(sx, sy, sx + sw, sy + sh);
  if (look == KeyLook::kLit) {
    cairo_pattern_add_color_stop_rgb(floor, 0, 0.99, 0.88, 0.80);
    cairo_pattern_add_color_stop_rgb(floor, 1, 0.93, 0.70, 0.62);
  } else if (look == KeyLook::kPressed) {
    cairo_pattern_add_color_stop_rgb(floor, 0, 0.50, 0.46, 0.42);
    cairo_pattern_add_color_stop_rgb(floor, 1, 0.66, 0.62, 0.58);
  } else {
    cairo_pattern_add_color_stop_rgb(floor, 0, 0.62, 0.59, 0.55);
    cairo_pattern_add_color_stop_rgb(floor, 1, 0.76, 0.73, 0.68);
  }
  cairo_set_source(cr, floor);
  cairo_fill(cr);
  cairo_pattern_destroy(floor);
  // The socket's rim: shadow on the upper-left wall, light on the lower right.
  RoundRect(cr, sx + 0.5, sy + 0.5, sw - 1, sh - 1, 6.5);
  cairo_set_line_width(cr, 1.6);
  cairo_pattern_t* rim = cairo_pattern_create_linear(sx, sy, sx + sw, sy + sh);
  cairo_pattern_add_color_stop_rgba(rim, 0, 0.12, 0.1, 0.08, look == KeyLook::kPressed ? 0.85 : 0.6);
  cairo_pattern_add_color_stop_rgba(rim, 0.5, 0.3, 0.28, 0.25, 0.3);
  cairo_pattern_add_color_stop_rgba(rim, 1, 1, 1, 0.96, 0.75);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  if (look == KeyLook::kPressed) {
    // Inner shadow under the upper-left rim: the key sits deeper.
    RoundRect(cr, sx + 2, sy + 2, sw - 2, sh - 2, 6);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.3);
    cairo_stroke(cr);
  }
  if (look == KeyLook::kLit) {
    // A warm glow behind the triangle.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x + 21, y + 27.5, 2, x + 21, y + 27.5, 20);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.4, 0);
    RoundRect(cr, sx + 1.5, sy + 1.5, sw - 3, sh - 3, 6);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  // The triangle.
  double off = look == KeyLook::kPressed ? 1.5 : 0;
  auto tri = [&](double d) {
    cairo_move_to(cr, x + 13 + off + d, y + 14 + off + d);
    cairo_line_to(cr, x + 32 + off + d, y + 27.5 + off + d);
    cairo_line_to(cr, x + 13 + off + d, y + 41 + off + d);
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (look != KeyLook::kPressed) {  // drop shadow of the raised triangle
    tri(1.3);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.35);
    cairo_fill(cr);
  }
  tri(0);
  cairo_pattern_t* face = cairo_pattern_create_linear(x + 13, y + 14, x + 30, y + 41);
  if (look == KeyLook::kLit) {
    cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.82, 0.78);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.93, 0.45, 0.40);
  } else if (look == KeyLook::kPressed) {
    cairo_pattern_add_color_stop_rgb(face, 0, 0.62, 0.56, 0.54);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.46, 0.40, 0.38);
  } else {
    cairo_pattern_add_color_stop_rgb(face, 0, 0.80, 0.79, 0.77);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.50, 0.49, 0.48);
  }
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  if (look == KeyLook::kPlain) {
    cairo_set_source_rgba(cr, 0.25, 0.24, 0.23, 0.8);
  } else {
    cairo_set_source_rgb(cr, look == KeyLook::kLit ? 0.90 : 0.70, 0.05, 0.04);
  }
  cairo_set_line_width(cr, look == KeyLook::kPlain ? 1.0 : 1.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A chain of two interlaced waves with a bead in every eye: the carved band
// along the top and the bottom of the frame.
void Guilloche(cairo_t* cr, double x0, double x1, double cy, double amp) {
  const int n = 9;
  const double period = (x1 - x0) / n;
  for (int side = -1; side <= 1; side += 2) {
    Groove(cr, [&] {
      for (int i = 0; i <= 120; ++i) {
        double x = x0 + (x1 - x0) * i / 120.0;
        double y = cy + side * amp * std::sin((x - x0) / period * M_PI);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
      }
    }, 1.1, 0.9);
  }
  for (int i = 0; i < n; ++i) {
    double x = x0 + period * (i + 0.5);
    Groove(cr, [&] { cairo_arc(cr, x, cy, 1.3, 0, 2 * M_PI); }, 1.2, 0.8);
  }
}

// A rosette: a carved ring with eight petals.
void Rosette(cairo_t* cr, double ox, double oy, double r) {
  Groove(cr, [&] { cairo_arc(cr, ox, oy, r, 0, 2 * M_PI); }, 1.0);
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4;
    Groove(cr, [&] {
      double ca = std::cos(a), sa = std::sin(a);
      double px = -sa, py = ca;
      cairo_move_to(cr, ox + 1.2 * ca, oy + 1.2 * sa);
      cairo_curve_to(cr, ox + 0.5 * r * ca + 0.28 * r * px, oy + 0.5 * r * sa + 0.28 * r * py,
                     ox + 0.75 * r * ca, oy + 0.75 * r * sa, ox + 0.78 * r * ca, oy + 0.78 * r * sa);
      cairo_curve_to(cr, ox + 0.75 * r * ca, oy + 0.75 * r * sa, ox + 0.5 * r * ca - 0.28 * r * px,
                     oy + 0.5 * r * sa - 0.28 * r * py, ox + 1.2 * ca, oy + 1.2 * sa);
    }, 0.8, 0.7);
  }
}

// Two flutes side by side, carved into the side bands above and below a key.
void Flutes(cairo_t* cr, double cx, double y0, double y1) {
  for (double dx : {-5.0, 5.0}) {
    cairo_save(cr);
    RoundRect(cr, cx + dx - 2.5, y0, 5, y1 - y0, 2.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx + dx - 2.5, 0, cx + dx + 2.5, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.15, 0.12, 0.1, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0.3, 0.27, 0.24, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.96, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
}

void DrawPanel(Canvas& c, KeyLook np, KeyLook dp) {
  cairo_t* cr = c.cr;
  cairo_surface_t* frame = MarbleSurface(324, 324, TabletFrameMarble(41));
  cairo_surface_t* field = MarbleSurface(324, 324, TabletFieldMarble(42));
  PaintSurface(cr, frame);
  // Outer bevel of the tablet: light along the top and left, shade below and right.
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 1, 323);
  cairo_line_to(cr, 1, 1);
  cairo_line_to(cr, 323, 1);
  cairo_set_source_rgba(cr, 1, 1, 0.96, 0.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 323, 0);
  cairo_line_to(cr, 323, 323);
  cairo_line_to(cr, 0, 323);
  cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.55);
  cairo_stroke(cr);
  // Incised border line.
  Groove(cr, [&] { cairo_rectangle(cr, 6.5, 6.5, 311, 311); }, 1.1);
  // The sunken field that carries the list, inside a raised moulding.
  const double fx = 48, fy = 24, fw = 224, fh = 264;
  SunkenField(cr, field, fx, fy, fw, fh, 5, true);
  // Carved bands along the top and bottom, rosettes in the corners.
  Guilloche(cr, 38, 286, 12.5, 3.6);
  Guilloche(cr, 38, 286, 306, 5.5);
  Rosette(cr, 22, 15, 8);
  Rosette(cr, 302, 15, 8);
  Rosette(cr, 22, 305, 10);
  Rosette(cr, 302, 305, 10);
  // Flutes in the side bands above and below each key.
  Flutes(cr, 22, 32, 128);
  Flutes(cr, 22, 204, 290);
  Flutes(cr, 296, 32, 128);
  Flutes(cr, 296, 204, 290);
  DrawKey(cr, kNpX, kKeyY, np);
  DrawKey(cr, kDpX, kKeyY, dp);
  cairo_surface_destroy(frame);
  cairo_surface_destroy(field);
}

// Copies one key rectangle of a panel rendering into a key sheet frame.
void CopyRect(Canvas& from, int fx, int fy, Canvas& to, int ty, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) to.Px(x, ty + y) = from.Px(fx + x, fy + y);
}

const Rgb kBehind = Rgb8(190, 182, 170);

}  // namespace

void DrawMenu() {
  Canvas plain(324, 324);
  DrawPanel(plain, KeyLook::kPlain, KeyLook::kPlain);
  Opaque(plain, "pbMenu", kBehind);

  Canvas lit(324, 324), pressed(324, 324);
  DrawPanel(lit, KeyLook::kLit, KeyLook::kLit);
  DrawPanel(pressed, KeyLook::kPressed, KeyLook::kPressed);
  const int xs[2] = {kNpX, kDpX};
  const char* names[2] = {"pbKeyNP", "pbKeyDP"};
  for (int i = 0; i < 2; ++i) {
    Canvas sheet(kKeyW, 2 * kKeyH);
    CopyRect(lit, xs[i], kKeyY, sheet, 0, kKeyW, kKeyH);
    CopyRect(pressed, xs[i], kKeyY, sheet, kKeyH, kKeyW, kKeyH);
    Opaque(sheet, names[i], kBehind);
  }
}

}  // namespace art::sp
