// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawn into a picture in the window's font, shared by the real window
// and the headless platform. The face the game asks for is taken from the
// system where it has it; elsewhere the substitute built into the game
// stands in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "display/image.h"

namespace glomb {

class TextRenderer {
 public:
  // `family` is the face the game asks for ("PetersburgCTT"). Text is drawn
  // with the built-in substitute at once, unless a kept answer in
  // `cacheFile` says the system has `family`: then with the system's face
  // from the start. Whether the answer still holds is found by AskSystem.
  explicit TextRenderer(std::string family, std::filesystem::path cacheFile = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Asks the system (fontconfig) whether it has `family`, unless a kept
  // answer has told already and nothing it was drawn from has changed
  // since, and keeps the answer in the cache file for the next start. Slow
  // (fontconfig reads its whole configuration, and even the check looks at
  // each file it read): call it once the window shows its first frame.
  // True when text is drawn in another face from now on, so what was drawn
  // should be drawn again.
  bool AskSystem();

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
  // The built-in faces are drawn from, read from a file (the executable's,
  // or the font package's where the face is not built in) rather than
  // through the executable's mapped pages (which would hold them in memory).
  bool BuiltInFromFile() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace glomb
