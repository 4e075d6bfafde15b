// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/text_wrap.h"

#include <map>

namespace glomb {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the character starting at `from` ends.
std::size_t CharacterEnd(std::string_view s, std::size_t from) {
  std::size_t end = from + 1;
  while (end < s.size() && IsContinuationByte(s[end])) ++end;
  return end;
}

bool IsPath(std::string_view word) { return word.find('/') != std::string_view::npos; }

// The longest start of `word` that fits `room` and ends where a line may
// break: after a '/' of a path, else (`anywhere`) after any character.
// Empty when not even one piece fits.
std::size_t FittingPrefix(std::string_view word, int room, bool anywhere, const TextWidthFn& textWidth) {
  std::size_t best = 0;
  for (std::size_t at = 0; at < word.size(); at = CharacterEnd(word, at)) {
    const std::size_t end = CharacterEnd(word, at);
    const bool mayBreak = anywhere || word[end - 1] == '/';
    if (!mayBreak || end == word.size()) continue;
    if (textWidth(word.substr(0, end)) > room) break;
    best = end;
  }
  return best;
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int width, const TextWidthFn& exactWidth) {
  // Measuring a whole line draws all of it, so a line's width is first
  // reckoned from its words' widths and a blank's; only a line that comes
  // out within a few pixels of the edge is measured whole.
  constexpr int kDoubt = 4;
  const int blank = exactWidth("n n") - exactWidth("nn");
  std::map<std::string, int, std::less<>> words;
  auto wordWidth = [&](std::string_view word) {
    if (auto it = words.find(word); it != words.end()) return it->second;
    return words.emplace(std::string(word), exactWidth(word)).first->second;
  };
  int lineWidth = 0;  // reckoned, of `line` below
  auto fits = [&](const std::string& line, std::string_view word, const std::string& joined) {
    if (line.empty()) return wordWidth(word) <= width;
    const int reckoned = lineWidth + blank + wordWidth(word);
    if (reckoned < width - kDoubt) return true;
    if (reckoned > width + kDoubt) return false;
    return exactWidth(joined) <= width;
  };
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view para = text.substr(start, end - start);
    std::string line;
    auto flush = [&] {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      lineWidth = 0;
    };
    for (std::size_t at = 0; at < para.size();) {
      const std::size_t next = std::min(para.find(' ', at), para.size());
      std::string_view word = para.substr(at, next - at);
      at = next + 1;
      if (word.empty()) continue;
      while (!word.empty()) {
        const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(line, word, joined)) {
          lineWidth = line.empty() ? wordWidth(word) : lineWidth + blank + wordWidth(word);
          line = joined;
          break;
        }
        // A path goes on from where the line stands, broken after a '/'.
        if (IsPath(word)) {
          const std::string lead = line.empty() ? std::string() : line + " ";
          const int room = width - (lead.empty() ? 0 : exactWidth(lead));
          if (const std::size_t cut = FittingPrefix(word, room, false, exactWidth); cut > 0) {
            line = lead + std::string(word.substr(0, cut));
            word.remove_prefix(cut);
            flush();
            continue;
          }
        }
        if (!line.empty()) {
          flush();
          continue;
        }
        // Alone on its line and still too wide: cut at the edge.
        std::size_t cut = FittingPrefix(word, width, true, exactWidth);
        if (cut == 0) cut = CharacterEnd(word, 0);
        lines.emplace_back(word.substr(0, cut));
        word.remove_prefix(cut);
      }
    }
    flush();
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> NoticeLines(std::string_view text, int width, std::size_t maxLines,
                                     const TextWidthFn& textWidth) {
  std::vector<std::string> lines = WrapText(text, width, textWidth);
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
  lines = WrapText(shorter, width, textWidth);
  if (lines.size() <= maxLines) return lines;
  lines.resize(maxLines);
  if (maxLines == 0) return lines;
  std::string& last = lines.back();
  while (!last.empty() && textWidth(last + "...") > width) {
    std::size_t from = last.size() - 1;
    while (from > 0 && IsContinuationByte(last[from])) --from;
    last.erase(from);
  }
  last += "...";
  return lines;
}

}  // namespace glomb
