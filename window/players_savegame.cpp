// SPDX-License-Identifier: GPL-3.0-or-later
// One player's saved game on the board: loaded when the player is picked on
// the panel. The file itself, checked whole before anything of it reaches
// the board, is the player files part's (window/player_files.h).
#include "window/form.h"

namespace glomb {

void Form::LoadPole(const std::string& FileName) {
  const std::optional<SavedGame> saved = files.Read(FileName);
  EndSelection();
  undo.Forget(game);     // a loaded game starts with no move to take back
  undo.ForgetDeleted();  // and a game played ends the chance to bring a player back
  if (saved && saved->HasGame) {
    PlayerFiles::Restore(*saved, game);
    PaintGame();
  } else {
    // No game stored, or a file that is missing or damaged: a fresh game.
    NewGame();
  }
  PrintName(1, FileName);
  UpdateScores();
  d.Refresh();
}

}  // namespace glomb
