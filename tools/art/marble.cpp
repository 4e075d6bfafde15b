// SPDX-License-Identifier: GPL-3.0-or-later
// Marble pattern: domain-warped gradient noise gives the cloudy body, ridged
// noise along the warped field gives thin veins that branch and wander the
// way real veins do, and a faint grain keeps large areas from looking flat.
#include "tools/art/marble.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace art {
namespace {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Gradient noise in about -1..1.
double Noise(double x, double y, std::uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
  double dx = x - fx, dy = y - fy;
  auto grad = [&](std::int32_t cx, std::int32_t cy, double px, double py) {
    double a = (Hash(cx, cy, seed) & 0xFFFF) / 65536.0 * 6.283185307179586;
    return std::cos(a) * px + std::sin(a) * py;
  };
  double n00 = grad(ix, iy, dx, dy), n10 = grad(ix + 1, iy, dx - 1, dy);
  double n01 = grad(ix, iy + 1, dx, dy - 1), n11 = grad(ix + 1, iy + 1, dx - 1, dy - 1);
  double u = Fade(dx), v = Fade(dy);
  double a = n00 + u * (n10 - n00), b = n01 + u * (n11 - n01);
  return 1.41 * (a + v * (b - a));
}

double Fbm(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(x, y, seed + 101u * i);
    norm += amp;
    // Rotate a little between octaves so the lattice never shows.
    double nx = 1.6 * x + 1.2 * y, ny = -1.2 * x + 1.6 * y;
    x = nx + 3.1;
    y = ny + 7.7;
    amp *= 0.5;
  }
  return sum / norm;
}

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

Rgb MarbleAt(double x, double y, const MarbleStyle& s) {
  const std::uint32_t seed = s.seed * 7919u + 13u;
  // Veins run mostly one way through a slab: turn the plane and stretch it
  // along the flow before folding it.
  double ang = 0.45 + (seed % 7) * 0.25;
  double ca = std::cos(ang), sa = std::sin(ang);
  double px = (x * ca + y * sa) * s.scale / 150.0, py = (-x * sa + y * ca) * s.scale / 150.0 * 1.8;
  double wx = Fbm(px * 0.8 + 1.7, py * 0.8 + 9.2, seed, 4), wy = Fbm(px * 0.8 + 8.3, py * 0.8 + 2.8, seed + 1, 4);
  double qx = px + 1.5 * wx, qy = py + 1.5 * wy;
  // A vein is where a smooth field crosses zero: thin, even, branching rarely.
  auto line = [](double n, double width) { return std::exp(-(n * n) / (width * width)); };
  double n1 = Fbm(qx * 0.7, qy * 0.7, seed + 2, 3);
  double n2 = Fbm(qx * 1.6 + 11.0, qy * 1.6 - 4.0, seed + 3, 3);
  double n3 = Fbm(qx * 3.4 - 7.0, qy * 3.4 + 5.0, seed + 7, 4);
  // Secondary veins gather in some parts of the slab and fade in others.
  double where = Fbm(px * 0.5 + 20.0, py * 0.5, seed + 8, 2);
  double gather = Clamp01(0.5 + 2.2 * where);
  double v = line(n1, 0.018) + 0.35 * line(n1, 0.07) + gather * (0.55 * line(n2, 0.014) + 0.25 * line(n3, 0.012));
  double cloud = Fbm(px * 1.2 - 5.0, py * 0.9 + 3.0, seed + 4, 5);
  double grain = Noise(x * 0.9, y * 0.9, seed + 5) * 0.010 + Noise(x * 0.37, y * 0.37, seed + 6) * 0.012;

  double k = 1.0 + s.cloud * 0.09 * cloud + grain;
  double t = Clamp01(s.veins * v);
  Rgb c;
  c.r = Clamp01(s.base.r * k + (s.vein.r - s.base.r * k) * t);
  c.g = Clamp01(s.base.g * k + (s.vein.g - s.base.g * k) * t);
  c.b = Clamp01(s.base.b * k + (s.vein.b - s.base.b * k) * t);
  return c;
}

void FillMarble(cairo_t* cr, double x, double y, double w, double h, const MarbleStyle& style) {
  int iw = static_cast<int>(std::ceil(w)), ih = static_cast<int>(std::ceil(h));
  if (iw <= 0 || ih <= 0) return;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, iw, ih);
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  for (int j = 0; j < ih; ++j) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + j * stride);
    for (int i = 0; i < iw; ++i) {
      Rgb c = MarbleAt(x + i + 0.5, y + j + 0.5, style);
      row[i] = 0xFF000000u | (static_cast<std::uint32_t>(std::lround(c.r * 255)) << 16) |
               (static_cast<std::uint32_t>(std::lround(c.g * 255)) << 8) |
               static_cast<std::uint32_t>(std::lround(c.b * 255));
    }
  }
  cairo_surface_mark_dirty(img);
  cairo_save(cr);
  cairo_set_source_surface(cr, img, x, y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

void FillMarble(cairo_t* cr, double x, double y, double w, double h, Rgb base, Rgb vein, unsigned seed) {
  MarbleStyle s;
  s.base = base;
  s.vein = vein;
  s.seed = seed;
  FillMarble(cr, x, y, w, h, s);
}

}  // namespace art
