// SPDX-License-Identifier: GPL-3.0-or-later
// Working pictures and stone effects of the background half.
#include "tools/art/bg_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art::bg {

// The rectangle must lie inside the source image, because Image::At does no bounds check; the
// result is a new cw x ch image whose pixel (0, 0) is the source pixel (x, y).
Image Image::Crop(int x, int y, int cw, int ch) const {
  Image out(cw, ch);
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) out.At(i, j) = At(x + i, y + j);
  return out;
}

Mask MakeMask(int w, int h, const std::function<void(cairo_t*)>& draw, double ox, double oy) {
  // An A8 surface holds only alpha, so whatever `draw` fills or strokes becomes coverage and the
  // source colour is irrelevant.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(s);
  // Translating by -ox, -oy lets callers draw in window coordinates; with ox = 161, window x 161
  // lands on mask column 0.
  cairo_translate(cr, -ox, -oy);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  draw(cr);
  cairo_destroy(cr);
  // Flushing is required before reading the pixel data directly.
  cairo_surface_flush(s);
  Mask m(w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.Ref(x, y) = data[y * stride + x] / 255.f;
  cairo_surface_destroy(s);
  return m;
}

namespace {
// Running-sum box filter of width 2r+1 along every row (horizontal) or column; indexes past either
// end are clamped, so the edge value repeats. With r = 1 the first output is (v[0] + v[0] + v[1])
// / 3.
void BoxPass(std::vector<float>& v, int w, int h, int r, bool horizontal) {
  std::vector<float> out(v.size());
  int n = horizontal ? w : h, lines = horizontal ? h : w;
  for (int l = 0; l < lines; ++l) {
    auto idx = [&](int i) {
      i = std::clamp(i, 0, n - 1);
      return horizontal ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l;
    };
    double sum = 0;
    for (int i = -r; i <= r; ++i) sum += v[idx(i)];
    for (int i = 0; i < n; ++i) {
      out[idx(i)] = static_cast<float>(sum / (2 * r + 1));
      // Slides the window one step by adding the sample that enters at i+r+1 and removing the one
      // that leaves at i-r, so each line costs O(n) whatever r is.
      sum += v[idx(i + r + 1)] - v[idx(i - r)];
    }
  }
  v.swap(out);
}
}  // namespace

Mask Blur(const Mask& m, int radius) {
  Mask out = m;
  if (radius <= 0) return out;
  // Three box passes in each direction approximate a Gaussian; the radius is halved per pass, so
  // radius 5 gives r = 2 (width 5), and radius 1 still gives r = 1.
  int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(out.a, out.w, out.h, r, true);
    BoxPass(out.a, out.w, out.h, r, false);
  }
  return out;
}

Mask Shift(const Mask& m, int dx, int dy) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) out.Ref(x, y) = m.At(x - dx, y - dy);
  return out;
}

// The combiners walk a's storage index by index, so both masks must have the same size.
Mask Mul(const Mask& a, const Mask& b) {
  Mask out(a.w, a.h);
  for (size_t i = 0; i < a.a.size(); ++i) out.a[i] = a.a[i] * b.a[i];
  return out;
}
Mask Sub(const Mask& a, const Mask& b) {
  Mask out(a.w, a.h);
  for (size_t i = 0; i < a.a.size(); ++i) out.a[i] = a.a[i] * (1.f - b.a[i]);
  return out;
}
Mask Max(const Mask& a, const Mask& b) {
  Mask out(a.w, a.h);
  for (size_t i = 0; i < a.a.size(); ++i) out.a[i] = std::max(a.a[i], b.a[i]);
  return out;
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

void Paint(Image& img, const Mask& m, Rgb c, double opacity) {
  for (size_t i = 0; i < img.px.size(); ++i) {
    double t = m.a[i] * opacity;
    // The mask and image share one row-major layout, so index i is the same pixel in both; zero
    // coverage leaves the pixel untouched.
    if (t > 0) img.px[i] = Mix(img.px[i], c, t);
  }
}

void PaintMarble(Image& img, const Mask& m, const MarbleStyle& s, double ox, double oy) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      double t = m.At(x, y);
      if (t <= 0) continue;
      // Adding 0.5 samples marble at pixel centres, and (ox, oy) puts the pattern in window
      // coordinates, so neighbouring pieces cut from one slab line up.
      img.At(x, y) = Mix(img.At(x, y), MarbleAt(x + ox + 0.5, y + oy + 0.5, s), t);
    }
}

