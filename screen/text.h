// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawn into a picture in the window's font, shared by the real window
// and the headless platform. The face is looked up by name through
// fontconfig; when the system lacks it, a serif the set-up installs stands in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "screen/image.h"

namespace glomb {

class TextRenderer {
 public:
  // `family` is the face the game asks for ("PetersburgCTT"). With a
  // `cacheFile`, fontconfig's answer is kept there and a later renderer
  // (in this or a later process) that finds it still true skips fontconfig.
  explicit TextRenderer(std::string family, std::filesystem::path cacheFile = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws `text` with its top-left corner at (x, y), blending the glyphs over
  // what `target` holds: pixels between glyphs keep their colour.
  // `points` is the size at 96 dpi; `color` is 0x00BBGGRR. Returns the
  // rectangle of the rendered text, every glyph's ink inside it.
  Rect Draw(Image& target, int x, int y, std::string_view text, double points, bool bold,
            std::uint32_t color);
  // The rectangle Draw would return for `text` drawn at (0, 0).
  Rect Extent(std::string_view text, double points, bool bold);
  // Height of one line of text at that size (what a print moves down by).
  int LineHeight(double points, bool bold);
  // How far below the top given to Draw the text's baseline lies.
  int Ascent(double points, bool bold);
  // Width in pixels of `text`.
  int TextWidth(std::string_view text, double points, bool bold);
  // The family actually used.
  std::string Family() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace glomb
