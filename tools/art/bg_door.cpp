// SPDX-License-Identifier: GPL-3.0-or-later
// The exit key: a wooden double door in a stone arch. Its sixteen frames
// open the leaves on a starry night, let the arrow cursor fly off into the
// sky, close the leaves and fade the arrow back in.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/bg_parts.h"

namespace art::bg {
namespace {

constexpr int kS = kDoorSize;

// Opening of the leaves (radians) and the arrow of each frame: scale 0 for
// none, position of its tip, opacity.
struct DoorFrame {
  double angle;
  double scale, tipX, tipY, alpha;
};
constexpr double kDeg = M_PI / 180;
const DoorFrame kFrames[16] = {
    {0, 0, 0, 0, 0},           {0, 1, 19, 12, 1},         {35 * kDeg, 1, 19, 12, 1},
    {65 * kDeg, 1, 19, 12, 1}, {80 * kDeg, 1, 19, 12, 1}, {80 * kDeg, 0.62, 18, 13, 1},
    {80 * kDeg, 0.4, 17.5, 14, 1}, {80 * kDeg, 0.22, 17.5, 15, 0.9}, {62 * kDeg, 0, 17.5, 15.5, 0},
    {46 * kDeg, 0, 0, 0, 0},   {27 * kDeg, 0, 0, 0, 0},   {0, 0, 0, 0, 0},
    {0, 1, 19, 12, 0.25},      {0, 1, 19, 12, 0.5},       {0, 1, 19, 12, 0.75},
    {0, 1, 19, 12, 1}};

struct Pt {
  double x, y;
};

// Outline of the left leaf, closed, in frame coordinates.
std::vector<Pt> LeftLeafOutline() {
  std::vector<Pt> p;
  p.push_back({18, 35});
  p.push_back({5, 35});
  p.push_back({5, 19});
  for (int i = 0; i <= 12; ++i) {
    double a = M_PI + i * (M_PI / 2) / 12;
    p.push_back({18 + 13 * std::cos(a), 19 + 13 * std::sin(a)});
  }
  return p;
}

// Swings a point of a leaf about its hinge: the leaf narrows and its free
// edge grows a little as it comes toward the viewer.
Pt Swing(Pt p, bool left, double angle) {
  double hinge = left ? 5 : 31;
  double d = std::fabs(p.x - hinge);
  double x = hinge + (left ? 1 : -1) * d * std::cos(angle);
  double y = p.y + (p.y - 21) * (d / 13) * 0.14 * std::sin(angle);
  return {x, y};
}

Pt Mirror(Pt p) { return {36 - p.x, p.y}; }

Mask PolyMask(const std::vector<Pt>& pts, bool left, double angle) {
  return MakeMask(kS, kS, [&](cairo_t* cr) {
    for (size_t i = 0; i < pts.size(); ++i) {
      Pt q = Swing(left ? pts[i] : Mirror(pts[i]), left, angle);
      if (i == 0)
        cairo_move_to(cr, q.x, q.y);
      else
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  });
}

std::vector<Pt> RectPts(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

void Sky(Image& img, const Mask& opening) {
  for (int y = 0; y < kS; ++y)
    for (int x = 0; x < kS; ++x) {
      double t = opening.At(x, y);
      if (t <= 0) continue;
      double k = std::clamp((y - 6) / 29.0, 0.0, 1.0);
      Rgb c = Mix(Rgb8(6, 9, 32), Rgb8(36, 48, 104), k * k);
      img.At(x, y) = Mix(img.At(x, y), c, t);
    }
  struct Star {
    int x, y;
    double b;
  };
  const Star stars[] = {{9, 14, 0.9},  {14, 9, 0.6},  {22, 10, 1.0}, {27, 16, 0.7}, {12, 21, 0.5}, {24, 23, 0.8},
                        {8, 28, 0.6},  {17, 26, 0.45}, {28, 29, 0.5}, {20, 17, 0.55}, {11, 32, 0.4}, {26, 33, 0.35},
                        {15, 16, 0.35}, {29, 22, 0.4}, {7, 20, 0.4},  {19, 31, 0.5}};
  for (const Star& s : stars) {
    double t = opening.At(s.x, s.y);
    img.At(s.x, s.y) = Mix(img.At(s.x, s.y), Rgb8(255, 250, 226), s.b * t);
  }
  // Two brighter stars with a small glint.
  for (const Star& s : {Star{22, 10, 1.0}, Star{9, 14, 0.9}}) {
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      int x = s.x + dx, y = s.y + dy;
      img.At(x, y) = Mix(img.At(x, y), Rgb8(190, 200, 255), 0.45 * opening.At(x, y));
    }
  }
}

void Leaf(Image& img, const Mask& opening, bool left, double angle) {
  std::vector<Pt> outline = LeftLeafOutline();
  // Closed, a leaf fills its half of the opening exactly; swung open it may
  // reach a little past the arch as it comes toward the viewer.
  Mask leaf = angle > 0 ? PolyMask(outline, left, angle) : Mul(PolyMask(outline, left, 0), opening);
  // A wooden leaf with a little grain, turning darker as it turns away.
  for (int y = 0; y < kS; ++y)
    for (int x = 0; x < kS; ++x) {
      double t = leaf.At(x, y);
      if (t <= 0) continue;
      double grain = 0.06 * std::sin(x * 2.3 + std::sin(y * 0.45 + x) * 1.5) + 0.04 * std::sin(y * 0.9 + x * 5.1);
      Rgb wood = Scale(Rgb8(118, 68, 38), 1 + grain - (left ? 0.0 : 0.08) - 0.35 * std::sin(angle));
      img.At(x, y) = Mix(img.At(x, y), wood, t);
    }
  Bevel(img, leaf, 2, 1.3);
  // Two raised panels on each leaf.
  for (auto [y0, y1] : {std::pair{13.0, 22.0}, {24.5, 32.5}}) {
    Mask panel = Mul(PolyMask(RectPts(8, y0, 15.5, y1), left, angle), leaf);
    Bevel(img, panel, 2, 1.5);
  }
  // The meeting edge of the leaves.
  Mask edge = Mul(PolyMask(RectPts(17.3, 5, 18, 35), left, angle), leaf);
  Paint(img, edge, Rgb8(30, 16, 8), 0.8);
  // A brass knob on each leaf, and on the right leaf the keyhole plate.
  Mask knob = MakeMask(kS, kS, [&](cairo_t* cr) {
    Pt c = Swing(left ? Pt{15.5, 23} : Mirror(Pt{15.5, 23}), left, angle);
    cairo_arc(cr, c.x, c.y, 1.1, 0, 2 * M_PI);
    cairo_fill(cr);
  });
  Paint(img, Mul(knob, leaf), Rgb8(230, 188, 90));
  if (!left) {
    Pt c = Swing(Pt{19.9, 27}, false, angle);
    Mask plate = MakeMask(kS, kS, [&](cairo_t* cr) {
      cairo_rectangle(cr, c.x - 1.3, c.y - 2.2, 2.6 * std::cos(angle) + 0.01, 4.6);
      cairo_fill(cr);
    });
    Paint(img, Mul(plate, leaf), Rgb8(214, 172, 78));
    if (angle < 0.1) {
      // The keyhole, centred between the two leaves.
      img.At(18, 26) = Rgb8(12, 8, 4);
      img.At(18, 27) = Mix(Rgb8(12, 8, 4), Rgb8(214, 172, 78), 0.3);
      img.At(19, 26) = Rgb8(12, 8, 4);
      img.At(19, 27) = Rgb8(20, 12, 6);
      img.At(19, 28) = Rgb8(20, 12, 6);
    }
  }
}

// Draws the arrow cursor into the frame: scale 1 copies its pixels exactly.
void Arrow(Image& img, double scale, double tipX, double tipY, double alpha) {
  cairo_surface_t* cur = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_surface_flush(cur);
  unsigned char* data = cairo_image_surface_get_data(cur);
  int stride = cairo_image_surface_get_stride(cur);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int p = CursorPixel(x, y);
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      row[x] = p == 0 ? 0u : p == 1 ? 0xFF000000u : 0xFFFFFFFFu;
    }
  cairo_surface_mark_dirty(cur);
  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kS, kS);
  cairo_t* cr = cairo_create(layer);
  cairo_translate(cr, tipX, tipY);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, cur, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), scale == 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, alpha);
  cairo_destroy(cr);
  cairo_surface_flush(layer);
  unsigned char* ld = cairo_image_surface_get_data(layer);
  int ls = cairo_image_surface_get_stride(layer);
  for (int y = 0; y < kS; ++y)
    for (int x = 0; x < kS; ++x) {
      std::uint32_t p = reinterpret_cast<std::uint32_t*>(ld + y * ls)[x];
      double a = (p >> 24) / 255.0;
      if (a <= 0) continue;
      Rgb c{((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a};
      img.At(x, y) = Mix(img.At(x, y), c, a);
    }
  cairo_surface_destroy(layer);
  cairo_surface_destroy(cur);
}

}  // namespace

