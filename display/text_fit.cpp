// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/text_fit.h"

#include <algorithm>
#include <vector>

namespace glomb {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t CharacterEnd(std::string_view s, std::size_t from) {
  const auto b = static_cast<unsigned char>(s[from]);
  const std::size_t extra = b < 0xC0 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF8 ? 3 : 0;
  std::size_t end = from + 1;
  while (end < s.size() && end - from <= extra && IsContinuationByte(s[end])) ++end;
  return end;
}

int TextFitter::CharacterWidth(std::string_view c) {
  std::uint64_t key = c.size();
  for (char byte : c) key = key << 8 | static_cast<unsigned char>(byte);
  if (auto it = characters_.find(key); it != characters_.end()) return it->second;
  return characters_.emplace(key, std::max(0, Exact(c))).first->second;
}

int TextFitter::Reckon(std::string_view s, int limit) {
  long sum = 0;
  for (std::size_t at = 0; at < s.size() && sum <= limit;) {
    const std::size_t end = CharacterEnd(s, at);
    sum += CharacterWidth(s.substr(at, end - at));
    at = end;
  }
  return static_cast<int>(std::min<long>(sum, static_cast<long>(limit) + 1));
}

std::size_t TextFitter::LongestStart(std::string_view text, int room, const std::function<bool(std::size_t)>& mayEnd,
                                     std::string_view suffix) {
  if (room < 0) return 0;
  // The ends worth trying, with their reckoned widths: up to where even a
  // reckoning that is far too wide could not be within the room.
  const long far = 2L * room + 64;
  std::vector<std::size_t> ends;
  std::vector<long> reckoned;
  long sum = Reckon(suffix, static_cast<int>(far));
  for (std::size_t at = 0; at < text.size() && sum <= far;) {
    const std::size_t end = CharacterEnd(text, at);
    sum += CharacterWidth(text.substr(at, end - at));
    at = end;
    if (sum > far) break;
    if (mayEnd(end)) {
      ends.push_back(end);
      reckoned.push_back(sum);
    }
  }
  if (ends.empty()) return 0;
  // Halving between an end that fits (lo) and one that does not (hi),
  // starting where the reckoning puts the edge and just past it: mostly
  // the edge is there, and two measurements find it.
  long lo = -1, hi = static_cast<long>(ends.size());
  auto fits = [&](long i) {
    const std::string_view start = text.substr(0, ends[static_cast<std::size_t>(i)]);
    return Exact(suffix.empty() ? start : std::string(start) + std::string(suffix)) <= room;
  };
  const long guess =
      std::max(0L, static_cast<long>(std::upper_bound(reckoned.begin(), reckoned.end(), room) - reckoned.begin()) - 1);
  if (fits(guess)) {
    lo = guess;
    if (guess + 1 < hi) {
      if (fits(guess + 1))
        lo = guess + 1;
      else
        hi = guess + 1;
    }
  } else {
    hi = guess;
  }
  while (hi - lo > 1) {
    const long mid = lo + (hi - lo) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  return lo >= 0 ? ends[static_cast<std::size_t>(lo)] : 0;
}

std::string TextFitter::Ellipsized(std::string_view text, int width) {
  const int far = 2 * std::max(0, width) + 64;
  if (Reckon(text, far) <= far && Exact(text) <= width) return std::string(text);
  return CutWithEllipsis(text, width);
}

std::string TextFitter::CutWithEllipsis(std::string_view text, int width) {
  // Measured with the ellipsis after it, which may kern with the letter
  // before it or reach out with its ink.
  std::size_t cut = LongestStart(text, width, [](std::size_t) { return true; }, kEllipsis);
  if (cut == 0 && Exact(kEllipsis) > width) return {};
  while (cut > 0 && text[cut - 1] == ' ') --cut;
  return std::string(text.substr(0, cut)) + std::string(kEllipsis);
}

}  // namespace glomb