void Bevel(Image& img, const Mask& shape, int radius, double strength, bool raised) {
  // The blurred shape acts as a height field that rises across the rounded edge.
  Mask height = Blur(shape, radius);
  const double l = 1.0 / std::sqrt(2.0);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      double cover = shape.At(x, y);
      if (cover <= 0) continue;
      // Central differences; at shape edges the neighbours outside the mask read as 0.
      double gx = (height.At(x + 1, y) - height.At(x - 1, y)) * 0.5;
      double gy = (height.At(x, y + 1) - height.At(x, y - 1)) * 0.5;
      // Projects the slope onto the diagonal light direction and multiplies by radius to undo the
      // shallower slope of a wider blur. With gx = gy = 0.05, radius 5 and strength 1.5 the shade
      // is about 0.53.
      double shade = (gx * l + gy * l) * radius * strength * (raised ? 1 : -1);
      shade = std::clamp(shade, -0.85, 0.85) * cover;
      Rgb& c = img.At(x, y);
      // Positive shade lightens toward a warm white; negative shade darkens, at most to 15% after
      // the clamp above.
      if (shade > 0)
        c = Mix(c, {1, 0.98, 0.94}, shade);
      else
        c = Scale(c, 1 + shade);
    }
}

void DropShadow(Image& img, const Mask& shape, int dx, int dy, int blur, double opacity) {
  Mask sh = Blur(Shift(shape, dx, dy), blur);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // The factor (1 - shape) keeps the shadow only where the shape does not already cover, so
      // the shape itself is not darkened.
      double t = sh.At(x, y) * (1 - shape.At(x, y)) * opacity;
      if (t > 0) img.At(x, y) = Scale(img.At(x, y), 1 - t);
    }
}

Rgb Average(const Image& img, int x, int y, int w, int h) {
  double r = 0, g = 0, b = 0;
  // No bounds check: the rectangle must lie inside the image.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      r += img.At(i, j).r;
      g += img.At(i, j).g;
      b += img.At(i, j).b;
    }
  double n = static_cast<double>(w) * h;
  return {r / n, g / n, b / n};
}

namespace {
// Builds a premultiplied ARGB32 pixel as Cairo stores it: with a = 0.5 and red 1.0, alpha becomes
// 128 and red lround(127.5) = 128.
std::uint32_t Pack(Rgb c, double a) {
  auto ch = [&](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255.0));
  };
  return (static_cast<std::uint32_t>(std::lround(a * 255.0)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}
}  // namespace

void SaveImageOpaque(const Image& img, const char* name) {
  Canvas c(img.w, img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) c.Px(x, y) = Pack(img.At(x, y), 1.0);
  SaveOpaque(c, std::string(name) + ".png", {0, 0, 0});
}

void SaveImageKeyed(const Image& img, const Mask& coverage, const char* name, Rgb behind) {
  Canvas c(img.w, img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) c.Px(x, y) = Pack(img.At(x, y), std::clamp(coverage.At(x, y), 0.f, 1.f));
  SaveKeyed(c, std::string(name) + ".png", behind);
}

int CursorPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= 32 || y >= 32) return 0;
  // Head: rows 0..14, a right triangle with its right angle at the tip.
  if (y <= 13) {
    // Rows 0..13 form the head: black edges on column 0 and the diagonal x == y, white inside.
    if (x == 0 || x == y) return 1;
    if (x < y) return 2;
    return 0;
  }
  if (y == 14) {
    if (x > 14) return 0;
    // Row 14 closes the head in black across columns 0..14, leaving 7 and 8 white where the tail
    // opens.
    return (x == 7 || x == 8) ? 2 : 1;
  }
  // Tail: 4 pixels wide, one step right every second row, closed at the end.
  if (y <= 22) {
    // The tail's left edge steps right every second row: rows 15 and 16 start at 6, row 21 at 9.
    int left = 6 + (y - 15) / 2;
    // Row 22 closes the tail with four black pixels, 9..12.
    if (y == 22) return (x >= left && x <= left + 3) ? 1 : 0;
    if (x == left || x == left + 3) return 1;
    if (x > left && x < left + 3) return 2;
  }
  return 0;
}

}  // namespace art::bg