void DrawDoor(Image& form, int frame) {
  const DoorFrame& f = kFrames[frame];
  Image img = form.Crop(kDoorX, kDoorY, kS, kS);
  Mask opening = MakeMask(kS, kS, [&](cairo_t* cr) {
    cairo_move_to(cr, 5, 35);
    cairo_line_to(cr, 5, 19);
    cairo_arc(cr, 18, 19, 13, M_PI, 2 * M_PI);
    cairo_line_to(cr, 31, 35);
    cairo_close_path(cr);
    cairo_fill(cr);
  });
  if (f.angle > 0) Sky(img, opening);
  Leaf(img, opening, true, f.angle);
  Leaf(img, opening, false, f.angle);
  if (f.scale > 0 && f.alpha > 0) Arrow(img, f.scale, f.tipX, f.tipY, f.alpha);
  if (frame == 8) {
    // All that is left of the arrow: a faint glint far off in the sky.
    int x = static_cast<int>(f.tipX), y = static_cast<int>(f.tipY);
    img.At(x, y) = Mix(img.At(x, y), {1, 1, 1}, 0.8);
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      img.At(x + dx, y + dy) = Mix(img.At(x + dx, y + dy), {1, 1, 1}, 0.3);
  }
  for (int y = 0; y < kS; ++y)
    for (int x = 0; x < kS; ++x) form.At(kDoorX + x, kDoorY + y) = img.At(x, y);
}

}  // namespace art::bg
