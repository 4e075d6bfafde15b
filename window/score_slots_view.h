// SPDX-License-Identifier: GPL-3.0-or-later
// The top and foot of the window beside the board: the name and score
// slots at the top and the two marble columns at the bottom. Index 1
// belongs to the game on the board, 2 to the leader of the roster. The view
// keeps what each slot shows, so a slot can be drawn again whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "display/display.h"
#include "display/image.h"
#include "layout/catalogue.h"

namespace glomb {

class ScoreSlotsView {
 public:
  ScoreSlotsView(Display& d, Sprites& sp) : d_(d), sp_(sp) {}

  // Where the previews of the next three balls go: [1..3] x, and their y.
  std::array<std::int16_t, 4> NextX{};
  std::int16_t NextY = 0;
  std::int16_t LeaderScore = 0;   // best score of row 1, set when the panel is painted
  bool LeaderPassed = false;      // this game has reached LeaderScore
  std::array<std::int16_t, 3> NameX{}, ScoreX{}, KolonnaX{};
  std::int16_t NameY = 0, ScoreY = 0, KolonnaY = 0;

  // Slot i shows name `N`, its number kept.
  void PrintName(std::int16_t i, const std::string& N);
  // Slot i shows the number S (nothing for 0), its name kept.
  void PrintScore(std::int16_t i, std::int16_t S);
  // Column i stands at `High` of its full height.
  void PaintKolonna(std::int16_t i, float High);
  // The game on the board scores `score`: its slot, and the columns measured
  // against the leader's best.
  void UpdateScores(std::int16_t score);
  // Every slot with text printed again, in the face the window has now.
  void Reprint();

  const std::string& SlotName(std::int16_t i) const { return slotName_[i]; }
  const std::string& SlotNumber(std::int16_t i) const { return slotNumber_[i]; }

 private:
  // Wipes slot i and prints its name and number again.
  void RedrawSlot(std::int16_t i);
  Rect PrintSlotText(int x, int y, int right, const std::string& text);

  Display& d_;
  Sprites& sp_;
  // What each slot shows, and the rectangle its last text may have inked.
  // Glyphs are drawn whole, so a shadow or a descender can reach outside the
  // slot's boxes; the next change wipes this rectangle too, and prints the
  // name and the number again, so neither leaves a smudge or nibbles the other.
  std::array<std::string, 3> slotName_{}, slotNumber_{};
  std::array<Rect, 3> slotInk_{};
};

}  // namespace glomb
