// SPDX-License-Identifier: GPL-3.0-or-later
// A plain picture of 32-bit pixels. The window's back image, every sprite
// sheet and every scratch buffer is one of these, so all drawing is the same
// code whether a real window or a test is watching.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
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
// The part both share; empty (all zero) when they do not meet.
Rect Intersection(const Rect& a, const Rect& b);

// A read-only view of pixels kept elsewhere. The pictures built into the
// executable are drawn from where they lie in it, never decoded or kept in
// a copy: a small read goes through its mapping, a large one comes from its
// file (ReadRows).
struct Picture {
  int w = 0;
  int h = 0;
  const Pixel* px = nullptr;
  // The pixels lie in the executable's file, so a large read may come
  // from there (ReadRows) instead of mapping the sheet into the game for
  // the rest of its run: the window keeps whatever is drawn from it.
  bool inExecutable = false;

  Pixel At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  std::span<const Pixel> Pixels() const { return {px, static_cast<std::size_t>(w) * h}; }
  bool Empty() const { return px == nullptr || w <= 0 || h <= 0; }
};

// The pixels of an Image: its own, or lent for the image's lifetime by
// whoever keeps them (the window's surface, so that what is drawn already
// lies where the window system reads it). A copy always owns its pixels.
// Owned pixels that start black take memory only where they are drawn on.
class PixelStore {
 public:
  PixelStore() = default;
  PixelStore(std::size_t n, Pixel fill);
  PixelStore(const Pixel* first, const Pixel* last);
  static PixelStore Lend(Pixel* data, std::size_t n);
  PixelStore(const PixelStore& other) : PixelStore(other.begin(), other.end()) {}
  PixelStore& operator=(const PixelStore& other);
  PixelStore(PixelStore&& other) noexcept { Take(other); }
  PixelStore& operator=(PixelStore&& other) noexcept;
  ~PixelStore() { Release(); }

  Pixel* data() { return data_; }
  const Pixel* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Pixel& operator[](std::size_t i) { return data_[i]; }
  const Pixel& operator[](std::size_t i) const { return data_[i]; }
  Pixel* begin() { return data_; }
  Pixel* end() { return data_ + size_; }
  const Pixel* begin() const { return data_; }
  const Pixel* end() const { return data_ + size_; }
  bool operator==(const PixelStore& other) const;
  // The pixels belong to someone else.
  bool Lent() const { return data_ != nullptr && !owned_; }

 private:
  void Release();
  void Take(PixelStore& other);
  Pixel* data_ = nullptr;
  std::size_t size_ = 0;
  bool owned_ = false;
};

struct Image {
  int w = 0;
  int h = 0;
  PixelStore px;

  Image() = default;
  Image(int width, int height, Pixel fill = 0)
      : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
  // A copy of someone else's pixels that may then be drawn on.
  explicit Image(Picture pic);
  // Drawing straight into someone else's w x h pixels, rows without gaps,
  // which must outlive the image.
  static Image Lent(int width, int height, Pixel* pixels) {
    Image img;
    img.w = width;
    img.h = height;
    img.px = PixelStore::Lend(pixels, static_cast<std::size_t>(width) * height);
    return img;
  }

  // Every picture can be read as a view; the view lives as long as the image
  // is neither resized nor destroyed.
  operator Picture() const { return Picture{w, h, px.data()}; }

  Pixel At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
  Pixel& At(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  bool operator==(const Image&) const = default;
};

// Reads the rows [sy, sy + h) of `src`, which must lie inside it, through
// `read(first, count, rows)`: `rows` holds the rows sy + first onwards, src.w
// pixels each. A read of at least kBandBytes of a picture in the executable
// comes from the executable's file a band of that size at a time, so that
// drawing a whole sheet never maps its pages into the game; any other read
// (or one the file cannot serve) is one call with `rows` in the picture.
inline constexpr std::size_t kBandBytes = 64 * 1024;
bool ReadRowsFromFile(Picture src, int row, int count, Pixel* into);
template <class Read>
void ReadRows(Picture src, int sy, int h, Read read) {
  if (h <= 0) return;
  const std::size_t rowBytes = static_cast<std::size_t>(src.w) * sizeof(Pixel);
  if (src.inExecutable && rowBytes * static_cast<std::size_t>(h) >= kBandBytes) {
    const int band = static_cast<int>(std::max<std::size_t>(1, kBandBytes / rowBytes));
    std::vector<Pixel> rows(static_cast<std::size_t>(std::min(band, h)) * src.w);
    int first = 0;
    for (; first < h; first += band) {
      const int count = std::min(band, h - first);
      if (!ReadRowsFromFile(src, sy + first, count, rows.data())) break;
      read(first, count, rows.data());
    }
    if (first >= h) return;
    read(first, h - first, src.px + static_cast<std::size_t>(sy + first) * src.w);
    return;
  }
  read(0, h, src.px + static_cast<std::size_t>(sy) * src.w);
}

// Opaque copy of the w x h rectangle at (sx, sy) of src to (dx, dy) of dst,
// clipped to both pictures. src and dst may be the same picture.
void CopyRect(Image& dst, int dx, int dy, int w, int h, Picture src, int sx, int sy);

// Copies only the pixels whose alpha mask (one byte per source pixel, 0 = not
// drawn) is set: how the cursor picture is drawn through its own mask.
void CopyMasked(Image& dst, int dx, int dy, int w, int h, Picture src,
                const std::vector<std::uint8_t>& mask, int sx, int sy);

}  // namespace glomb
