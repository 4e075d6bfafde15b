// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the game-over picture over a full board, the player's
// file set back to "no game", a pause, then the end-of-game step that
// records a better best score and brings the player panel back.
#include "game/form.h"
#include "players/roster_rules.h"
#include "screen/transparent.h"

namespace glomb {

void Form::GameOverSteps() {
  PaintTransparentPicture(d, {kBoardX, kBoardY, kBoardSize, kBoardSize}, sp.pbGameOver, 0, 0);
  d.Refresh();
  EndSelection();
  // The game is over: no move to take back, no frame on the game-over picture.
  ForgetUndo();
  HideCursor();
  // Only a picked player's game reaches a full board (the board takes no
  // clicks otherwise), so this file is always a player's own. A better best
  // score reaches the disk now, before the no-game record, though the panel
  // shows it only after the pause: a game over never costs the score.
  if (CurPlayer >= 1) {
    RosterRows after{Players, PlayerCount};
    PromoteAfterGame(after, CurPlayer, Score);
    WriteRoster(after, false, "The new best score was not saved");
    ClearPole(Players[CurPlayer].Name, false);
  }
  tGameOver().SetEnabled(true);
}

void Form::tGameOver_Timer() {
  tGameOver().SetEnabled(false);
  EndSelection();
  ForgetUndo();
  HideCursor();  // the panel takes the board
  if (CurPlayer >= 1) {
    RosterRows rows{Players, PlayerCount};
    PromoteAfterGame(rows, CurPlayer, Score);
    Players = rows.Players;
    SaveListIfChanged();
  }
  PrintName(1, "");
  PrintScore(1, 0);
  CurPlayer = 0;
  PaintList();
}

}  // namespace glomb
