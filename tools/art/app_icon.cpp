// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon for desktops and docks: a glossy red ball on a
// raised tile of pale marble, drawn with vector paths and gradients only, so
// the same function makes every PNG size and the scalable SVG.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/art/common.h"

namespace art {
namespace {

constexpr const char* kAppId = "io.github.glomb.Glomb";
constexpr int kPngSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr double kSvgSize = 128;

void Stop(cairo_pattern_t* p, double at, Rgb c, double a = 1) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a);
}

// Fills the current path with `p` and releases it.
void FillWith(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Thin wandering veins over the tile, clipped to it by the caller.
void Veins(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, 0.52, 0.48, 0.45, 0.45);
  cairo_set_line_width(cr, 0.012);
  cairo_move_to(cr, 0.02, 0.30);
  cairo_curve_to(cr, 0.20, 0.26, 0.28, 0.12, 0.46, 0.10);
  cairo_curve_to(cr, 0.62, 0.08, 0.74, 0.02, 0.80, -0.02);
  cairo_stroke(cr);
  cairo_move_to(cr, 0.28, 0.15);
  cairo_curve_to(cr, 0.24, 0.07, 0.30, 0.03, 0.26, -0.02);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.009);
  cairo_move_to(cr, 0.60, 1.02);
  cairo_curve_to(cr, 0.70, 0.90, 0.82, 0.88, 0.88, 0.76);
  cairo_curve_to(cr, 0.93, 0.66, 0.98, 0.62, 1.02, 0.56);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 0.47, 0.43, 0.40, 0.30);
  cairo_set_line_width(cr, 0.007);
  cairo_move_to(cr, -0.02, 0.78);
  cairo_curve_to(cr, 0.08, 0.74, 0.12, 0.86, 0.24, 0.84);
  cairo_stroke(cr);
}

