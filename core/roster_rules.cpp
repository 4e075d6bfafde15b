// SPDX-License-Identifier: GPL-3.0-or-later
// The roster's changes as the panel and the end of a game make them.
#include "core/roster_rules.h"

namespace glomb {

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
  const std::int16_t row = rows.PlayerCount >= kMaxPlayers ? kMaxPlayers : ++rows.PlayerCount;
  rows.Players[row] = PlayerRec{name, 0};
  return row;
}

}  // namespace glomb
