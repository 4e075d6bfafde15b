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

const MarbleStyle kFrameMarble{Rgb8(188, 180, 168), Rgb8(112, 102, 92), 60, 5.0, 0.9, 11};
const MarbleStyle kFieldMarble{Rgb8(234, 229, 218), Rgb8(196, 188, 176), 90, 2.2, 2.3, 12};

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

void DrawPanel(Canvas& c, KeyLook np, KeyLook dp) {
  cairo_t* cr = c.cr;
  cairo_surface_t* frame = MarbleSurface(324, 324, kFrameMarble);
  cairo_surface_t* field = MarbleSurface(324, 324, kFieldMarble);
  PaintSurface(cr, frame);
  // Outer bevel of the tablet.
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, 322, 322);
  cairo_set_source_rgba(cr, 1, 1, 0.96, 0.45);
  cairo_stroke(cr);
  cairo_move_to(cr, 323, 0);
  cairo_line_to(cr, 323, 323);
  cairo_line_to(cr, 0, 323);
  cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.5);
  cairo_stroke(cr);
  // Incised border line.
  Groove(cr, [&] { cairo_rectangle(cr, 7.5, 7.5, 309, 309); }, 1.2);
  // The raised field that carries the list.
  RoundRect(cr, 46, 24, 228, 260, 6);
  cairo_save(cr);
  cairo_clip(cr);
  PaintSurface(cr, field);
  cairo_restore(cr);
  RoundRect(cr, 46.5, 24.5, 227, 259, 6);
  cairo_set_line_width(cr, 1.5);
  cairo_pattern_t* edge = cairo_pattern_create_linear(46, 24, 274, 284);
  cairo_pattern_add_color_stop_rgba(edge, 0, 1, 1, 0.97, 0.8);
  cairo_pattern_add_color_stop_rgba(edge, 1, 0.2, 0.16, 0.12, 0.6);
  cairo_set_source(cr, edge);
  cairo_stroke(cr);
  cairo_pattern_destroy(edge);
  Groove(cr, [&] { RoundRect(cr, 42.5, 20.5, 235, 267, 8); }, 1.0);
  // Corner rosettes of the frame.
  const double cx[2] = {24, 300}, cy[2] = {16, 304};
  for (double ox : cx)
    for (double oy : cy) {
      Groove(cr, [&] { cairo_arc(cr, ox, oy, 6, 0, 2 * M_PI); }, 1.0);
      for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        Groove(cr, [&] {
          cairo_move_to(cr, ox + 2 * std::cos(a), oy + 2 * std::sin(a));
          cairo_line_to(cr, ox + 5 * std::cos(a), oy + 5 * std::sin(a));
        }, 0.9, 0.8);
      }
    }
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
