// SPDX-License-Identifier: GPL-3.0-or-later
// The seven ball strips: a glossy sphere lit from the upper left, the four
// appearance frames that fill in like phases of the moon from the side of
// each colour, and the smaller ball for previews and the pulsing selection.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/art/common.h"
#include "tools/art/sp_util.h"

namespace art::sp {
namespace {

constexpr Rgb kTile{196 / 255.0, 190 / 255.0, 180 / 255.0};  // board tile colour behind a ball

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double ToSrgb(double c) {
  c = c < 0 ? 0 : c > 1 ? 1 : c;
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// A small sign inlaid under the glaze of each colour, so that colours that
// come close for colour-blind eyes still differ in shape.
enum class Mark { kNone, kRing, kStar, kTriangle, kCross, kDot, kDiamond };

struct BallColour {
  Rgb body;       // sRGB body colour seen at the middle of the ball
  double dx, dy;  // the side the appearance frames fill in from
  Mark mark;
};

// Whether a point of the mark's own plane (units: the mark's radius, y down)
// lies on the mark.
bool OnMark(Mark m, double s, double t) {
  double r = std::sqrt(s * s + t * t);
  switch (m) {
    case Mark::kNone: return false;
    case Mark::kRing: return r > 0.55 && r < 1.0;
    case Mark::kDot: return r < 0.78;
    case Mark::kDiamond: return std::fabs(s) + std::fabs(t) < 0.95;
    case Mark::kCross: return (std::fabs(s) < 0.26 && std::fabs(t) < 0.95) || (std::fabs(t) < 0.26 && std::fabs(s) < 0.95);
    case Mark::kTriangle: return t < 0.62 && t > -0.95 + 1.75 * std::fabs(s) - 0.0 && std::fabs(s) < 1.0;
    case Mark::kStar: {  // five points, one upwards
      bool in = false;
      for (int i = 0, j = 9; i < 10; j = i++) {
        auto vx = [](int k) { return (k % 2 ? 0.45 : 1.08) * std::sin(k * M_PI / 5); };
        auto vy = [](int k) { return -(k % 2 ? 0.45 : 1.08) * std::cos(k * M_PI / 5) + 0.08; };
        if ((vy(i) > t) != (vy(j) > t) && s < (vx(j) - vx(i)) * (t - vy(i)) / (vy(j) - vy(i)) + vx(i)) in = !in;
      }
      return in;
    }
  }
  return false;
}

// Hues are spread in lightness as well as in hue, so that the balls stay
// apart for players who confuse red and green (see tools/art/README.md).
const BallColour kBalls[7] = {
    {Rgb8(136, 218, 250), 0, -1, Mark::kRing},                  // 1 light blue, from the top
    {Rgb8(250, 230, 36), 0.7071, -0.7071, Mark::kStar},         // 2 yellow, upper right
    {Rgb8(36, 174, 108), -0.7071, -0.7071, Mark::kTriangle},    // 3 green, upper left
    {Rgb8(60, 30, 180), 0, 1, Mark::kCross},                    // 4 blue-violet, bottom
    {Rgb8(184, 18, 22), -1, 0, Mark::kDot},                     // 5 red, left
    {Rgb8(28, 27, 32), 0.7071, 0.7071, Mark::kNone},            // 6 black, lower right
    {Rgb8(192, 96, 240), 1, 0, Mark::kDiamond},                 // 7 purple, right
};

// Colour of the sphere at a point given by its unit normal, in linear light.
void Shade(const BallColour& bc, double nx, double ny, double nz, double& r, double& g, double& b) {
  const Rgb& body = bc.body;
  const double lx = -0.48, ly = -0.58, lz = 0.66;  // light from the upper left, in front
  double diff = nx * lx + ny * ly + nz * lz;
  diff = diff < 0 ? 0 : diff;
  double br = ToLinear(body.r), bg = ToLinear(body.g), bb = ToLinear(body.b);
  double lum = 0.2126 * br + 0.7152 * bg + 0.0722 * bb;
  // The mark, seen from a point a little below and right of the middle.
  const double mx = 0.20, my = 0.24, mz = std::sqrt(1 - mx * mx - my * my);
  double along = nx * mx + ny * my + nz * mz;
  if (bc.mark != Mark::kNone && along > 0.5) {
    // Project onto the plane facing the mark's direction (ex to the right, ey down).
    double exx = mz, exz = -mx;
    double eyx = -mx * my, eyy = 1 - my * my, eyz = -mz * my;
    double eyl = std::sqrt(eyx * eyx + eyy * eyy + eyz * eyz);
    const double size = 0.30;
    double sx = (nx * exx + nz * exz) / std::sqrt(exx * exx + exz * exz) / size;
    double sy = (nx * eyx + ny * eyy + nz * eyz) / eyl / size;
    if (OnMark(bc.mark, sx, sy)) {
      double t = lum > 0.5 ? 0.0 : 0.30;  // light colours get a darker sign
      if (lum > 0.5) {
        br *= 0.72, bg *= 0.68, bb *= 0.62;
      } else {
        br += (1 - br) * t, bg += (1 - bg) * t, bb += (1 - bb) * t;
      }
    }
  }
  double k = 0.22 + 0.95 * diff;
  r = br * k, g = bg * k, b = bb * k;
  // Light thrown back from the board onto the lower right edge: the light rim.
  double rim = std::pow(1 - nz, 2.2) * std::fmax(0.0, 0.55 * nx + 0.7 * ny + 0.2);
  double tr = ToLinear(kTile.r), tg = ToLinear(kTile.g), tb = ToLinear(kTile.b);
  double rimK = 0.55;
  r += rim * rimK * (0.5 * tr + 0.5 * br);
  g += rim * rimK * (0.5 * tg + 0.5 * bg);
  b += rim * rimK * (0.5 * tb + 0.5 * bb);
  // Gloss: a sharp highlight and a broad sheen, stronger on dark colours so
  // that black still reads as a shiny ball.
  double hx = lx, hy = ly, hz = lz + 1;
  double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  double nh = (nx * hx + ny * hy + nz * hz) / hl;
  nh = nh < 0 ? 0 : nh;
  double spec = std::pow(nh, 70) * 1.1 + std::pow(nh, 16) * (0.05 + 0.08 * (1 - lum));
  r += spec, g += spec, b += spec;
}

// Appearance frames: the part of the disc a phase of the moon would show.
// t = 1 shows nothing, 0 the half towards (dx, dy), -1 the whole ball.
bool InPhase(double ux, double uy, double dx, double dy, double t) {
  double a = ux * dx + uy * dy;      // towards the side the ball fills in from
  double p = -ux * dy + uy * dx;     // across
  double q = 1 - p * p;
  if (q < 0) return false;
  return a >= t * std::sqrt(q);
}

void DrawBallFrame(Canvas& c, int frame, const BallColour& bc) {
  const double cx = 17.5, cy = 17.5 + 36.0 * frame;
  const double rad = frame == 5 ? 14.5 : 16.5;
  const double phase[6] = {-2, 0.84, 0.45, 0.0, -0.62, -2};
  const int ss = 6;  // supersampling per axis
  for (int py = 36 * frame; py < 36 * frame + 36; ++py)
    for (int px = 0; px < 36; ++px) {
      double ar = 0, ag = 0, ab = 0, cov = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          double x = px + (sx + 0.5) / ss, y = py + (sy + 0.5) / ss;
          double ux = (x - cx) / rad, uy = (y - cy) / rad;
          double d2 = ux * ux + uy * uy;
          if (d2 >= 1) continue;
          if (phase[frame] > -1.5 && !InPhase(ux, uy, bc.dx, bc.dy, phase[frame])) continue;
          double r, g, b;
          Shade(bc, ux, uy, std::sqrt(1 - d2), r, g, b);
          ar += ToSrgb(r), ag += ToSrgb(g), ab += ToSrgb(b);
          cov += 1;
        }
      double n = ss * ss;
      double a = cov / n;
      auto ch = [](double v) {
        long i = std::lround(v * 255);
        return static_cast<std::uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
      };
      // Premultiplied, as Cairo keeps it.
      c.Px(px, py) = (ch(a) << 24) | (ch(ar / n) << 16) | (ch(ag / n) << 8) | ch(ab / n);
    }
}

}  // namespace

void DrawBalls() {
  for (int i = 0; i < 7; ++i) {
    Canvas c(36, 216);
    for (int f = 0; f < 6; ++f) DrawBallFrame(c, f, kBalls[i]);
    SaveKeyed(c, "pbShar" + std::to_string(i + 1) + ".png", kTile, 0.5);
  }
}

}  // namespace art::sp