// Draws the icon into the unit square of `cr`'s user space. `pixels` is the
// size it will be seen at: below 24 the veins would only be noise.
void DrawIcon(cairo_t* cr, int pixels) {
  const double x0 = 0.05, y0 = 0.05, side = 0.90, radius = 0.17;

  // The tile's shadow, then the tile with light from the upper left.
  RoundRect(cr, x0 + 0.01, y0 + 0.025, side, side, radius);
  cairo_set_source_rgba(cr, 0.10, 0.09, 0.12, 0.35);
  cairo_fill(cr);
  RoundRect(cr, x0, y0, side, side, radius);
  cairo_pattern_t* stone = cairo_pattern_create_linear(x0, y0, x0 + side, y0 + side);
  Stop(stone, 0, Rgb8(246, 242, 234));
  Stop(stone, 0.55, Rgb8(226, 219, 206));
  Stop(stone, 1, Rgb8(190, 182, 170));
  FillWith(cr, stone);

  if (pixels >= 24) {
    cairo_save(cr);
    RoundRect(cr, x0, y0, side, side, radius);
    cairo_clip(cr);
    Veins(cr);
    cairo_restore(cr);
  }

  // Bevel: bright on the upper left edge, dark on the lower right.
  const double bevel = pixels < 24 ? 0.06 : 0.035;
  RoundRect(cr, x0 + bevel / 2, y0 + bevel / 2, side - bevel, side - bevel, radius - bevel / 2);
  cairo_pattern_t* edge = cairo_pattern_create_linear(x0, y0, x0 + side, y0 + side);
  Stop(edge, 0, Rgb8(255, 255, 255), 0.85);
  Stop(edge, 0.45, Rgb8(255, 255, 255), 0.0);
  Stop(edge, 0.55, Rgb8(60, 50, 40), 0.0);
  Stop(edge, 1, Rgb8(60, 50, 40), 0.55);
  cairo_set_source(cr, edge);
  cairo_set_line_width(cr, bevel);
  cairo_stroke(cr);
  cairo_pattern_destroy(edge);

  // The ball's soft shadow on the tile, down and to the right.
  const double cx = 0.49, cy = 0.48, r = 0.29;
  cairo_save(cr);
  cairo_translate(cr, cx + 0.05, cy + 0.08);
  cairo_scale(cr, 1.0, 0.85);
  cairo_arc(cr, 0, 0, r * 1.08, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* shadow = cairo_pattern_create_radial(cx + 0.05, cy + 0.08, 0, cx + 0.05, cy + 0.08, r * 1.08);
  Stop(shadow, 0, Rgb8(40, 30, 25), 0.55);
  Stop(shadow, 0.75, Rgb8(40, 30, 25), 0.30);
  Stop(shadow, 1, Rgb8(40, 30, 25), 0.0);
  FillWith(cr, shadow);

  // The body: a sphere lit from the upper left.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.10, cy - 0.11, 0.01, cx, cy, r);
  Stop(body, 0, Rgb8(255, 160, 150));
  Stop(body, 0.18, Rgb8(232, 48, 44));
  Stop(body, 0.60, Rgb8(168, 12, 18));
  Stop(body, 0.88, Rgb8(92, 5, 10));
  Stop(body, 1, Rgb8(52, 2, 6));
  FillWith(cr, body);

  // Light thrown back from the tile onto the lower right rim.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* rim = cairo_pattern_create_radial(cx - 0.06, cy - 0.07, r * 0.80, cx - 0.02, cy - 0.02, r * 1.02);
  Stop(rim, 0, Rgb8(255, 200, 180), 0.0);
  Stop(rim, 0.8, Rgb8(255, 200, 180), 0.0);
  Stop(rim, 1, Rgb8(255, 200, 180), 0.30);
  FillWith(cr, rim);

  // The glaze: a broad sheen and a sharp highlight.
  cairo_save(cr);
  cairo_translate(cr, cx - 0.09, cy - 0.13);
  cairo_rotate(cr, -M_PI / 5);
  cairo_scale(cr, 1.0, 0.62);
  cairo_arc(cr, 0, 0, 0.15, 0, 2 * M_PI);
  cairo_pattern_t* sheen = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.15);
  Stop(sheen, 0, Rgb8(255, 255, 255), 0.75);
  Stop(sheen, 0.5, Rgb8(255, 255, 255), 0.30);
  Stop(sheen, 1, Rgb8(255, 255, 255), 0.0);
  FillWith(cr, sheen);
  cairo_restore(cr);
  cairo_arc(cr, cx - 0.11, cy - 0.14, 0.035, 0, 2 * M_PI);
  cairo_pattern_t* spot = cairo_pattern_create_radial(cx - 0.11, cy - 0.14, 0, cx - 0.11, cy - 0.14, 0.035);
  Stop(spot, 0, Rgb8(255, 255, 255), 1.0);
  Stop(spot, 0.6, Rgb8(255, 255, 255), 0.8);
  Stop(spot, 1, Rgb8(255, 255, 255), 0.0);
  FillWith(cr, spot);
}

void Check(cairo_status_t status, const std::string& path) {
  if (status == CAIRO_STATUS_SUCCESS) return;
  std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
  std::exit(1);
}

}  // namespace

// Writes DIR/NxN/<id>.png for every size and DIR/scalable/<id>.svg.
void DrawAppIcons(const std::string& dir) {
  for (int size : kPngSizes) {
    const std::string sub = dir + "/" + std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::create_directories(sub);
    Canvas c(size, size);
    cairo_scale(c.cr, size, size);
    DrawIcon(c.cr, size);
    const std::string path = sub + "/" + kAppId + ".png";
    Check(cairo_surface_write_to_png(c.surface, path.c_str()), path);
  }
  const std::string sub = dir + "/scalable";
  std::filesystem::create_directories(sub);
  const std::string path = sub + "/" + kAppId + ".svg";
  cairo_surface_t* svg = cairo_svg_surface_create(path.c_str(), kSvgSize, kSvgSize);
  cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(svg);
  cairo_scale(cr, kSvgSize, kSvgSize);
  DrawIcon(cr, static_cast<int>(kSvgSize));
  cairo_destroy(cr);
  cairo_surface_finish(svg);
  Check(cairo_surface_status(svg), path);
  cairo_surface_destroy(svg);
}

}  // namespace art
