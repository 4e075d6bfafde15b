// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting the player whose row is marked on the panel, and taking the last
// deletion back. Only the roster and the panel change; the player's saved
// game stays on disk, so a player brought back finds their game again.
#include "window/form.h"
#include "core/roster_rules.h"

namespace glomb {

void Form::imKeyDP_MouseDown(std::int16_t, std::int16_t, float, float) { DeleteMarkedRow(); }

void Form::DeleteMarkedRow() {
  // The last player stays, and the key does not even move.
  if (roster.PlayerCount <= 1) return;
  PaintKeyFrame(HotspotId::imKeyDP, kPressedFrame);
  if (roster.CurPlayer == 0) return;
  const std::string leader = roster.Players[1].Name;
  const std::int16_t marked = roster.CurPlayer;
  Roster before = roster;
  before.CurPlayer = 0;
  RosterRows rows = roster;
  DeleteRow(rows, roster.CurPlayer);
  // A lone player left at 0 was raised to 1: that row changes too.
  const bool raised = rows.PlayerCount == 1 && roster.Players[1].BestScore != rows.Players[1].BestScore;
  static_cast<RosterRows&>(roster) = rows;
  roster.CurPlayer = 0;
  // The player who played last keeps their place in the keys' eyes, or,
  // deleted, leaves it to the top row.
  if (roster.LastPlayer == marked)
    roster.LastPlayer = 1;
  else if (roster.LastPlayer > marked)
    --roster.LastPlayer;
  deleted_ = std::move(before);
  SaveListIfChanged();
  // From the deleted row down to the old last row, each row wiped and the
  // one below drawn in its place.
  for (std::int16_t i = raised ? 1 : marked; i <= roster.PlayerCount + 1; ++i) {
    ErasePlayer(i);
    if (i <= roster.PlayerCount) PrintPlayer(i, roster.Players[i].Name, roster.Players[i].BestScore, true);
  }
  // The leader shown is always a player who exists.
  if (roster.Players[1].Name != leader || slots.LeaderScore != roster.Players[1].BestScore) {
    slots.LeaderScore = roster.Players[1].BestScore;
    PrintName(2, roster.Players[1].Name);
    PrintScore(2, slots.LeaderScore);
  }
}

void Form::UndeletePlayer() {
  if (!deleted_ || Showing() != Screen::Panel) return;
  // The roster exactly as it stood before the deletion: the player at
  // their row with their best score, a lone player raised to 1 back at 0.
  roster = *deleted_;
  deleted_.reset();
  SaveListIfChanged();
  PaintList();
}

}  // namespace glomb
