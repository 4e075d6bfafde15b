// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the last move back: the board, the previews, the score and the
// random numbers as they stood before it, drawn again as a loaded game is.
// Undo is there to put a slip right, not to try the luck again: the same
// move afterwards brings the same new balls, and any other move draws its
// balls from numbers the undone move never showed.
#include "window/form.h"

namespace glomb {

void Form::Undo() {
  if (!undo_ || !GameSettled()) return;
  EndSelection();
  undone_ = Undone{undoMove_, game.Rnd};
  game = *undo_;
  PaintGame();
  UpdateScores();
  undo_.reset();
}

void Form::ForgetUndo() {
  // A move just taken back has shown the numbers it drew: whatever comes
  // next (a new game, the next move of a game loaded again) draws from
  // beyond them, as another move right after the undo would.
  if (undone_) game.Rnd = std::move(undone_->after);
  undo_.reset();
  undone_.reset();
}

}  // namespace glomb
