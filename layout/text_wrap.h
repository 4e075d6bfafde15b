// SPDX-License-Identifier: GPL-3.0-or-later
// Text in lines that fit a width: the notices and the key card lay out
// their texts with it, in whatever face and size measures them. A text of
// any length is laid out in time that grows with its length, measuring
// little more than the lines it makes (display/text_fit.h).
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "display/text_fit.h"

namespace glomb {

// The lines of `text`, each no wider than `width`: broken at blanks (and
// where the text has a line end), a path (a word with a '/') after one of
// its '/' where a part of it stays on the line (never after its leading
// '/' alone), and only a word that still does not fit is cut where it
// meets the edge, never inside a character. At most `maxLines` lines: the
// text after them is not laid out.
std::vector<std::string> WrapText(std::string_view text, int width, const TextWidthFn& textWidth,
                                  std::size_t maxLines = std::numeric_limits<std::size_t>::max());

// A notice in at most `maxLines` lines: wrapped as above, and if that is too
// many, with every path named by its last part (the file, not the folders
// around it); only if even that is too many is the last line cut with an
// ellipsis. The reason comes first in a notice, so it is never what goes.
std::vector<std::string> NoticeLines(std::string_view text, int width, std::size_t maxLines,
                                     const TextWidthFn& textWidth);

}  // namespace glomb
