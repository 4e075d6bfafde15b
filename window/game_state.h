// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the game on the board: everything a turn shares between its
// steps. Every value is a plain number held by value and starts at 0 when
// the window is created; start-up fills in the fixed places.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/rules.h"

namespace glomb {

// The game value (board, previews, score, random numbers) and everything a
// turn shares between its steps.
struct GameState : GameValue {
  std::array<std::array<std::int16_t, 3>, 4> NewShar{};  // [i][1] column, [i][2] row of new ball i
  std::int16_t AniPoza = 0;                              // frame of the appearance animation, 0..4
  bool PoleFull = false;                                 // the last Add3Shara left no empty cell
  std::array<std::int16_t, 4> NextX{};                   // [1..3] x of the previews
  std::int16_t NextY = 0;
  std::int16_t SelX = 0, SelY = 0;                       // selected ball; SelX = 0: none
  std::int16_t SelPoza = 0;                              // 0 or 1, phase of the pulsing
  PoleWayGrid PoleWay;                                   // work area of the last path search
  RunSignTable RunSign{};                                // run directions, set at start-up
  bool Walking = false;                                  // a ball is on its way: the board waits
  std::int16_t WayFX = 0, WayFY = 0, WayCvet = 0;        // while Walking: where it goes, its colour
};

}  // namespace glomb
