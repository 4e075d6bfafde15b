// SPDX-License-Identifier: GPL-3.0-or-later
// The score column: a fluted shaft of white marble under an Ionic capital
// with an abacus, two volutes and an egg-and-dart echinus. Drawn as the left
// column; the right one is its mirror image.
#include <algorithm>
#include <cmath>

#include "tools/art/bg_parts.h"

namespace art::bg {
namespace {

constexpr int kW = 91, kH = 265;
constexpr double kCentre = 45;  // the shaft spans 22..68, pixel columns 22..67
constexpr double kRadius = 23;

MarbleStyle Statuary() {
  MarbleStyle s;
  s.base = Rgb8(238, 235, 228);
  s.vein = Rgb8(150, 150, 160);
  s.seed = 81;
  s.scale = 1.4;
  s.veins = 0.55;
  s.cloud = 0.6;
  return s;
}

Mask Shape(const std::function<void(cairo_t*)>& draw) { return MakeMask(kW, kH, draw); }

void Part(Image& img, const Mask& m, int bevel, double strength) {
  DropShadow(img, m, 0, 2, 3, 0.45);
  PaintMarble(img, m, Statuary());
  Bevel(img, m, bevel, strength);
}

}  // namespace

void DrawColumn(Image& img, Mask& cover) {
  img = Image(kW, kH, Rgb8(120, 120, 120));
  const MarbleStyle stone = Statuary();

  // The shaft: a lit cylinder with twelve concave flutes around it, six in view.
  Mask shaft = Shape([](cairo_t* cr) {
    cairo_rectangle(cr, kCentre - kRadius, 34, 2 * kRadius, kH);
    cairo_fill(cr);
  });
  const double lx = -0.55, lz = 0.83;  // light from the left and the front
  for (int y = 34; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (shaft.At(x, y) <= 0) continue;
      double u = std::clamp((x + 0.5 - kCentre) / kRadius, -0.999, 0.999);
      double a = std::asin(u);
      double t = (a + M_PI / 2) / (M_PI / 6);
      double f = t - std::floor(t);
      // Inside a flute the surface turns against the cylinder; the narrow
      // fillets between flutes stay on the round.
      double bend = 0.55 * std::sin(2 * M_PI * f);
      double fillet = std::exp(-std::pow(std::min(f, 1 - f) / 0.07, 2));
      double n = a + bend;
      double lambert = std::max(0.0, std::sin(n) * lx + std::cos(n) * lz);
      double spec = std::pow(std::max(0.0, std::sin(n) * -0.3 + std::cos(n) * 0.95), 30) * 0.25;
      Rgb c = MarbleAt(x + 0.5, y + 0.5, stone);
      double k = 0.45 + 0.62 * lambert + 0.10 * fillet * std::cos(a);
      img.At(x, y) = {std::min(1.0, c.r * k + spec), std::min(1.0, c.g * k + spec), std::min(1.0, c.b * k + spec)};
    }

  // The capital, from the bottom up.
  Mask neck = Shape([](cairo_t* cr) {
    cairo_rectangle(cr, kCentre - 24, 28, 48, 7);
    cairo_fill(cr);
  });
  Part(img, neck, 3, 1.2);
  Mask astragal = Shape([](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, kCentre - 25, 26.5, 2.5, M_PI / 2, 1.5 * M_PI);
    cairo_arc(cr, kCentre + 25, 26.5, 2.5, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
  });
  Part(img, astragal, 3, 1.8);
  Mask echinus = Shape([](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kCentre, 15);
    cairo_scale(cr, 31, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
  });
  Part(img, echinus, 5, 1.4);
  // Egg and dart along the echinus.
  for (int i = -3; i <= 3; ++i) {
    double ex = kCentre + i * 8.2;
    Mask egg = Shape([&](cairo_t* cr) {
      cairo_save(cr);
      cairo_translate(cr, ex, 17.5);
      cairo_scale(cr, 2.8, 3.6);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
    });
    egg = Mul(egg, echinus);
    Mask rim = Sub(Blur(egg, 2), egg);
    Paint(img, Mul(rim, echinus), Rgb8(80, 78, 76), 0.55);
    Bevel(img, egg, 3, 1.6);
  }
  Mask band = Shape([](cairo_t* cr) {
    cairo_rectangle(cr, 8, 7, kW - 17, 8);
    cairo_fill(cr);
  });
  Part(img, band, 4, 1.3);
  for (double vx : {10.0, 80.0}) {
    Mask volute = Shape([&](cairo_t* cr) {
      cairo_arc(cr, vx, 15.5, 8.5, 0, 2 * M_PI);
      cairo_fill(cr);
    });
    Part(img, volute, 6, 1.2);
    // The spiral, cut into the face of the volute.
    bool left = vx < kCentre;
    Mask spiral = Shape([&](cairo_t* cr) {
      cairo_set_line_width(cr, 1.2);
      for (int i = 0; i <= 80; ++i) {
        double t = i / 80.0;
        double a = -M_PI / 2 + (left ? -1 : 1) * t * 4 * M_PI;
        double r = 7.2 - 5.4 * t;
        double px = vx + r * std::cos(a), py = 15.5 + r * std::sin(a);
        if (i == 0)
          cairo_move_to(cr, px, py);
        else
          cairo_line_to(cr, px, py);
      }
      cairo_stroke(cr);
    });
    Paint(img, Mul(Shift(spiral, 1, 1), volute), {1, 1, 1}, 0.5);
    Paint(img, Mul(spiral, volute), Rgb8(70, 68, 66), 0.75);
    Mask eye = Shape([&](cairo_t* cr) {
      cairo_arc(cr, vx, 15.5, 1.4, 0, 2 * M_PI);
      cairo_fill(cr);
    });
    Bevel(img, Max(eye, Mask(kW, kH)), 2, 1.5);
    Paint(img, eye, Rgb8(200, 196, 188), 0.6);
  }
  Mask abacus = Shape([](cairo_t* cr) {
    cairo_rectangle(cr, 2, 1, kW - 4, 6);
    cairo_fill(cr);
  });
  Part(img, abacus, 3, 1.5);

  cover = Max(Max(Max(shaft, neck), Max(astragal, echinus)), Max(band, abacus));
  for (double vx : {10.0, 80.0})
    cover = Max(cover, Shape([&](cairo_t* cr) {
                  cairo_arc(cr, vx, 15.5, 8.5, 0, 2 * M_PI);
                  cairo_fill(cr);
                }));
  // Nothing above the abacus.
  for (int x = 0; x < kW; ++x) cover.Ref(x, 0) = 0;
}

}  // namespace art::bg
