// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the last move back: the board, the previews, the score and the
// random numbers as they stood before it (window/undo_memory.h), drawn
// again as a loaded game is.
#include "window/form.h"

namespace glomb {

void Form::Undo() {
  if (!undo.CanUndo() || !GameSettled()) return;
  EndSelection();
  undo.TakeBack(game);
  PaintGame();
  UpdateScores();
}

}  // namespace glomb
