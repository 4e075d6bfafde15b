// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the game-over picture over a full board, the player's
// file set back to "no game", a pause, then the end-of-game step that
// records a better best score and brings the player panel back.
#include "window/form.h"
#include "core/language.h"
#include "core/number_forms.h"
#include "layout/board_marks.h"
#include "display/text_fit.h"
#include "display/transparent.h"

namespace glomb {

// The score is set in the picture's inner ring, on a disc of the panel's
// marble so that it reads over the balls, and a new best on a plaque of
// the same marble below the ring. Both lie over the picture as an overlay
// for the length of the pause: the picture under them stays as it is.
void Form::ShowFinalScore(bool newBest) {
  const int r = kRingInnerR;
  Rect area{kRingCX - r - 2, kRingCY - r - 2, 2 * r + 5, 2 * r + 5};
  if (newBest) area = Union(area, kBestPlaque);
  Image over(area.w, area.h);
  CopyRect(over, 0, 0, area.w, area.h, d.BackImage(), area.x, area.y);
  // The panel's marble lies where the board does.
  const int mx = area.x - kBoardX, my = area.y - kBoardY;
  DrawMarbleDisc(over, sp.pbMenu, mx, my, kRingCX - area.x, kRingCY - area.y, r);

  const Display::TextSettingsKept kept(d);
  const ShadowedLook look{-2, 2, 1, true, true, RGB(100, 100, 100), 0};
  // Where the face's ink of `text` lies when printed at (0, 0) now.
  const auto inkOf = [this](std::string_view text) {
    Image scratch(d.TextWidth(text) + 40, d.LineHeight() + 40);
    d.CurrentX = 20;
    d.CurrentY = 20;
    const Rect ink = d.Print(scratch, text);
    return Rect{ink.x - 20, ink.y - 20, ink.w, ink.h};
  };
  // The ink's middle on (x, y), the face a pixel up and right of it so that
  // face and shadow together sit in the middle.
  const auto centred = [&](std::string_view text, double points, int x, int y) {
    d.FontSize = points;
    const Rect ink = inkOf(text);
    PrintShadowed(d, look, x - ink.x - ink.w / 2 + 1, y - ink.y - ink.h / 2 - 1, points, text, &over, area.x, area.y);
  };
  d.FontBold = true;
  // A long number is drawn smaller rather than touch the ring.
  const std::string number = PlainForm(game.Score);
  double face = kFinalScorePoints;
  d.FontSize = face;
  while (face > 8 && d.TextWidth(number) > 2 * r - 12) d.FontSize = face -= 1;
  centred(number, face, kRingCX, kRingCY);
  if (newBest) {
    DrawMarblePlaque(over, sp.pbMenu, mx, my,
                     Rect{kBestPlaque.x - area.x, kBestPlaque.y - area.y, kBestPlaque.w, kBestPlaque.h});
    // A longer word of another language is drawn smaller rather than run
    // over the plaque's rim: face and shadow keep a margin inside it.
    // One that does not fit even at the least size is cut to fit it, with
    // an ellipsis, measured no further than it could reach.
    const int room = kBestPlaque.w - 2 * kBestMargin - kShadowSpread;
    d.FontSize = kLeastBestPoints;
    const TextWidthFn width = [this](std::string_view s) { return d.TextWidth(s); };
    TextFitter fit(width);
    const char* const said = Tr("New best!");
    std::string best = fit.Ellipsized(said, room);
    for (int narrower = room; !best.empty() && inkOf(best).w > room;)
      best = fit.CutWithEllipsis(said, narrower -= inkOf(best).w - room);
    double points = kBestPoints;
    for (d.FontSize = points; points > kLeastBestPoints && inkOf(best).w + kShadowSpread > kBestPlaque.w - 2 * kBestMargin;)
      d.FontSize = points -= 0.25;
    centred(best, points, kBestPlaque.x + kBestPlaque.w / 2, kBestPlaque.y + kBestPlaque.h / 2);
  }
  d.ShowOverlay(OverlayId::FinalScore, area.x, area.y, std::move(over));
}

void Form::GameOverSteps() {
  PaintTransparentPicture(d, {kBoardX, kBoardY, kBoardSize, kBoardSize}, sp.pbGameOver, 0, 0);
  if (roster.CurPlayer >= 1) ShowFinalScore(game.Score > roster.Players[roster.CurPlayer].BestScore);
  d.Refresh();
  EndSelection();
  // The game is over: no move to take back, no frame on the game-over picture.
  undo.Forget(game);
  HideCursor();
  // Only a picked player's game reaches a full board (the board takes no
  // clicks otherwise), so this file is always a player's own. A better best
  // score reaches the disk now, though the panel shows it only after the
  // pause.
  if (roster.CurPlayer >= 1) RecordFinishedGame(game.Score);
  tGameOver().SetEnabled(true);
}

void Form::RecordFinishedGame(std::int16_t score) {
  Roster after = roster;
  EndGame(after, score);
  rosterFile.Write(after, RosterFile::Why::NewBest);
  ClearPole(roster.Players[roster.CurPlayer].Name, false);
}

void Form::tGameOver_Timer() { FinishGame(); }

void Form::FinishGame() {
  tGameOver().SetEnabled(false);
  d.HideOverlay(OverlayId::FinalScore);
  EndSelection();
  undo.Forget(game);
  HideCursor();  // the panel takes the board
  if (roster.CurPlayer >= 1) {
    Roster next = roster;
    EndGame(next, game.Score);
    ChangeRoster(next);
  }
  PrintName(1, "");
  PrintScore(1, 0);
  PaintList();
}

}  // namespace glomb
