// SPDX-License-Identifier: GPL-3.0-or-later
// Keyed copy as a per-pixel test for the key colour: the same result as a
// mask-based copy, built in a work buffer and written to the destination once.
#include "display/transparent.h"

#include <algorithm>
#include <vector>

#include "display/display.h"

namespace glomb {

void PaintTransparentDC(Image& DestDC, std::int32_t DestX, std::int32_t DestY, std::int32_t SizeX,
                        std::int32_t SizeY, Picture SrcDC, std::int32_t SrcX, std::int32_t SrcY,
                        std::uint32_t KeyColor, std::int32_t /*Pal*/) {
  if (SizeX <= 0 || SizeY <= 0) return;
  const Pixel key = PixelFromColor(KeyColor);
  // The work buffer starts as the destination rectangle.
  Image work(SizeX, SizeY);
  CopyRect(work, 0, 0, SizeX, SizeY, DestDC, DestX, DestY);
  // Only rows the source has; the others keep the destination.
  const int top = std::max(0, -SrcY), bottom = std::min(SizeY, SrcDC.h - SrcY);
  ReadRows(SrcDC, SrcY + top, bottom - top, [&](int first, int count, const Pixel* rows) {
    for (int r = 0; r < count; ++r)
      for (int x = 0; x < SizeX; ++x) {
        const int sx = SrcX + x;
        if (sx < 0 || sx >= SrcDC.w) continue;
        const Pixel p = rows[static_cast<std::size_t>(r) * SrcDC.w + sx] & 0xFFFFFFu;
        if (p != key) work.At(x, top + first + r) = p;
      }
  });
  CopyRect(DestDC, DestX, DestY, SizeX, SizeY, work, 0, 0);
}

void PaintTransparentPicture(Image& DestDC, std::int32_t DestX, std::int32_t DestY, std::int32_t SizeX,
                             std::int32_t SizeY, Picture SrcPic, std::int32_t SrcX,
                             std::int32_t SrcY, std::uint32_t KeyColor, std::int32_t Pal) {
  PaintTransparentDC(DestDC, DestX, DestY, SizeX, SizeY, SrcPic, SrcX, SrcY, KeyColor, Pal);
}

void PaintTransparentPicture(Display& d, const Rect& Dest, Picture SrcPic, std::int32_t SrcX, std::int32_t SrcY) {
  PaintTransparentDC(d.hDC(Dest), Dest.x, Dest.y, Dest.w, Dest.h, SrcPic, SrcX, SrcY, kKeyColor, 0);
}

void PaintMaskedPicture(Display& d, const Rect& Dest, Picture SrcPic, const std::vector<std::uint8_t>& mask,
                        std::int32_t SrcX, std::int32_t SrcY) {
  CopyMasked(d.hDC(Dest), Dest.x, Dest.y, Dest.w, Dest.h, SrcPic, mask, SrcX, SrcY);
}

}  // namespace glomb
