// A plain picture of 32-bit pixels. The window's back image, every sprite
// sheet and every scratch buffer is one of these, so all drawing is the same
// code whether a real window or a test is watching.
#pragma once

#include <cstdint>
#include <vector>

namespace glomb {

// One pixel as 0x00RRGGBB (the byte order SDL calls XRGB8888).
using Pixel = std::uint32_t;

// The game's colour values are 0x00BBGGRR, as its drawing calls take them.
constexpr std::uint32_t RGB(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
         (static_cast<std::uint32_t>(b) << 16);
}
constexpr Pixel PixelFromColor(std::uint32_t bgr) {
  return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
constexpr Pixel MakePixel(int r, int g, int b) { return PixelFromColor(RGB(r, g, b)); }

// The colour that keyed sheets hold around their shapes: RGB(138, 255, 0).
constexpr std::uint32_t kKeyColor = 0xFF8A;

// A rectangle in pixels.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};
// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b);

struct Image {
  int w = 0;
  int h = 0;
  std::vector<Pixel> px;

  Image() = default;
  Image(int width, int height, Pixel fill = 0)
      : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}

  Pixel At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
  Pixel& At(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  bool operator==(const Image&) const = default;
};

// Opaque copy of the w x h rectangle at (sx, sy) of src to (dx, dy) of dst,
// clipped to both pictures. src and dst may be the same picture.
void CopyRect(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy);

// Copies only the pixels whose alpha mask (one byte per source pixel, 0 = not
// drawn) is set: how the cursor picture is drawn through its own mask.
void CopyMasked(Image& dst, int dx, int dy, int w, int h, const Image& src,
                const std::vector<std::uint8_t>& mask, int sx, int sy);

}  // namespace glomb
