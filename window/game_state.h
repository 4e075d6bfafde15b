// SPDX-License-Identifier: GPL-3.0-or-later
// What the game window holds beside the game value (core/rules.h) and the
// roster: the turn under way, and the player's side of the screen. Every
// value is a plain number held by value and starts at 0 when the window is
// created; start-up fills in the fixed tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/rules.h"
#include "display/image.h"

namespace glomb {

// A cell of the board: column x and row y, 1..9.
struct Cell {
  std::int16_t x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

// The turn under way: a ball's walk, new balls appearing, and the tables the
// turn's steps read. Written by the walk (game_way.cpp) and by the new
// balls (game_newballs.cpp).
struct TurnState {
  std::array<std::array<std::int16_t, 3>, 4> NewShar{};  // [i][1] column, [i][2] row of new ball i
  std::int16_t AniPoza = 0;                              // frame of the appearance animation, 0..4
  bool PoleFull = false;                                 // the last Add3Shara left no empty cell
  bool Walking = false;                                  // a ball is on its way: the board waits
  std::int16_t WayFX = 0, WayFY = 0, WayCvet = 0;        // while Walking: where it goes, its colour
  PoleWayGrid PoleWay;                                   // work area of the last path search
  RunSignTable RunSign{};                                // run directions, set at start-up
};

// The player's side of the screen (which screen is up lives in the
// controls shown: Form::Showing): the picked ball, the keyboard's frame and
// the name being typed.
struct UiState {
  std::int16_t SelX = 0, SelY = 0;  // the picked ball; SelX = 0: none (game_select.cpp)
  std::int16_t SelPoza = 0;         // 0 or 1, phase of its pulsing
  Cell Cursor{5, 5};                // the keyboard's frame, shown or where it comes back (game_keyboard.cpp)
  std::string NewName;              // the name being typed; kept after the panel closes (players_newplayer.cpp)
  bool Confirming = false;          // a confirmed name is in its pause: nothing more is taken
  Rect NameInk{};                   // where the name shown last may have inked, to wipe it whole
};

}  // namespace glomb
