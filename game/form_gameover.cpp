// The end of a game: the game-over picture over a full board, a pause, then
// the end-of-game step.
#include "game/form.h"
#include "screen/transparent.h"

namespace glomb {

void Form::GameOverSteps() {
  PaintTransparentPicture(d.hDC(), kBoardX, kBoardY, kBoardSize, kBoardSize, sp.pbGameOver, 0, 0, kKeyColor, 0);
  d.Refresh();
  EndSelection();
  tGameOver().SetEnabled(true);
}

void Form::tGameOver_Timer() {
  tGameOver().SetEnabled(false);
  EndSelection();
  PrintName(1, "");
  PrintScore(1, 0);
  CurPlayer = 0;
  PaintList();
}

// Until the player panel exists, leaving a game starts the next one.
void Form::PaintList() {
  NewGame();
  UpdateScores();
}

}  // namespace glomb
