// SPDX-License-Identifier: GPL-3.0-or-later
// The roster's changes as the panel and the end of a game make them.
#include "core/roster_rules.h"

namespace glomb {

// The new best is stored before the copy, so the moving row carries it. Example: bests 10, 5, 3
// and row 3 scores 7: row 2 shifts down to row 3, the loop stops at row 1's 10, and 2 is returned.
std::int16_t PromoteAfterGame(RosterRows& rows, std::int16_t row, std::int16_t score) {
  if (row < 1 || row > rows.PlayerCount || score <= rows.Players[row].BestScore) return row;
  rows.Players[row].BestScore = score;
  const PlayerRec moving = rows.Players[row];
  std::int16_t i = row;
  for (; i >= 2 && score > rows.Players[i - 1].BestScore; --i) rows.Players[i] = rows.Players[i - 1];
  rows.Players[i] = moving;
  return i;
}

bool DeleteRow(RosterRows& rows, std::int16_t row) {
  if (rows.PlayerCount <= 1 || row < 1 || row > rows.PlayerCount) return false;
  for (int i = row; i < rows.PlayerCount; ++i) rows.Players[i] = rows.Players[i + 1];
  --rows.PlayerCount;
  if (rows.PlayerCount == 1 && rows.Players[1].BestScore == 0) rows.Players[1].BestScore = 1;
  return true;
}

std::int16_t AddPlayer(RosterRows& rows, const std::string& name) {
  // A full roster keeps its count and overwrites row 8; otherwise the count grows and the new row
  // becomes the bottom one.
  const std::int16_t row = rows.PlayerCount >= kMaxPlayers ? kMaxPlayers : ++rows.PlayerCount;
  rows.Players[row] = PlayerRec{name, 0};
  return row;
}

void EndGame(Roster& roster, std::int16_t score) {
  if (roster.CurPlayer >= 1) roster.LastPlayer = PromoteAfterGame(roster, roster.CurPlayer, score);
  roster.CurPlayer = 0;
}

std::int16_t AddNamedPlayer(Roster& roster, const std::string& name) {
  // Taken before AddPlayer, which raises PlayerCount when there is room.
  const bool full = roster.PlayerCount >= kMaxPlayers;
  const std::int16_t row = AddPlayer(roster, name);
  if (full && row == roster.LastPlayer) roster.LastPlayer = 1;
  return row;
}

std::optional<DeletedPlayer> DeletePlayer(Roster& roster, std::int16_t row) {
  if (roster.PlayerCount <= 1 || row < 1 || row > roster.PlayerCount) return std::nullopt;
  // With two players, the one left is the other row.
  const bool loneAtZero = roster.PlayerCount == 2 && roster.Players[3 - row].BestScore == 0;
  // Recorded before DeleteRow shifts the rows, so BringBack has the row, the player and both flags
  // as they were.
  const DeletedPlayer gone{row, roster.Players[row], roster.LastPlayer == row, loneAtZero};
  DeleteRow(roster, row);
  roster.CurPlayer = 0;
  if (gone.wasLast)
    roster.LastPlayer = 1;
  else if (roster.LastPlayer > row)
    --roster.LastPlayer;
  return gone;
}

bool BringBack(Roster& roster, const DeletedPlayer& gone) {
  if (roster.PlayerCount >= kMaxPlayers || gone.row < 1 || gone.row > roster.PlayerCount + 1) return false;
  // Undone while the lone player still stands in row 1, before the shift below may move it to row
  // 2.
  if (gone.raised && roster.PlayerCount == 1) roster.Players[1].BestScore = 0;
  // Shifting from the bottom up keeps each row from being overwritten before it has moved; a count
  // below eight keeps i + 1 within the array.
  for (int i = roster.PlayerCount; i >= gone.row; --i) roster.Players[i + 1] = roster.Players[i];
  roster.Players[gone.row] = gone.player;
  ++roster.PlayerCount;
  if (gone.wasLast)
    roster.LastPlayer = gone.row;
  else if (roster.LastPlayer >= gone.row)
    ++roster.LastPlayer;
  roster.CurPlayer = 0;
  return true;
}

}  // namespace glomb
