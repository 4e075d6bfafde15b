// SPDX-License-Identifier: GPL-3.0-or-later
// The player panel over the board: one row per player with the best score,
// the leader in the slot at the top right. A left click on a row starts
// that player's game, a right click marks the row for the Delete key.
#include <cmath>

#include "window/form.h"
#include "core/number_forms.h"

namespace glomb {
namespace {
// A plain row: grey shadow, black face; a marked row in reds. The shadow is
// bold and a point larger, the face regular.
constexpr ShadowedLook kPlainRow = {kRowShadowDX, kRowShadowDY, 1, true, false, RGB(100, 100, 100), RGB(0, 0, 0)};
constexpr ShadowedLook kMarkedRow = {kRowShadowDX, kRowShadowDY, 1, true, false, RGB(150, 50, 50), RGB(255, 0, 0)};
}  // namespace

void Form::PaintList() {
  d.PaintPicture(sp.pbMenu, kBoardX, kBoardY);
  panel.rows = {};
  ShowScreen(Screen::Panel);
  const PlayerRec leader = roster.PlayerCount >= 1 ? roster.Players[1] : PlayerRec{};
  slots.LeaderScore = leader.BestScore;
  // A row still marked for deletion is drawn marked: the Delete key never
  // acts on a row the player cannot see selected.
  for (std::int16_t i = 1; i <= roster.PlayerCount; ++i) PrintPlayer(i, roster.Players[i].Name, roster.Players[i].BestScore, i != roster.CurPlayer);
  PrintName(2, leader.Name);
  PrintScore(2, slots.LeaderScore);
}

// Text is blended onto what lies under it, so a row is never printed over
// its old text: its area is composed afresh from the panel picture and the
// text of every row that reaches into it, in the order the rows were first
// drawn, and copied to the window in one piece.
void Form::RepaintRows(const Rect& area) {
  Image part(area.w, area.h);
  CopyRect(part, 0, 0, area.w, area.h, sp.pbMenu, area.x - kBoardX, area.y - kBoardY);
  for (std::int16_t i = 1; i <= kMaxPlayers; ++i) {
    const Rect overlap = Intersection(RowArea(i), area);
    if (panel.rows[i].shown && overlap.w > 0 && overlap.h > 0) DrawRow(i, panel.rows[i], part, area.x, area.y);
  }
  d.PaintPicture(part, area.x, area.y);
}

void Form::DrawRow(std::int16_t r, const PanelView::Row& row, Image& into, int intoX, int intoY) {
  const ShadowedLook& look = row.black ? kPlainRow : kMarkedRow;
  // The face is regular; a name too long for its column is drawn smaller
  // rather than over the score's shadow, on the same baseline as the others.
  d.FontBold = false;
  const double face =
      FittingFace(row.name, kRowNameX + kRowShadowDX, true, kRowNameX, kRowPoints, kRowScoreX + kRowShadowDX);
  d.FontSize = kRowPoints;
  const int line = d.Ascent();
  d.FontSize = face;
  const int nameY = RowFaceY(r) + line - d.Ascent();
  // The name ends before the score's shadow, so the two never overlap.
  PrintShadowed(look, kRowNameX, nameY, face, row.name, &into, intoX, intoY);
  PrintShadowed(look, kRowScoreX, RowFaceY(r), kRowPoints, IntegerPrintForm(row.score), &into, intoX, intoY);
}

void Form::PrintPlayer(std::int16_t ppPos, const std::string& ppName, std::int16_t ppScore, bool Black) {
  panel.rows[ppPos] = {true, ppName, ppScore, Black};
  RepaintRows(RowArea(ppPos));
}

void Form::ErasePlayer(std::int16_t ppPos) {
  panel.rows[ppPos] = {};
  RepaintRows(RowArea(ppPos));
}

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
