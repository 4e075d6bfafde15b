// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangle copies between pictures, clipped on every side.
#include "display/image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "display/executable_file.h"

namespace glomb {
namespace {

// Shrinks a copy so that it reads and writes only inside both pictures.
// Returns false when nothing is left to copy.
bool Clip(int& dx, int& dy, int& w, int& h, int& sx, int& sy, const Image& dst, const Picture& src) {
  // A source origin left of or above the picture shrinks the copy by the overhang and moves the
  // destination the same way, and a destination origin outside does the reverse: sx = -3, w = 10,
  // dx = 5 becomes sx = 0, w = 7, dx = 8.
  if (sx < 0) { w += sx; dx -= sx; sx = 0; }
  if (sy < 0) { h += sy; dy -= sy; sy = 0; }
  if (dx < 0) { w += dx; sx -= dx; dx = 0; }
  if (dy < 0) { h += dy; sy -= dy; dy = 0; }
  // Then the width is cut to what remains in both pictures: src.w = 20, sx = 15, w = 10 leaves w =
  // 5.
  w = std::min({w, src.w - sx, dst.w - dx});
  h = std::min({h, src.h - sy, dst.h - dy});
  return w > 0 && h > 0;
}

}  // namespace

// A zero count allocates nothing and leaves an empty, unowned store; a failed allocation throws
// bad_alloc before any member changes.
PixelStore::PixelStore(std::size_t n, Pixel fill) {
  if (n == 0) return;
  // calloc hands out fresh zero pages for large blocks without writing them.
  void* p = fill == 0 ? std::calloc(n, sizeof(Pixel)) : std::malloc(n * sizeof(Pixel));
  if (!p) throw std::bad_alloc();
  data_ = static_cast<Pixel*>(p);
  size_ = n;
  owned_ = true;
  if (fill != 0) std::fill(data_, data_ + n, fill);
}

PixelStore::PixelStore(const Pixel* first, const Pixel* last) {
  const auto n = static_cast<std::size_t>(last - first);
  if (n == 0) return;
  void* p = std::malloc(n * sizeof(Pixel));
  if (!p) throw std::bad_alloc();
  data_ = static_cast<Pixel*>(p);
  size_ = n;
  owned_ = true;
  std::memcpy(data_, first, n * sizeof(Pixel));
}

// owned_ stays false, so Release never frees these pixels and a copy of this store allocates its
// own.
PixelStore PixelStore::Lend(Pixel* data, std::size_t n) {
  PixelStore s;
  s.data_ = data;
  s.size_ = n;
  return s;
}

// The copy is made before anything is released, so a failed allocation leaves this store as it
// was.
PixelStore& PixelStore::operator=(const PixelStore& other) {
  if (this != &other) {
    PixelStore copy(other);
    Release();
    Take(copy);
  }
  return *this;
}

PixelStore& PixelStore::operator=(PixelStore&& other) noexcept {
  if (this != &other) {
    Release();
    Take(other);
  }
  return *this;
}

// Compares pixels only, not ownership: a lent store and an owned one with equal pixels are equal.
// memcmp is skipped at size 0, where data_ may be null.
bool PixelStore::operator==(const PixelStore& other) const {
  return size_ == other.size_ && (size_ == 0 || std::memcmp(data_, other.data_, size_ * sizeof(Pixel)) == 0);
}

void PixelStore::Release() {
  if (owned_) std::free(data_);
  data_ = nullptr;
  size_ = 0;
  owned_ = false;
}

// The source is left empty and unowned, so its destructor frees nothing.
void PixelStore::Take(PixelStore& other) {
  data_ = other.data_;
  size_ = other.size_;
  owned_ = other.owned_;
  other.data_ = nullptr;
  other.size_ = 0;
  other.owned_ = false;
}

// An empty rectangle is ignored wherever it lies: {0,0,2,2} with {5,5,1,1} gives {0,0,6,6}.
Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return Rect{x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// {0,0,4,4} and {2,2,4,4} give {2,2,2,2}; rectangles that only touch give the all-zero rectangle.
Rect Intersection(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return Rect{};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void CopyRect(Image& dst, int dx, int dy, int w, int h, Picture src, int sx, int sy) {
  if (!Clip(dx, dy, w, h, sx, sy, dst, src)) return;
  // Within one row memmove already handles the overlap, and an upward copy read top down reads
  // each source row before it is overwritten; only a downward copy needs reversing.
  if (src.px == dst.px.data() && dy > sy) {
    // Overlapping copy downwards within one picture: go bottom up.
    for (int row = h - 1; row >= 0; --row)
      std::memmove(&dst.At(dx, dy + row), src.px + static_cast<std::size_t>(sy + row) * src.w + sx, sizeof(Pixel) * w);
    return;
  }
  // first counts from the clipped top row, so each band lands at dy + first.
  ReadRows(src, sy, h, [&](int first, int count, const Pixel* rows) {
    for (int row = 0; row < count; ++row)
      std::memmove(&dst.At(dx, dy + first + row), rows + static_cast<std::size_t>(row) * src.w + sx,
                   sizeof(Pixel) * w);
  });
}

void CopyMasked(Image& dst, int dx, int dy, int w, int h, Picture src,
                const std::vector<std::uint8_t>& mask, int sx, int sy) {
  if (!Clip(dx, dy, w, h, sx, sy, dst, src)) return;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      std::size_t i = static_cast<std::size_t>(sy + row) * src.w + sx + col;
      // The mask is indexed like the source pixels; a mask shorter than the picture leaves the
      // rest undrawn.
      if (i < mask.size() && mask[i]) dst.At(dx + col, dy + row) = src.px[i];
    }
}

Image::Image(Picture pic) {
  if (pic.Empty()) return;
  w = pic.w;
  h = pic.h;
  // A black start takes the calloc path, then CopyRect reads the picture, through the executable's
  // file when it is large.
  px = PixelStore(static_cast<std::size_t>(w) * h, 0);
  CopyRect(*this, 0, 0, w, h, pic, 0, 0);
}

bool ReadRowsFromFile(Picture src, int row, int count, Pixel* into) {
  // Only a picture in the executable with its rows inside it; false makes ReadRows read the rest
  // through the mapping.
  return src.inExecutable && row >= 0 && count > 0 && row + count <= src.h &&
         ReadFromExecutable(src.px + static_cast<std::size_t>(row) * src.w, into,
                            static_cast<std::size_t>(count) * src.w * sizeof(Pixel));
}

}  // namespace glomb
