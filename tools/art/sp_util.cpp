// SPDX-License-Identifier: GPL-3.0-or-later
// Marble surfaces and small helpers for the sprite pictures.
#include "tools/art/sp_util.h"

#include <cmath>
#include <cstdint>

namespace art::sp {
// Mixes each channel linearly with no clamping, so a t outside 0..1 extrapolates. For example, t =
// 0.25 between 0.2 and 0.6 gives 0.2 + 0.4 × 0.25 = 0.3.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

cairo_surface_t* MarbleSurface(int w, int h, const MarbleStyle& s) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Flush before touching the pixel data and mark it dirty afterwards, so Cairo neither holds
  // pending drawing over the data nor keeps stale copies of it.
  cairo_surface_flush(surf);
  unsigned char* data = cairo_image_surface_get_data(surf);
  int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // Each pixel samples the marble at its centre.
      Rgb c = MarbleAt(x + 0.5, y + 0.5, s);
      auto ch = [](double v) {
        // Rounds to 0..255 and clamps, so a channel of 1.02 (260) becomes 255 and a negative one
        // becomes 0.
        int i = static_cast<int>(std::lround(v * 255));
        return static_cast<std::uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
      };
      // Alpha is forced to 0xFF, which makes the surface opaque. Red goes in bits 16..23 of the
      // native-endian ARGB32 word.
      row[x] = 0xFF000000u | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
    }
  }
  cairo_surface_mark_dirty(surf);
  return surf;
}


}  // namespace art::sp

namespace art::sp {

void Groove(cairo_t* cr, const std::function<void()>& path, double width, double depth) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  // Lit lower-right wall.
  cairo_save(cr);
  // The lit copy is drawn first, shifted 0.8 down and right. The shadow stroke then covers all of
  // it except its lower-right fringe. `path` runs twice, so it must build the same path each time.
  cairo_translate(cr, 0.8, 0.8);
  cairo_new_path(cr);
  path();
  cairo_set_source_rgba(cr, 1, 1, 0.97, 0.55 * depth);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The groove's floor, in shadow.
  cairo_new_path(cr);
  path();
  cairo_set_source_rgba(cr, 0.18, 0.15, 0.12, 0.55 * depth);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Ridge(cairo_t* cr, const std::function<void()>& path, double width, double depth, bool sunk) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  double lit = sunk ? 0.0 : 1.0;
  // Two offset strokes: light from the upper left, shade towards the lower right.
  auto stroke = [&](double offset, bool light, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, offset, offset);
    cairo_new_path(cr);
    path();
    if (light)
      cairo_set_source_rgba(cr, 1, 1, 0.96, alpha);
    else
      cairo_set_source_rgba(cr, 0.15, 0.12, 0.1, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  // The strokes sit half a width to either side: for width 2 they fall at -1 and +1. With `sunk`
  // the light and shade swap sides, and both use alpha 0.55 × depth.
  stroke(-width * 0.5, lit > 0, (lit > 0 ? 0.6 : 0.55) * depth);
  stroke(width * 0.5, lit <= 0, (lit > 0 ? 0.5 : 0.55) * depth);
  cairo_restore(cr);
}

void PaintSurface(cairo_t* cr, cairo_surface_t* s, double alpha) {
  cairo_save(cr);
  // The surface is placed at the canvas origin, so it must cover the canvas coordinates that are
  // painted. The save and restore keep it from staying the source.
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void SunkenField(cairo_t* cr, cairo_surface_t* field, double fx, double fy, double fw, double fh, double mould,
                 bool outlined) {
  // The moulding is drawn before the field, so the field covers its middle. For the notice (mould
  // 4) it spans 24,8 to 288,316 with radius 7.
  RoundRect(cr, fx - mould, fy - mould, fw + 2 * mould, fh + 2 * mould, mould + 3);
  cairo_pattern_t* raised = cairo_pattern_create_linear(fx - mould, fy - mould, fx + fw + mould, fy + fh + mould);
  cairo_pattern_add_color_stop_rgba(raised, 0, 1, 1, 0.96, 0.45);
  cairo_pattern_add_color_stop_rgba(raised, 0.5, 1, 1, 0.96, 0.1);
  cairo_pattern_add_color_stop_rgba(raised, 1, 0.1, 0.08, 0.06, 0.3);
  cairo_set_source(cr, raised);
  cairo_fill(cr);
  cairo_pattern_destroy(raised);
  if (outlined) {
    RoundRect(cr, fx - mould + 0.5, fy - mould + 0.5, fw + 2 * mould - 1, fh + 2 * mould - 1, mould + 2.5);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.2, 0.16, 0.12, 0.45);
    cairo_stroke(cr);
  }
  RoundRect(cr, fx, fy, fw, fh, 5);
  cairo_save(cr);
  cairo_clip(cr);
  PaintSurface(cr, field);
  // The field lies lower than the moulding: its upper-left edge is in shade.
  RoundRect(cr, fx - 0.5, fy - 0.5, fw + 4, fh + 4, 5);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 0.2, 0.16, 0.12, 0.22);
  cairo_stroke(cr);
  // The restore drops the clip before the lip is drawn.
  cairo_restore(cr);
  // Inset by 0.5 so the 1-pixel line falls on pixel centres. It runs dark at the upper left and
  // light at the lower right.
  RoundRect(cr, fx + 0.5, fy + 0.5, fw - 1, fh - 1, 5);
  cairo_set_line_width(cr, 1);
  cairo_pattern_t* lip = cairo_pattern_create_linear(fx, fy, fx + fw, fy + fh);
  cairo_pattern_add_color_stop_rgba(lip, 0, 0.15, 0.12, 0.1, 0.55);
  cairo_pattern_add_color_stop_rgba(lip, 1, 1, 1, 0.97, 0.8);
  cairo_set_source(cr, lip);
  cairo_stroke(cr);
  cairo_pattern_destroy(lip);
}

MarbleStyle TabletFrameMarble(int seed) {
  MarbleStyle m;
  m.base = Rgb8(192, 184, 172);
  m.vein = Rgb8(128, 118, 106);
  m.seed = seed;
  m.scale = 1.1;
  m.veins = 0.6;
  return m;
}

MarbleStyle TabletFieldMarble(int seed) {
  MarbleStyle m;
  m.base = Rgb8(236, 231, 221);
  m.vein = Rgb8(204, 196, 184);
  m.seed = seed;
  m.veins = 0.25;
  m.cloud = 0.35;
  return m;
}

void TabletRim(cairo_t* cr, double w, double h) {
  cairo_set_line_width(cr, 2);
  // The lit top/left and shaded right/bottom are drawn first, then the dark outline at 0.5 covers
  // the outermost pixel row on every side.
  cairo_move_to(cr, 2, h - 1);
  cairo_line_to(cr, 2, 2);
  cairo_line_to(cr, w - 1, 2);
  cairo_set_source_rgba(cr, 1, 1, 0.96, 0.5);
  cairo_stroke(cr);
  cairo_move_to(cr, w - 2, 1);
  cairo_line_to(cr, w - 2, h - 2);
  cairo_line_to(cr, 1, h - 2);
  cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.55);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.08, 0.06, 0.05, 0.8);
  cairo_stroke(cr);
  // The groove sits 6.5 in on every side: for w = 312 it runs from 6.5 to 6.5 + 299 = 305.5, which
  // is w - 6.5.
  Groove(cr, [&] { cairo_rectangle(cr, 6.5, 6.5, w - 13, h - 13); }, 1.1);
}

}  // namespace art::sp
