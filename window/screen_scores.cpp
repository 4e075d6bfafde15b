// SPDX-License-Identifier: GPL-3.0-or-later
// The name and score slots at the top and the two marble columns at the
// bottom: slot and column 1 show the game on the board, 2 the leader.
#include <algorithm>
#include <cmath>

#include "window/form.h"
#include "core/number_forms.h"
#include "display/transparent.h"

namespace glomb {

void Form::UpdateScores() {
  PrintScore(1, game.Score);
  if (slots.LeaderPassed) {
    // Score >= LeaderScore here; with both 0 the leader's column stays full.
    PaintKolonna(2, game.Score == 0 ? 1.0f : static_cast<float>(static_cast<double>(slots.LeaderScore) / game.Score));
  } else if (game.Score < slots.LeaderScore) {
    PaintKolonna(1, static_cast<float>(static_cast<double>(game.Score) / slots.LeaderScore));
  } else {
    slots.LeaderPassed = true;
    PaintKolonna(1, 1);
    PaintKolonna(2, game.Score == 0 ? 1.0f : static_cast<float>(static_cast<double>(slots.LeaderScore) / game.Score));
  }
}

double Form::FittingFace(const std::string& text, int shadowX, bool shadowBold, int faceX, double face, int right) {
  const bool faceBold = d.FontBold;
  auto reach = [&](double size) {
    d.FontSize = size + 1;
    d.FontBold = shadowBold;
    const int shadow = shadowX + d.TextWidth(text);
    d.FontSize = size;
    d.FontBold = faceBold;
    return std::max(shadow, faceX + d.TextWidth(text));
  };
  const int left = std::min(shadowX, faceX);
  if (const int r = reach(face); r > right) face = std::floor(4 * face * (right - left) / (r - left)) / 4;
  while (face > 1 && reach(face) > right) face -= 0.25;
  return face;
}

Rect Form::PrintShadowed(const ShadowedLook& look, int x, int y, double face, std::string_view text, Image* into,
                         int intoX, int intoY) {
  const auto print = [&](int px, int py, double size, bool bold, std::uint32_t colour) {
    d.CurrentX = px - intoX;
    d.CurrentY = py - intoY;
    d.FontSize = size;
    d.FontBold = bold;
    d.ForeColor = colour;
    const Rect r = into ? d.Print(*into, text) : d.Print(text);
    return Rect{r.x + intoX, r.y + intoY, r.w, r.h};
  };
  const Rect shadow = print(x + look.shadowDX, y + look.shadowDY, face + look.shadowGrow, look.shadowBold, look.shadowColor);
  return Union(shadow, print(x, y, face, look.faceBold, look.faceColor));
}

// Slot text: a grey shadow one point larger, 3 pixels down and left, then
// the black face over it. Text that would reach `right` (the inner edge of
// the slot's bevel) is drawn smaller, in quarter points, rather than cut or
// spilled over the bevel.
Rect Form::PrintSlotText(int x, int y, int right, const std::string& text) {
  const bool bold = d.FontBold;
  const double face = FittingFace(text, x + kShadowDX, bold, x, kSlotPoints, right);
  return PrintShadowed({kShadowDX, kShadowDY, 1, bold, bold, RGB(100, 100, 100), 0}, x, y, face, text);
}

void Form::RedrawSlot(std::int16_t i) {
  const Rect boxes[] = {{slots.NameX[i], slots.NameY, kSlotBoxW, kSlotBoxH}, {slots.ScoreX[i], slots.ScoreY + kScoreBoxDY, kSlotBoxW, kSlotBoxH},
                        slots.SlotInk[i]};
  for (const Rect& r : boxes) d.PaintPicture(sp.pbForm, r.x, r.y, r.w, r.h, r.x, r.y);
  const int right = kSlotInnerRight[i];
  slots.SlotInk[i] = Rect{};
  if (!slots.SlotName[i].empty()) slots.SlotInk[i] = PrintSlotText(slots.NameX[i], slots.NameY, right, slots.SlotName[i]);
  if (!slots.SlotNumber[i].empty())
    slots.SlotInk[i] = Union(slots.SlotInk[i], PrintSlotText(slots.ScoreX[i], slots.ScoreY, right, slots.SlotNumber[i]));
}

void Form::PrintName(std::int16_t i, const std::string& N) {
  slots.SlotName[i] = N;
  RedrawSlot(i);
}

void Form::PrintScore(std::int16_t i, std::int16_t S) {
  slots.SlotNumber[i] = S > 0 ? IntegerPrintForm(S) : std::string();
  RedrawSlot(i);
}

void Form::PaintKolonna(std::int16_t i, float High) {
  const float h = High * static_cast<float>(kColumnRise);
  // Rounded to nearest, halves to even (the default rounding mode).
  const int N = static_cast<int>(std::lrint(h + kColumnMinH));
  const int T = static_cast<int>(std::lrint(static_cast<float>(slots.KolonnaY) - (h + kColumnMinH)));
  d.PaintPicture(sp.pbForm, slots.KolonnaX[i], kColumnClearY, kColumnW, kColumnClearH, slots.KolonnaX[i], kColumnClearY);
  PaintTransparentPicture(d, {slots.KolonnaX[i], T, kColumnW, N}, sp.pbKol[i], 0, 0);
  PaintTransparentPicture(d, {slots.KolonnaX[i] + kFootDX, slots.KolonnaY - kFootH, kFootW, kFootH}, sp.pbKolNiz[i], 0, 0);
}

}  // namespace glomb
