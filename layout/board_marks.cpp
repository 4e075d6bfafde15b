// SPDX-License-Identifier: GPL-3.0-or-later
// The marks are shapes given by a test of whether a point lies on them,
// smoothed by sampling each pixel 4 x 4 times and blending the ink over
// what is there by the part covered.
#include "layout/board_marks.h"

#include <algorithm>
#include <cmath>

#include "layout/layout.h"

namespace glomb {
namespace {

constexpr int kSub = 4;  // samples per pixel along each side

int Red(Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(Pixel p) { return static_cast<int>(p & 0xFF); }

Pixel Blend(Pixel under, Pixel ink, double a) {
  auto mix = [a](int u, int i) { return static_cast<int>(std::lround(u + (i - u) * a)); };
  return MakePixel(mix(Red(under), Red(ink)), mix(Green(under), Green(ink)), mix(Blue(under), Blue(ink)));
}

// Lays `ink` at `strength` over every pixel of `img` inside `box`, each by
// the part of it where on(x, y) holds (x, y in pixels of `img`, real).
template <typename On>
void Ink(Image& img, const Rect& box, Pixel ink, double strength, On on) {
  const Rect r = Intersection(box, Rect{0, 0, img.w, img.h});
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          if (on(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub)) ++hits;
      if (hits) img.At(x, y) = Blend(img.At(x, y), ink, strength * hits / (kSub * kSub));
    }
}

// Dark as the carving of the game-over picture, a little warm.
constexpr Pixel kCarving = MakePixel(34, 30, 26);
constexpr Pixel kNoWayInk = MakePixel(150, 18, 16);
constexpr double kCentre = kCell / 2.0;

void DrawCross(Image& cell, double arm, double half, Pixel ink, double strength) {
  Ink(cell, Rect{0, 0, kCell, kCell}, ink, strength, [=](double x, double y) {
    const double u = x - kCentre, v = y - kCentre;
    const double along1 = std::fabs(u + v) / std::sqrt(2.0), across1 = std::fabs(u - v) / std::sqrt(2.0);
    const double along2 = across1, across2 = along1;
    return (across1 < half && along1 < arm) || (across2 < half && along2 < arm);
  });
}

}  // namespace

void DrawRouteMark(Image& cell, RouteMark mark) {
  switch (mark) {
    case RouteMark::Step:
      Ink(cell, Rect{0, 0, kCell, kCell}, kCarving, 0.8, [](double x, double y) {
        return std::hypot(x - kCentre, y - kCentre) < 4.0;
      });
      break;
    case RouteMark::Goal:
      Ink(cell, Rect{0, 0, kCell, kCell}, kCarving, 0.8, [](double x, double y) {
        const double r = std::hypot(x - kCentre, y - kCentre);
        return r > 7.0 && r < 10.0;
      });
      break;
    case RouteMark::NoWay: DrawCross(cell, 8.5, 1.8, kNoWayInk, 0.9); break;
  }
}

void DrawRefusedFlash(Image& cell) {
  Ink(cell, Rect{1, 1, kCell - 2, kCell - 2}, MakePixel(220, 40, 30), 0.45, [](double, double) { return true; });
  DrawCross(cell, 10.5, 2.2, kNoWayInk, 1.0);
}

void DrawMarbleDisc(Image& into, Picture marble, int mx, int my, int cx, int cy, double r) {
  const Rect box{cx - static_cast<int>(r) - 2, cy - static_cast<int>(r) - 2, 2 * static_cast<int>(r) + 5,
                 2 * static_cast<int>(r) + 5};
  const Rect in = Intersection(Intersection(box, Rect{0, 0, into.w, into.h}), Rect{-mx, -my, marble.w, marble.h});
  // The marble by the part of each pixel inside the disc, then the rim.
  for (int y = in.y; y < in.y + in.h; ++y)
    for (int x = in.x; x < in.x + in.w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          if (std::hypot(x + (sx + 0.5) / kSub - cx, y + (sy + 0.5) / kSub - cy) < r) ++hits;
      if (hits) into.At(x, y) = Blend(into.At(x, y), marble.At(x + mx, y + my), static_cast<double>(hits) / (kSub * kSub));
    }
  Ink(into, box, kCarving, 1.0, [=](double x, double y) {
    const double d = std::hypot(x - cx, y - cy);
    return d > r - 1.5 && d < r;
  });
}

void DrawMarblePlaque(Image& into, Picture marble, int mx, int my, const Rect& at) {
  CopyRect(into, at.x, at.y, at.w, at.h, marble, at.x + mx, at.y + my);
  for (int x = at.x; x < at.x + at.w; ++x) into.At(x, at.y) = into.At(x, at.y + at.h - 1) = kCarving;
  for (int y = at.y; y < at.y + at.h; ++y) into.At(at.x, y) = into.At(at.x + at.w - 1, y) = kCarving;
}

}  // namespace glomb
