// SPDX-License-Identifier: GPL-3.0-or-later
// The roster the game window owns: its rows (up to eight players, best
// first, as the roster file holds them) and the row of the player whose
// game is on the board. The rules of core/roster_rules.h work on the rows.
#pragma once

#include <array>
#include <cstdint>

#include "core/roster_format.h"

namespace glomb {

struct Roster : RosterRows {
  // While the panel is shown, the row marked for deletion (0: none); while
  // a game is on the board, the row of its player.
  std::int16_t CurPlayer = 0;
  // The row of the player who played last, 1 before anyone has: what Enter
  // plays, and where Up or Down start, while no row is marked. Every change
  // of the rows keeps it on the same player (row 1 once that player is gone).
  std::int16_t LastPlayer = 1;
};

}  // namespace glomb
