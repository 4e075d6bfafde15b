// SPDX-License-Identifier: GPL-3.0-or-later
// The player panel over the board: one row per player with the best score,
// the leader in the slot at the top right. A left click on a row starts
// that player's game, a right click marks the row for the Delete key. The
// rows are the panel view's to draw (window/player_panel_view.cpp).
#include <cmath>

#include "window/form.h"

namespace glomb {

void Form::PaintList() {
  ShowScreen(Screen::Panel);
  panel.PaintList(roster, roster.CurPlayer);
  const PlayerRec leader = roster.PlayerCount >= 1 ? roster.Players[1] : PlayerRec{};
  slots.LeaderScore = leader.BestScore;
  PrintName(2, leader.Name);
  PrintScore(2, slots.LeaderScore);
}

void Form::PrintPlayer(std::int16_t ppPos, const std::string& ppName, std::int16_t ppScore, bool Black) {
  panel.PrintPlayer(ppPos, ppName, ppScore, Black);
}

void Form::ErasePlayer(std::int16_t ppPos) { panel.ErasePlayer(ppPos); }

void Form::imMenu_MouseDown(std::int16_t Button, std::int16_t, float, float Y) {
  if (Showing() == Screen::NameEntry) return;
  const int y = static_cast<int>(hs(HotspotId::imMenu).Top) - kRowHitTop;
  const auto r = static_cast<std::int16_t>(std::floor((Y / kTwipsPerPixel + y) / kRowPitch));
  if (r < 1 || r > roster.PlayerCount) return;
  if (Button == kLeftButton)
    PlayRow(r);
  else if (Button == kRightButton)
    MarkRow(r);
}

}  // namespace glomb
