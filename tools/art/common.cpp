// SPDX-License-Identifier: GPL-3.0-or-later
// Canvas and writers of the asset tool.
#include "tools/art/common.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {
namespace {

// Prefix for every written path; SetOutDir replaces it.
std::string g_out = "assets";

// Un-premultiplies a Cairo pixel and composites it over `behind`.
void Composite(std::uint32_t p, Rgb behind, int& r, int& g, int& b) {
  double a = ((p >> 24) & 0xFF) / 255.0;
  double pr = ((p >> 16) & 0xFF) / 255.0, pg = ((p >> 8) & 0xFF) / 255.0, pb = (p & 0xFF) / 255.0;
  // Premultiplied: colour over background = src + (1 - a) * bg.
  r = static_cast<int>(std::lround(255.0 * (pr + (1 - a) * behind.r)));
  g = static_cast<int>(std::lround(255.0 * (pg + (1 - a) * behind.g)));
  b = static_cast<int>(std::lround(255.0 * (pb + (1 - a) * behind.b)));
  // Clamped to 0..255 before the values are packed into the output pixel.
  r = r < 0 ? 0 : r > 255 ? 255 : r;
  g = g < 0 ? 0 : g > 255 ? 255 : g;
  b = b < 0 ? 0 : b > 255 ? 255 : b;
}

// Only an exact key-colour match changes: its blue 0 becomes 1, so an opaque pixel is never read
// as transparent.
void NudgeOffKey(int r, int g, int& b) {
  if (r == kKeyR && g == kKeyG && b == kKeyB) b = 1;
}

// `pixel` supplies 0..255 channels for each position. The surface is flushed before its memory is
// written and marked dirty afterwards. A failed PNG write prints the path and exits with status 1.
void WriteRgb(int w, int h, const std::string& path, auto&& pixel) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(out);
  unsigned char* data = cairo_image_surface_get_data(out);
  int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r, g, b;
      pixel(x, y, r, g, b);
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      row[x] = 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
               static_cast<std::uint32_t>(b);
    }
  cairo_surface_mark_dirty(out);
  std::string full = g_out + "/" + path;
  if (cairo_surface_write_to_png(out, full.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s\n", full.c_str());
    std::exit(1);
  }
  cairo_surface_destroy(out);
}

}  // namespace

// A new ARGB32 surface starts fully transparent.
Canvas::Canvas(int width, int height)
    : w(width), h(height), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface)) {}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Flushing and marking dirty on every call lets Cairo drawing and direct pixel writes be
// interleaved; the reference stays valid while the surface lives.
std::uint32_t& Canvas::Px(int x, int y) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  cairo_surface_mark_dirty(surface);
  return reinterpret_cast<std::uint32_t*>(data + y * stride)[x];
}

void SaveOpaque(Canvas& c, const std::string& path, Rgb behind) {
  cairo_surface_flush(c.surface);
  WriteRgb(c.w, c.h, path, [&](int x, int y, int& r, int& g, int& b) {
    Composite(c.Px(x, y), behind, r, g, b);
    NudgeOffKey(r, g, b);
  });
}

void SaveKeyed(Canvas& c, const std::string& path, Rgb behind, double threshold) {
  cairo_surface_flush(c.surface);
  WriteRgb(c.w, c.h, path, [&](int x, int y, int& r, int& g, int& b) {
    std::uint32_t p = c.Px(x, y);
    // The threshold is compared against alpha alone, so it applies whatever the colour channels
    // hold.
    if (((p >> 24) & 0xFF) / 255.0 < threshold) {
      r = kKeyR; g = kKeyG; b = kKeyB;
      return;
    }
    Composite(p, behind, r, g, b);
    NudgeOffKey(r, g, b);
  });
}

// Opens a new sub-path so several rectangles can be added before a single fill. The arcs run
// clockwise in Cairo's y-down space, starting at the top-right corner.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

const std::string& OutDir() { return g_out; }
void SetOutDir(const std::string& dir) { g_out = dir; }

}  // namespace art
