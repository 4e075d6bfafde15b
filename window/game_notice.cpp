// SPDX-License-Identifier: GPL-3.0-or-later
// Notices: what went wrong that the player should know of (a save that
// failed, a name refused), told on a marble tablet over the middle of the
// board without stopping the game. The tablet is an overlay, so whatever the
// game draws under it carries on and shows again when it goes; the next
// click or key only closes it.
#include <cstdio>
#include <string>
#include <vector>

#include "window/form.h"

namespace glomb {
namespace {
constexpr int kMaxLines = 3;

// Where a line of `s` from `from` may end without splitting a character.
std::size_t CharacterEnd(const std::string& s, std::size_t from) {
  std::size_t end = from + 1;
  while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
  return end;
}

// The text in lines that fit `width`, broken between words where it can and
// inside a word too long for a line; a text longer than kMaxLines lines
// ends its last line with an ellipsis. The whole text is on standard error.
template <typename Width>
std::vector<std::string> NoticeLines(const std::string& text, int width, Width textWidth) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = text.find_first_of(" \n", at);
    if (next != at) words.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + 1;
  }
  std::vector<std::string> lines;
  std::string line;
  for (std::string word : words) {
    const std::string joined = line.empty() ? word : line + " " + word;
    if (textWidth(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word wider than a line is cut where it reaches the edge.
    while (textWidth(word) > width) {
      std::size_t cut = CharacterEnd(word, 0);
      while (cut < word.size() && textWidth(word.substr(0, CharacterEnd(word, cut))) <= width)
        cut = CharacterEnd(word, cut);
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) {
    lines.resize(kMaxLines);
    std::string& last = lines.back();
    while (!last.empty() && textWidth(last + "...") > width) {
      std::size_t start = last.size() - 1;
      while (start > 0 && (static_cast<unsigned char>(last[start]) & 0xC0) == 0x80) --start;
      last.erase(start);
    }
    last += "...";
  }
  return lines;
}
}  // namespace

void Form::Notify(const std::string& text) {
  std::fprintf(stderr, "glomb: %s\n", text.c_str());
  ShowNotice(text);
}

void Form::ShowNotice(const std::string& text) {
  noticeText_ = text;
  // The text goes onto a copy of the tablet in the window's font, black as
  // all the game's text; the window's own text settings are left as they were.
  const Display::TextSettingsKept kept(d);
  d.FontSize = kNoticePoints;
  d.FontBold = true;
  d.ForeColor = 0;
  Image notice(sp.pbNotice);
  const std::vector<std::string> lines =
      NoticeLines(text, kNoticeTextW, [this](const std::string& s) { return d.TextWidth(s); });
  const int lineHeight = d.LineHeight();
  d.CurrentY = kNoticeTextY + (kNoticeTextH - lineHeight * static_cast<int>(lines.size())) / 2;
  for (const std::string& line : lines) {
    d.CurrentX = kNoticeTextX + (kNoticeTextW - d.TextWidth(line)) / 2;
    d.Print(notice, line);
  }
  // A notice still up is replaced: the latest news is what the player reads.
  d.ShowOverlay(OverlayId::Notice, kNoticeX, kNoticeY, std::move(notice), Display::Closes::OnNextPress);
}

bool Form::NoticeShown() const { return d.OverlayShown(OverlayId::Notice); }

}  // namespace glomb
