// SPDX-License-Identifier: GPL-3.0-or-later
// The keyed sprite copy: a rectangle of a picture is copied except for the
// pixels of the key colour, where the destination keeps what it had. The
// destination is written once per call, so a sprite never flickers.
#pragma once

#include <cstdint>
#include <vector>

#include "display/image.h"

namespace glomb {

// Copies SizeX x SizeY pixels from (SrcX, SrcY) of SrcDC to (DestX, DestY) of
// DestDC, leaving out source pixels equal to KeyColor (0x00BBGGRR). On our
// direct-colour pictures there is no palette; Pal is accepted and ignored.
void PaintTransparentDC(Image& DestDC, std::int32_t DestX, std::int32_t DestY, std::int32_t SizeX,
                        std::int32_t SizeY, Picture SrcDC, std::int32_t SrcX, std::int32_t SrcY,
                        std::uint32_t KeyColor, std::int32_t Pal);

// The same with a sprite sheet as the source.
void PaintTransparentPicture(Image& DestDC, std::int32_t DestX, std::int32_t DestY, std::int32_t SizeX,
                             std::int32_t SizeY, Picture SrcPic, std::int32_t SrcX,
                             std::int32_t SrcY, std::uint32_t KeyColor, std::int32_t Pal);

class Display;

// The keyed copy onto the window: the picture from (SrcX, SrcY) into the
// rectangle Dest, which then goes to the screen with the next present.
void PaintTransparentPicture(Display& d, const Rect& Dest, Picture SrcPic, std::int32_t SrcX, std::int32_t SrcY);
// The same through a mask of the picture (1 where it is drawn), as the
// cursor's picture is drawn.
void PaintMaskedPicture(Display& d, const Rect& Dest, Picture SrcPic, const std::vector<std::uint8_t>& mask,
                        std::int32_t SrcX, std::int32_t SrcY);

}  // namespace glomb
