// SPDX-License-Identifier: GPL-3.0-or-later
// The name and score slots at the top and the two marble columns at the
// bottom: slot and column 1 show the game on the board, 2 the leader.
#include "window/score_slots_view.h"

#include <cmath>

#include "core/number_forms.h"
#include "display/transparent.h"
#include "layout/layout.h"
#include "window/shadowed_text.h"

namespace glomb {

void ScoreSlotsView::UpdateScores(std::int16_t score) {
  PrintScore(1, score);
  if (LeaderPassed) {
    // Score >= LeaderScore here; with both 0 the leader's column stays full.
    PaintKolonna(2, score == 0 ? 1.0f : static_cast<float>(static_cast<double>(LeaderScore) / score));
  } else if (score < LeaderScore) {
    PaintKolonna(1, static_cast<float>(static_cast<double>(score) / LeaderScore));
  } else {
    LeaderPassed = true;
    PaintKolonna(1, 1);
    PaintKolonna(2, score == 0 ? 1.0f : static_cast<float>(static_cast<double>(LeaderScore) / score));
  }
}

// Slot text: a grey shadow one point larger, 3 pixels down and left, then
// the black face over it. Text that would reach `right` (the inner edge of
// the slot's bevel) is drawn smaller, in quarter points, rather than cut or
// spilled over the bevel.
Rect ScoreSlotsView::PrintSlotText(int x, int y, int right, const std::string& text) {
  const bool bold = d_.FontBold;
  const double face = FittingFace(d_, text, x + kShadowDX, bold, x, kSlotPoints, right);
  return PrintShadowed(d_, {kShadowDX, kShadowDY, 1, bold, bold, RGB(100, 100, 100), 0}, x, y, face, text);
}

void ScoreSlotsView::RedrawSlot(std::int16_t i) {
  const Rect boxes[] = {{NameX[i], NameY, kSlotBoxW, kSlotBoxH}, {ScoreX[i], ScoreY + kScoreBoxDY, kSlotBoxW, kSlotBoxH},
                        slotInk_[i]};
  for (const Rect& r : boxes) d_.PaintPicture(sp_.pbForm, r.x, r.y, r.w, r.h, r.x, r.y);
  const int right = kSlotInnerRight[i];
  slotInk_[i] = Rect{};
  if (!slotName_[i].empty()) slotInk_[i] = PrintSlotText(NameX[i], NameY, right, slotName_[i]);
  if (!slotNumber_[i].empty())
    slotInk_[i] = Union(slotInk_[i], PrintSlotText(ScoreX[i], ScoreY, right, slotNumber_[i]));
}

void ScoreSlotsView::Reprint() {
  for (std::int16_t i : {1, 2})
    if (!slotName_[i].empty() || !slotNumber_[i].empty()) RedrawSlot(i);
}

void ScoreSlotsView::PrintName(std::int16_t i, const std::string& N) {
  slotName_[i] = N;
  RedrawSlot(i);
}

void ScoreSlotsView::PrintScore(std::int16_t i, std::int16_t S) {
  slotNumber_[i] = S > 0 ? IntegerPrintForm(S) : std::string();
  RedrawSlot(i);
}

void ScoreSlotsView::PaintKolonna(std::int16_t i, float High) {
  const float h = High * static_cast<float>(kColumnRise);
  // Rounded to nearest, halves to even (the default rounding mode).
  const int N = static_cast<int>(std::lrint(h + kColumnMinH));
  const int T = static_cast<int>(std::lrint(static_cast<float>(KolonnaY) - (h + kColumnMinH)));
  d_.PaintPicture(sp_.pbForm, KolonnaX[i], kColumnClearY, kColumnW, kColumnClearH, KolonnaX[i], kColumnClearY);
  PaintTransparentPicture(d_, {KolonnaX[i], T, kColumnW, N}, sp_.pbKol[i], 0, 0);
  PaintTransparentPicture(d_, {KolonnaX[i] + kFootDX, KolonnaY - kFootH, kFootW, kFootH}, sp_.pbKolNiz[i], 0, 0);
}

}  // namespace glomb
