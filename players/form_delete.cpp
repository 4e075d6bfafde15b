// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting the player whose row is marked on the panel. Only the roster in
// memory and the panel change; the player's saved game stays on disk.
#include "game/form.h"

namespace glomb {

void Form::imKeyDP_MouseDown(std::int16_t, std::int16_t, float, float) {
  // The last player stays, and the key does not even move.
  if (PlayerCount <= 1) return;
  const Hotspot& key = hs(HotspotId::imKeyDP);
  d.PaintPicture(sp.pbKeyDP, key.Left, key.Top, kPanelKeyW, kPanelKeyH, 0, kPanelKeyH);
  if (CurPlayer == 0) return;
  const std::string leader = Players[1].Name;
  for (int i = CurPlayer; i < PlayerCount; ++i) Players[i] = Players[i + 1];
  CurPlayer = 0;
  --PlayerCount;
  // A lone player keeps a best score above 0, as the default roster has.
  if (PlayerCount == 1 && Players[1].BestScore == 0) Players[1].BestScore = 1;
  SaveListIfChanged();
  // The rows from the list's background up, so that no cut descender or
  // shadow of a moved row stays behind.
  d.PaintPicture(sp.pbMenu, 211, 30 + 71, 220, 30 * kMaxPlayers + 8, 50, 30);
  for (std::int16_t i = 1; i <= PlayerCount; ++i) PrintPlayer(i, Players[i].Name, Players[i].BestScore, true);
  // The leader shown is always a player who exists.
  if (Players[1].Name != leader || LeaderScore != Players[1].BestScore) {
    LeaderScore = Players[1].BestScore;
    PrintName(2, Players[1].Name);
    PrintScore(2, LeaderScore);
  }
}

}  // namespace glomb
