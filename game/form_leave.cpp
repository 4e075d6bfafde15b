// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the program: by the exit key, the window manager's close, a
// signal or the display going away, always saving what the player would
// lose otherwise.

#include "game/form.h"
#include "players/roster_rules.h"
#include "players/savegame_format.h"

namespace glomb {

void Form::LeaveProgram() {
  // A ball on its way, balls appearing and a name being confirmed finish first.
  if (Busy()) {
    QuitPending = true;
    return;
  }
  QuitPending = false;
  leaving_ = true;
  saveFailed_ = false;
  // A finished game is recorded as finished; its full board is not saved.
  if (Showing() == Screen::GameOverPause) tGameOver_Timer();
  if (Showing() == Screen::Game) imKeySL_MouseDown(kLeftButton, 0, 1.0f, 1.0f);
  SaveList();
  d.End(saveFailed_ ? 1 : 0);
}

void Form::Form_Unload() { LeaveProgram(); }

void Form::ResumePendingQuit() {
  if (QuitPending) LeaveProgram();
}

void Form::PlayWithoutSaving(const std::string& why) {
  Saving = false;
  NoticeAtStart(why);
}

bool Form::SaveWithoutDrawing() {
  if (!Saving) return true;
  leaving_ = true;
  saveFailed_ = false;
  RosterRows rows{Players, PlayerCount};
  // A game on the board (not the panel, not a game already over) is saved
  // as it will stand.
  if (CurPlayer >= 1 && Showing() == Screen::Game) {
    Board board = Pole;
    if (Walking) board(WayFX, WayFY) = WayCvet;
    WritePlayerFile(Players[CurPlayer].Name, FormatSavedGame(board, Next3, Score),
                    Players[CurPlayer].Name + "'s game was not saved");
    // What the Menu key's end of the game would record.
    PromoteAfterGame(rows, CurPlayer, Score);
  } else if (CurPlayer >= 1 && Showing() == Screen::GameOverPause) {
    PromoteAfterGame(rows, CurPlayer, Score);
  }
  // The name being confirmed joins the roster, as it would after the pause.
  if (Confirming) {
    const std::string name = TypedName();
    if (NameAllowed(name)) {
      AddPlayer(rows, name);
      ClearPole(name, true);
    }
  }
  WriteRoster(rows, false, "The player list was not saved");
  return !saveFailed_;
}

}  // namespace glomb
