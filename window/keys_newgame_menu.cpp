// SPDX-License-Identifier: GPL-3.0-or-later
// The New Game and Menu keys below the board. Both act only on a settled
// game: not over the panel, not while a ball walks or new balls appear, and
// not in the pause after a full board, whose game is already over.
#include "window/form.h"

namespace glomb {

void Form::imKeyNG_MouseDown(std::int16_t, std::int16_t, float, float) { StartNewGame(); }

void Form::StartNewGame() {
  if (!GameSettled()) return;
  keys.SetKeyLook(HotspotId::imKeyNG, KeyLook::Pressed);
  NewGame();
  UpdateScores();
}

void Form::imKeySL_MouseDown(std::int16_t, std::int16_t, float, float) { EndGameToPanel(); }

void Form::EndGameToPanel() {
  if (!GameSettled()) return;
  keys.SetKeyLook(HotspotId::imKeySL, KeyLook::Pressed);
  EndSelection();
  SavePole(roster.Players[roster.CurPlayer].Name, game);
  FinishGame();
}

}  // namespace glomb
