// SPDX-License-Identifier: GPL-3.0-or-later
// Text in lines that fit a width: the notices and the key card lay out
// their texts with it, in whatever face and size measures them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glomb {

// How wide a text is drawn, in pixels.
using TextWidthFn = std::function<int(std::string_view)>;

// The lines of `text`, each no wider than `width`: broken at blanks (and
// where the text has a line end), a path (a word with a '/') after one of
// its '/', and only a word that still does not fit is cut where it meets
// the edge, never inside a character.
std::vector<std::string> WrapText(std::string_view text, int width, const TextWidthFn& textWidth);

// A notice in at most `maxLines` lines: wrapped as above, and if that is too
// many, with every path named by its last part (the file, not the folders
// around it); only if even that is too many is the last line cut with
// "...". The reason comes first in a notice, so it is never what goes.
std::vector<std::string> NoticeLines(std::string_view text, int width, std::size_t maxLines,
                                     const TextWidthFn& textWidth);

}  // namespace glomb
