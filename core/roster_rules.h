// SPDX-License-Identifier: GPL-3.0-or-later
// What happens to the roster when a game ends and when a player is added:
// plain functions over the rows, so that the file can be written with the
// change before the panel shows it.
#pragma once

#include <cstdint>
#include <string>

#include "core/roster_format.h"

namespace glomb {

// Row `row`'s player finished a game with `score`: a score above their best
// becomes the best, and the row moves up past every row with a lower best
// score, never past an equal one. Returns the row it ends on (`row` itself
// when nothing changes; nothing changes for a row outside 1..PlayerCount).
std::int16_t PromoteAfterGame(RosterRows& rows, std::int16_t row, std::int16_t score);

// Adds `name` with best score 0 at the bottom; a full roster's last row
// gives way to it. Returns the row it went to.
std::int16_t AddPlayer(RosterRows& rows, const std::string& name);

// Deletes row `row` (1..PlayerCount), the rows below moving up. The last
// player stays: false, and nothing changes, when only one is left. A lone
// player left with a best score of 0 gets 1, as the default roster has.
bool DeleteRow(RosterRows& rows, std::int16_t row);

}  // namespace glomb
