// The name and score slots at the top and the two marble columns at the
// bottom: slot and column 1 show the game on the board, 2 the leader.
#include <cmath>

#include "game/form.h"
#include "screen/transparent.h"

namespace glomb {

void Form::UpdateScores() {
  PrintScore(1, Score);
  if (LeaderPassed) {
    // Score >= LeaderScore here; with both 0 the leader's column stays full.
    PaintKolonna(2, Score == 0 ? 1.0f : static_cast<float>(static_cast<double>(LeaderScore) / Score));
  } else if (Score < LeaderScore) {
    PaintKolonna(1, static_cast<float>(static_cast<double>(Score) / LeaderScore));
  } else {
    LeaderPassed = true;
    PaintKolonna(1, 1);
    PaintKolonna(2, Score == 0 ? 1.0f : static_cast<float>(static_cast<double>(LeaderScore) / Score));
  }
}

// Slot text: a grey shadow one point larger, 3 pixels down and left, then
// the black face over it. Both stay inside the box that clears the slot, so
// the next clear takes all of it away: our face's shadow reaches a few rows
// below the box and the shadow starts left of it.
void Form::PrintSlotText(int x, int y, int boxY, const std::string& text) {
  d.TextClip = Display::Rect{x, boxY, 120, 30};
  d.CurrentX = x - 3;
  d.CurrentY = y + 3;
  d.FontSize = 21;
  d.ForeColor = RGB(100, 100, 100);
  d.Print(text);
  d.CurrentX = x;
  d.CurrentY = y;
  d.FontSize = 20;
  d.ForeColor = 0;
  d.Print(text);
  d.TextClip.reset();
}

void Form::PrintName(std::int16_t i, const std::string& N) {
  d.PaintPicture(sp.pbForm, NameX[i], NameY, 120, 30, NameX[i], NameY);
  if (!N.empty()) PrintSlotText(NameX[i], NameY, NameY, N);
}

void Form::PrintScore(std::int16_t i, std::int16_t S) {
  d.PaintPicture(sp.pbForm, ScoreX[i], ScoreY + 2, 120, 30, ScoreX[i], ScoreY + 2);
  if (S > 0) PrintSlotText(ScoreX[i], ScoreY, ScoreY + 2, Display::IntegerPrintForm(S));
}

void Form::PaintKolonna(std::int16_t i, float High) {
  const float h = High * 182.0f;
  // Rounded to nearest, halves to even (the default rounding mode).
  const int N = static_cast<int>(std::lrint(h + 83.0f));
  const int T = static_cast<int>(std::lrint(static_cast<float>(KolonnaY) - (h + 83.0f)));
  d.PaintPicture(sp.pbForm, KolonnaX[i], 150, 91, 250, KolonnaX[i], 150);
  PaintTransparentPicture(d.hDC(), KolonnaX[i], T, 91, N, sp.pbKol[i], 0, 0, kKeyColor, 0);
  PaintTransparentPicture(d.hDC(), KolonnaX[i] + 22, KolonnaY - 10, 48, 10, sp.pbKolNiz[i], 0, 0, kKeyColor, 0);
}

}  // namespace glomb
