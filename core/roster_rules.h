// SPDX-License-Identifier: GPL-3.0-or-later
// What happens to the roster when a game ends, when a player is added or
// deleted and when a deletion is taken back: plain functions over the rows
// and over the roster value the game window owns, so that the file can be
// written with the change before the panel shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/roster_format.h"

namespace glomb {

// The roster the game window owns: its rows (up to eight players, best
// first, as the roster file holds them) and the row of the player whose
// game is on the board.
struct Roster : RosterRows {
  // While the panel is shown, the row marked for deletion (0: none); while
  // a game is on the board, the row of its player.
  std::int16_t CurPlayer = 0;
  // The row of the player who played last, 1 before anyone has: what Enter
  // plays, and where Up or Down start, while no row is marked. Every change
  // of the rows below keeps it on the same player (row 1 once that player
  // is gone).
  std::int16_t LastPlayer = 1;
};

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

// The game of row `CurPlayer` ended with `score`: the row promoted as
// PromoteAfterGame has it, its player the one who played last, and no row
// current any more. Without a current row only that last holds.
void EndGame(Roster& roster, std::int16_t score);

// A player joins: AddPlayer on the rows. The player who played last keeps
// their row, unless it was a full roster's last row, which gives way: then
// row 1 takes their place. The marked row stays as it is.
std::int16_t AddNamedPlayer(Roster& roster, const std::string& name);

// What a deletion takes away, to bring it back.
struct DeletedPlayer {
  std::int16_t row = 0;   // where the player stood
  PlayerRec player;       // their name and best score
  bool wasLast = false;   // they were the player who played last
  bool raised = false;    // the lone player left had 0 and was raised to 1
};

// Deletes row `row` as DeleteRow does, and unmarks every row; the player
// who played last is followed to their new row, or, deleted, gives way to
// row 1. Nothing changes, and nothing is returned, where DeleteRow refuses.
std::optional<DeletedPlayer> DeletePlayer(Roster& roster, std::int16_t row);

// Takes back the deletion `gone` made, while nothing else has changed the
// rows: the player at their row again with their best score, the rows
// below back down, a lone player raised to 1 back at 0, the player who
// played last followed back, and no row marked. False, and nothing
// changes, when the rows have no room for it.
bool BringBack(Roster& roster, const DeletedPlayer& gone);

}  // namespace glomb
