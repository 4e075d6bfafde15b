// SPDX-License-Identifier: GPL-3.0-or-later
// The roster the game window owns: up to eight players, best first, and
// the row of the player whose game is on the board.
#pragma once

#include <array>
#include <cstdint>

#include "players/roster_format.h"

namespace glomb {

struct Roster {
  std::array<PlayerRec, 9> Players{};  // rows 1..8, highest best score first; [0] unused
  std::int16_t PlayerCount = 0;
  // While the panel is shown, the row marked for deletion (0: none); while
  // a game is on the board, the row of its player.
  std::int16_t CurPlayer = 0;
};

}  // namespace glomb
