// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the build decoded from assets/*.png and put into the
// executable in the window's own pixel layout. Sheets are views of them.
#include <stdexcept>
#include <string>

#include "layout/catalogue.h"
#include "layout/embedded_pixels.h"

namespace glomb {

Picture EmbeddedPicture(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedPictureCount; ++i) {
    const EmbeddedPictureEntry& e = kEmbeddedPictures[i];
    if (e.name == name) return Picture{e.width, e.height, kEmbeddedPixels + e.offset, true};
  }
  return Picture{};
}

std::vector<std::uint8_t> KeyMask(Picture pic) {
  const Pixel key = PixelFromColor(kKeyColor);
  std::vector<std::uint8_t> mask;
  mask.reserve(pic.Pixels().size());
  for (Pixel p : pic.Pixels()) mask.push_back(p != key);
  return mask;
}

void LoadSprites(Sprites& s, Display& d) {
  for (std::size_t i = 0; i < kSheets.size(); ++i) {
    const SheetSpec& spec = kSheets[i];
    Picture& sheet = SheetOf(s, i);
    sheet = EmbeddedPicture(spec.file);
    if (sheet.w != spec.width || sheet.h != spec.height)
      throw std::runtime_error("picture " + std::string(spec.file) + " is missing or not " +
                               std::to_string(spec.width) + " x " + std::to_string(spec.height));
  }
  d.MouseIcon = EmbeddedPicture("cursor");
  d.MouseIconMask = KeyMask(d.MouseIcon);
  d.Icon = EmbeddedPicture(kIconFile);
}

}  // namespace glomb
