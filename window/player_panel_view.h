// SPDX-License-Identifier: GPL-3.0-or-later
// The player panel over the board: one row per player, the name and the
// best score. The view keeps what each row shows, so that any part of the
// panel can be put back exactly: the panel picture and every row's text,
// each drawn once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/roster_format.h"
#include "display/display.h"
#include "layout/catalogue.h"

namespace glomb {

class PlayerPanelView {
 public:
  PlayerPanelView(Display& d, Sprites& sp) : d_(d), sp_(sp) {}

  // The panel picture over the board with a row for each of `rows`' players;
  // row `marked` (0: none) in reds, the others plain.
  void PaintList(const RosterRows& rows, std::int16_t marked);
  // Row ppPos shows the player, plain (`Black`) or marked.
  void PrintPlayer(std::int16_t ppPos, const std::string& ppName, std::int16_t ppScore, bool Black);
  // Row ppPos shows nothing.
  void ErasePlayer(std::int16_t ppPos);

 private:
  struct Row {
    bool shown = false;
    std::string name;
    std::int16_t score = 0;
    bool black = true;  // plain; false: marked, in reds
  };
  // Puts the panel back inside `area` as the rows say it is.
  void RepaintRows(const Rect& area);
  // Draws one row's shadows and faces into `into`, whose corner stands for
  // window pixel (intoX, intoY).
  void DrawRow(std::int16_t r, const Row& row, Image& into, int intoX, int intoY);

  Display& d_;
  Sprites& sp_;
  std::array<Row, kMaxPlayers + 1> rows_{};  // 1..8; [0] unused
};

}  // namespace glomb
