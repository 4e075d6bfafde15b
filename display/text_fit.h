// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a text fits a width. A translation can make any text of any
// length, and measuring a text draws all of it, so a text is first reckoned
// from the widths of its characters, each measured once, and only pieces
// about a line long are measured whole: finding what fits costs about what
// fits, however long the text is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace glomb {

// How wide a text is drawn, in pixels.
using TextWidthFn = std::function<int(std::string_view)>;

// What stands for the rest of a text that was cut.
inline constexpr std::string_view kEllipsis = "\u2026";

// Where the character starting at `from` ends, as the face reads UTF-8: a
// lead byte with its continuation bytes (at most three), any other byte
// alone.
std::size_t CharacterEnd(std::string_view s, std::size_t from);

class TextFitter {
 public:
  explicit TextFitter(TextWidthFn exactWidth) : exact_(std::move(exactWidth)) {}

  // The width as the face draws it: the text measured whole.
  int Exact(std::string_view s) const { return exact_(s); }

  // The width reckoned from each character's own, or a number above
  // `limit` as soon as it passes it: only as much of `s` is looked at as
  // stays within `limit`. Each character's width is a pixel or so wider
  // alone than in a line (its advance rounded up, its ink), so the
  // reckoning is a little wide; kerning makes it a little narrow.
  int Reckon(std::string_view s, int limit);

  // The longest start of `text` that, with `suffix` after it, is no wider
  // than `room`, measured whole, and ends where `mayEnd(end)` allows (a
  // character's end, and no more than `text.size()`); 0 when no such start
  // fits. Looks only as far as the reckoning stays within twice the room,
  // so its cost grows with the room, not with the text.
  std::size_t LongestStart(std::string_view text, int room, const std::function<bool(std::size_t)>& mayEnd,
                           std::string_view suffix = {});

  // `text` whole where it fits `width`, else the longest start of it that
  // fits with an ellipsis after it (blanks before the ellipsis left out),
  // cut only between characters; just the ellipsis where not even one
  // character fits beside it, and nothing where the ellipsis does not fit.
  std::string Ellipsized(std::string_view text, int width);

  // `text`'s start that fits `width` with an ellipsis after it, and the
  // ellipsis: for a text known not to fit as it is.
  std::string CutWithEllipsis(std::string_view text, int width);

 private:
  int CharacterWidth(std::string_view c);

  TextWidthFn exact_;
  std::unordered_map<std::uint64_t, int> characters_;
};

}  // namespace glomb
