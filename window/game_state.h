// SPDX-License-Identifier: GPL-3.0-or-later
// What the game window holds beside the game value (core/rules.h) and the
// roster: the turn under way, and the player's side of the screen. Every
// value is held by value and starts empty or at 0 when the window is
// created; start-up fills in the fixed tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/rules.h"
#include "core/turn.h"
#include "display/image.h"

namespace glomb {

// The turn on show: a ball's walk, then its runs going or new balls
// appearing, and the table the turn's rules read. While a turn is shown,
// `game` (form.h) is the value being shown, a step behind the turn: the ball
// lifted from its cell while it walks, the new balls standing on the board
// (with the previews that announced them) while they appear. The value the
// turn leaves is `shown->after`, random numbers and all; `game` becomes it
// when the last step is shown, and a save takes it at any moment. Written by the walk (game_way.cpp) and the new balls
// (game_newballs.cpp).
struct TurnState {
  std::optional<TurnResult> shown;  // the turn being shown, until its last step
  bool Walking = false;             // a ball is on its way: the board waits
  std::int16_t AniPoza = 0;         // frame of the appearance animation, 0..4
  RunSignTable RunSign{};           // run directions, set at start-up
};

// The player's side of the screen (which screen is up lives in the
// controls shown: Form::Showing): the picked ball and the keyboard's frame.
// The name being typed is the name entry's (window/name_entry.h).
struct UiState {
  std::int16_t SelX = 0, SelY = 0;  // the picked ball; SelX = 0: none (game_select.cpp)
  std::int16_t SelPoza = 0;         // 0 or 1, phase of its pulsing
  Cell Cursor{5, 5};                // the keyboard's frame, shown or where it comes back (game_keyboard.cpp)
};

}  // namespace glomb
