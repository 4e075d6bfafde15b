// SPDX-License-Identifier: GPL-3.0-or-later
// State of the name and score slots at the top and the two marble columns
// at the bottom. Index 1 belongs to the game on the board, 2 to the leader
// of the roster.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "display/image.h"

namespace glomb {

struct ScoreDisplay {
  // Where the previews of the next three balls go: [1..3] x, and their y.
  std::array<std::int16_t, 4> NextX{};
  std::int16_t NextY = 0;
  std::int16_t LeaderScore = 0;   // best score of row 1, set when the panel is painted
  bool LeaderPassed = false;      // this game has reached LeaderScore
  std::array<std::int16_t, 3> NameX{}, ScoreX{}, KolonnaX{};
  std::int16_t NameY = 0, ScoreY = 0, KolonnaY = 0;
  // What each slot shows, and the rectangle its last text may have inked.
  // Glyphs are drawn whole, so a shadow or a descender can reach outside the
  // slot's boxes; the next change wipes this rectangle too, and prints the
  // name and the number again, so neither leaves a smudge or nibbles the other.
  std::array<std::string, 3> SlotName{}, SlotNumber{};
  std::array<Rect, 3> SlotInk{};
};

}  // namespace glomb
