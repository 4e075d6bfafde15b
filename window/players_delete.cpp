// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting the player whose row is marked on the panel, and taking the last
// deletion back. Only the roster and the panel change; the player's saved
// game stays on disk, so a player brought back finds their game again.
#include "window/form.h"

namespace glomb {

void Form::imKeyDP_MouseDown(std::int16_t, std::int16_t, float, float) { DeleteMarkedRow(); }

void Form::DeleteMarkedRow() {
  // The last player stays, and the key does not even move.
  if (roster.PlayerCount <= 1) return;
  keys.SetKeyLook(HotspotId::imKeyDP, KeyLook::Pressed);
  if (roster.CurPlayer == 0) return;
  const std::string leader = roster.Players[1].Name;
  const std::int16_t marked = roster.CurPlayer;
  Roster next = roster;
  undo.RememberDeleted(DeletePlayer(next, marked));
  const std::optional<DeletedPlayer>& deleted = undo.Deleted();
  if (!deleted) return;
  ChangeRoster(next);
  // From the deleted row down to the old last row, each row wiped and the
  // one below drawn in its place; a lone player left at 0 was raised to 1,
  // so that row changes too.
  for (std::int16_t i = deleted->raised ? 1 : marked; i <= roster.PlayerCount + 1; ++i) {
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
  if (!undo.Deleted() || Showing() != Screen::Panel) return;
  // The player at their row again, with their best score.
  Roster next = roster;
  BringBack(next, *undo.Deleted());
  undo.ForgetDeleted();
  ChangeRoster(next);
  PaintList();
}

}  // namespace glomb
