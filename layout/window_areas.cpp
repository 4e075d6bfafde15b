// SPDX-License-Identifier: GPL-3.0-or-later
// Drag handles: which points of the game picture move the window.
#include "layout/window_areas.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "layout/catalogue.h"

namespace glomb {
namespace {

struct Box {
  int left, top, right, bottom;  // inclusive
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The parts of the picture that belong to the game besides its hotspots.
constexpr Box kGameParts[] = {
    {kBoardX, kBoardY, kBoardX + kBoardSize - 1, kBoardY + kBoardSize - 1},  // the board
    {20, 48, 140, 106},    // the player's name and score
    {502, 48, 622, 106},   // the best player's name and score
    {242, 25, 401, 61},    // the three coming balls
    {44, 150, 135, 420},   // the columns
    {506, 150, 597, 420},
};

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The keys, wherever they may show. The surrounds (…BG) only tell the keys
// that the pointer has left them, and the panel's list lies on the board:
// neither takes a click of its own.
bool OnKey(int x, int y, std::span<const Hotspot> controls) {
  for (const Hotspot& h : controls) {
    const std::string_view name = h.name;
    if (EndsWith(name, "BG") || name == "imMenu") continue;
    if (h.Contains(x, y)) return true;
  }
  return false;
}

}  // namespace

WindowArea AreaAt(int x, int y, std::span<const Hotspot> controls) {
  if (x < 0 || y < 0 || x >= Display::kWidth || y >= Display::kHeight) return WindowArea::Normal;
  for (const Box& b : kGameParts)
    if (b.Contains(x, y)) return WindowArea::Normal;
  return OnKey(x, y, controls) ? WindowArea::Normal : WindowArea::Draggable;
}

}  // namespace glomb
