// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the game-over picture over a full board, the player's
// file set back to "no game", a pause, then the end-of-game step that
// records a better best score and brings the player panel back.
#include "game/form.h"
#include "screen/transparent.h"

namespace glomb {

void Form::GameOverSteps() {
  PaintTransparentPicture(d.hDC({kBoardX, kBoardY, kBoardSize, kBoardSize}), kBoardX, kBoardY, kBoardSize, kBoardSize, sp.pbGameOver, 0, 0, kKeyColor, 0);
  d.Refresh();
  EndSelection();
  // Only a picked player's game reaches a full board (the board takes no
  // clicks otherwise), so this file is always a player's own.
  if (CurPlayer >= 1) ClearPole(Players[CurPlayer].Name, false);
  tGameOver().SetEnabled(true);
}

void Form::tGameOver_Timer() {
  tGameOver().SetEnabled(false);
  EndSelection();
  if (CurPlayer >= 1 && Score > Players[CurPlayer].BestScore) {
    // Up past every row with a lower best score, never past an equal one.
    Players[CurPlayer].BestScore = Score;
    const PlayerRec moving = Players[CurPlayer];
    int i = CurPlayer;
    for (; i >= 2 && Score > Players[i - 1].BestScore; --i) Players[i] = Players[i - 1];
    Players[i] = moving;
  }
  PrintName(1, "");
  PrintScore(1, 0);
  CurPlayer = 0;
  PaintList();
}

}  // namespace glomb
