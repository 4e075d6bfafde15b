// SPDX-License-Identifier: GPL-3.0-or-later
// The player panel over the board: one row per player with the best score,
// the leader in the slot at the top right. A left click on a row starts
// that player's game, a right click marks the row for the Delete key.
#include <cmath>

#include "game/form.h"
#include "game/number_forms.h"

namespace glomb {
namespace {
constexpr int kPanelX = 161, kPanelY = 71;
// The name column ends where the score column's shadow begins.
constexpr int kNameShadowX = 211, kNameX = 216, kScoreShadowX = 356, kScoreX = 361;
}  // namespace

void Form::PaintList() {
  d.PaintPicture(sp.pbMenu, kPanelX, kPanelY);
  hs(HotspotId::imKeyNP).Visible = true;
  hs(HotspotId::imKeyDP).Visible = true;
  hs(HotspotId::imMenu).Visible = true;
  const PlayerRec leader = PlayerCount >= 1 ? Players[1] : PlayerRec{};
  LeaderScore = leader.BestScore;
  // A row still marked for deletion is drawn marked: the Delete key never
  // acts on a row the player cannot see selected.
  for (std::int16_t i = 1; i <= PlayerCount; ++i) PrintPlayer(i, Players[i].Name, Players[i].BestScore, i != CurPlayer);
  PrintName(2, leader.Name);
  PrintScore(2, LeaderScore);
}

void Form::PrintPlayer(std::int16_t ppPos, const std::string& ppName, std::int16_t ppScore, bool Black) {
  const std::string score = IntegerPrintForm(ppScore);
  // The face is regular; a name too long for its column is drawn smaller
  // rather than over the score.
  d.FontBold = false;
  const double face = FittingFace(ppName, kNameShadowX, true, kNameX, 20, kScoreShadowX);
  d.FontSize = face + 1;
  d.FontBold = true;
  d.ForeColor = Black ? RGB(100, 100, 100) : RGB(150, 50, 50);
  d.CurrentX = kNameShadowX;
  d.CurrentY = 30 * ppPos + 73;
  d.Print(ppName);
  d.FontSize = 21;
  d.CurrentX = kScoreShadowX;
  d.CurrentY = 30 * ppPos + 73;
  d.Print(score);
  d.FontSize = face;
  d.FontBold = false;
  d.ForeColor = Black ? 0 : RGB(255, 0, 0);
  d.CurrentX = kNameX;
  d.CurrentY = 30 * ppPos + 71;
  d.Print(ppName);
  d.FontSize = 20;
  d.CurrentX = kScoreX;
  d.CurrentY = 30 * ppPos + 71;
  d.Print(score);
}

void Form::ErasePlayer(std::int16_t ppPos) {
  d.PaintPicture(sp.pbMenu, kNameShadowX, 30 * ppPos + kPanelY, 220, 33, kNameShadowX - kPanelX, 30 * ppPos);
}

void Form::imMenu_MouseDown(std::int16_t Button, std::int16_t, float, float Y) {
  if (Showing() == Screen::NameEntry) return;
  const auto r = static_cast<std::int16_t>(std::floor((Y / 15.0 + 20.0) / 30.0));
  if (r < 1 || r > PlayerCount) return;
  if (Button == kLeftButton) {
    CurPlayer = r;
    LoadPole(Players[r].Name);
  } else if (Button == kRightButton && CurPlayer != r) {
    if (CurPlayer != 0) PrintPlayer(CurPlayer, Players[CurPlayer].Name, Players[CurPlayer].BestScore, true);
    PrintPlayer(r, Players[r].Name, Players[r].BestScore, false);
    CurPlayer = r;
  }
}

}  // namespace glomb
