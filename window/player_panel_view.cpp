// SPDX-License-Identifier: GPL-3.0-or-later
// The player panel's rows: a plain row in grey and black, a row marked for
// the Delete key in reds, each over the panel's own marble.
#include "window/player_panel_view.h"

#include "core/number_forms.h"
#include "layout/layout.h"
#include "window/shadowed_text.h"

namespace glomb {
namespace {
// A plain row: grey shadow, black face; a marked row in reds. The shadow is
// bold and a point larger, the face regular.
constexpr ShadowedLook kPlainRow = {kRowShadowDX, kRowShadowDY, 1, true, false, RGB(100, 100, 100), RGB(0, 0, 0)};
constexpr ShadowedLook kMarkedRow = {kRowShadowDX, kRowShadowDY, 1, true, false, RGB(150, 50, 50), RGB(255, 0, 0)};
}  // namespace

void PlayerPanelView::PaintList(const RosterRows& rows, std::int16_t marked) {
  d_.PaintPicture(sp_.pbMenu, kBoardX, kBoardY);
  rows_ = {};
  // A row still marked for deletion is drawn marked: the Delete key never
  // acts on a row the player cannot see selected.
  for (std::int16_t i = 1; i <= rows.PlayerCount; ++i)
    PrintPlayer(i, rows.Players[i].Name, rows.Players[i].BestScore, i != marked);
}

// Text is blended onto what lies under it, so a row is never printed over
// its old text: its area is composed afresh from the panel picture and the
// text of every row that reaches into it, in the order the rows were first
// drawn, and copied to the window in one piece.
void PlayerPanelView::RepaintRows(const Rect& area) {
  Image part(area.w, area.h);
  CopyRect(part, 0, 0, area.w, area.h, sp_.pbMenu, area.x - kBoardX, area.y - kBoardY);
  for (std::int16_t i = 1; i <= kMaxPlayers; ++i) {
    const Rect overlap = Intersection(RowArea(i), area);
    if (rows_[i].shown && overlap.w > 0 && overlap.h > 0) DrawRow(i, rows_[i], part, area.x, area.y);
  }
  d_.PaintPicture(part, area.x, area.y);
}

void PlayerPanelView::DrawRow(std::int16_t r, const Row& row, Image& into, int intoX, int intoY) {
  const ShadowedLook& look = row.black ? kPlainRow : kMarkedRow;
  // The face is regular; a name too long for its column is drawn smaller
  // rather than over the score's shadow, on the same baseline as the others.
  d_.FontBold = false;
  const double face =
      FittingFace(d_, row.name, kRowNameX + kRowShadowDX, true, kRowNameX, kRowPoints, kRowScoreX + kRowShadowDX);
  d_.FontSize = kRowPoints;
  const int line = d_.Ascent();
  d_.FontSize = face;
  const int nameY = RowFaceY(r) + line - d_.Ascent();
  // The name ends before the score's shadow, so the two never overlap.
  PrintShadowed(d_, look, kRowNameX, nameY, face, row.name, &into, intoX, intoY);
  PrintShadowed(d_, look, kRowScoreX, RowFaceY(r), kRowPoints, IntegerPrintForm(row.score), &into, intoX, intoY);
}

void PlayerPanelView::PrintPlayer(std::int16_t ppPos, const std::string& ppName, std::int16_t ppScore, bool Black) {
  rows_[ppPos] = {true, ppName, ppScore, Black};
  RepaintRows(RowArea(ppPos));
}

void PlayerPanelView::ErasePlayer(std::int16_t ppPos) {
  rows_[ppPos] = {};
  RepaintRows(RowArea(ppPos));
}

}  // namespace glomb
