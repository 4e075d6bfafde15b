// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/text_wrap.h"

#include <algorithm>
#include <map>

namespace glomb {
namespace {

bool IsPath(std::string_view word) { return word.find('/') != std::string_view::npos; }

// Whether a character names something in a path, rather than opening the
// word around it (a bracket, a quotation mark, a no-break space before
// it) or parting it (a '/').
bool IsPathPart(std::string_view c) {
  if (c.size() == 1) return c[0] != '/' && c[0] > ' ' && std::string_view("([{<\"'`").find(c[0]) == std::string_view::npos;
  for (std::string_view opening : {"\u00AB", "\u2039", "\u201C", "\u201E", "\u2018", "\u201A", "\u00A0", "\u202F"})
    if (c == opening) return false;
  return true;
}

// A path may be broken after a '/' that closes a part of it: "/home/" may
// end a line, a lone "/" may not, for the rest of the path would then
// start the next as if it were a name of its own.
bool ClosesAPart(std::string_view word, std::size_t end) {
  if (end == 0 || word[end - 1] != '/') return false;
  const std::size_t slash = end - 1;
  const std::size_t before = word.rfind('/', slash == 0 ? 0 : slash - 1);
  std::size_t at = before == std::string_view::npos || before == slash ? 0 : before + 1;
  while (at < slash) {
    const std::size_t next = CharacterEnd(word, at);
    if (IsPathPart(word.substr(at, next - at))) return true;
    at = next;
  }
  return false;
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int width, const TextWidthFn& exactWidth,
                                  std::size_t maxLines) {
  std::vector<std::string> lines;
  if (maxLines == 0) return lines;
  TextFitter fit(exactWidth);
  // Measuring a whole line draws all of it, so a line's width is first
  // reckoned from its words' widths and a blank's; only a line that comes
  // out within a few pixels of the edge is measured whole. A word is
  // measured whole only where it might fit a line: one that its
  // characters' widths put far beyond the edge is cut without being drawn
  // whole.
  constexpr int kDoubt = 4;
  const int far = 2 * std::max(0, width) + 64;
  constexpr int kFar = std::numeric_limits<int>::max() / 4;
  const int blank = std::max(1, fit.Exact("n n") - fit.Exact("nn"));
  std::map<std::string, int, std::less<>> words;
  auto wordWidth = [&](std::string_view word) {
    if (auto it = words.find(word); it != words.end()) return it->second;
    if (fit.Reckon(word, far) > far) return kFar;
    return words.emplace(std::string(word), fit.Exact(word)).first->second;
  };
  int lineWidth = 0;  // reckoned, of `line` below
  // Whether `word` fits after `line`, and then the two joined in `line`.
  auto join = [&](std::string& line, std::string_view word) {
    const int w = wordWidth(word);
    if (w == kFar || (line.empty() && w > width)) return false;
    if (line.empty()) {
      line = word;
      lineWidth = w;
      return true;
    }
    const int reckoned = lineWidth + blank + w;
    if (reckoned > width + kDoubt) return false;
    std::string joined = line + " " + std::string(word);
    if (reckoned >= width - kDoubt && fit.Exact(joined) > width) return false;
    line = std::move(joined);
    lineWidth = reckoned;
    return true;
  };
  auto anywhere = [](std::size_t) { return true; };
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view para = text.substr(start, end - start);
    std::string line;
    // False once the lines asked for are all there.
    auto flush = [&] {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      lineWidth = 0;
      return lines.size() < maxLines;
    };
    for (std::size_t at = 0; at < para.size();) {
      const std::size_t next = std::min(para.find(' ', at), para.size());
      std::string_view word = para.substr(at, next - at);
      at = next + 1;
      if (word.empty()) continue;
      const bool path = IsPath(word);
      while (!word.empty()) {
        if (join(line, word)) break;
        // A path goes on from where the line stands, broken after a '/'.
        if (path) {
          const std::string lead = line.empty() ? std::string() : line + " ";
          const int room = width - (lead.empty() ? 0 : fit.Exact(lead));
          const std::string_view rest = word;
          const std::size_t cut = fit.LongestStart(word, room, [rest](std::size_t e) {
            return e < rest.size() && ClosesAPart(rest, e);
          });
          if (cut > 0) {
            line = lead + std::string(word.substr(0, cut));
            word.remove_prefix(cut);
            if (!flush()) return lines;
            continue;
          }
        }
        if (!line.empty()) {
          if (!flush()) return lines;
          continue;
        }
        // Alone on its line and still too wide: cut at the edge.
        std::size_t cut = fit.LongestStart(word, width, anywhere);
        if (cut == 0) cut = CharacterEnd(word, 0);
        line = std::string(word.substr(0, cut));
        word.remove_prefix(cut);
        if (!flush()) return lines;
      }
    }
    if (!flush()) return lines;
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> NoticeLines(std::string_view text, int width, std::size_t maxLines,
                                     const TextWidthFn& textWidth) {
  // One line more than there is room for tells that the text is too long;
  // what comes after it is never laid out.
  const std::size_t enough = maxLines + 1;
  std::vector<std::string> lines = WrapText(text, width, textWidth, enough);
  if (lines.size() <= maxLines) return lines;
  // Each path by its last part: what comes after its last '/' (and the
  // stop or comma that ends the sentence with it).
  std::string shorter;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t next = std::min(text.find_first_of(" \n", at), text.size());
    std::string_view word = text.substr(at, next - at);
    if (IsPath(word)) {
      std::size_t slash = word.find_last_of('/');
      // A path that ends with '/' is named by its last folder.
      if (slash + 1 == word.size() && slash > 0) slash = word.find_last_of('/', slash - 1);
      if (slash != std::string_view::npos && slash + 1 < word.size()) word.remove_prefix(slash + 1);
    }
    shorter += word;
    if (next < text.size()) shorter += text[next];
    at = next + 1;
  }
  lines = WrapText(shorter, width, textWidth, enough);
  if (lines.size() <= maxLines) return lines;
  lines.resize(maxLines);
  if (maxLines == 0) return lines;
  TextFitter fit(textWidth);
  lines.back() = fit.CutWithEllipsis(lines.back(), width);
  return lines;
}

}  // namespace glomb
