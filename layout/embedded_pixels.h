// SPDX-License-Identifier: GPL-3.0-or-later
// The table of pictures that the build writes (tools/embed_pixels.cpp): each
// picture's name (its file in assets/ without ".png"), size and where its
// pixels start in one read-only block of 0x00RRGGBB pixels, row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "display/image.h"

namespace glomb {

struct EmbeddedPictureEntry {
  std::string_view name;
  int width, height;
  std::size_t offset;  // in pixels from kEmbeddedPixels
};

extern const EmbeddedPictureEntry kEmbeddedPictures[];
extern const std::size_t kEmbeddedPictureCount;
extern const Pixel* const kEmbeddedPixels;

}  // namespace glomb
