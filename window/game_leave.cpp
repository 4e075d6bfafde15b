// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the program: by the exit key, the window manager's close, a
// signal or the display going away, always saving what the player would
// lose otherwise.

#include "window/form.h"
#include "core/language.h"
#include "core/roster_rules.h"
#include "core/savegame_format.h"

namespace glomb {

void Form::LeaveProgram() {
  const bool saved = SaveEverything();
  d.End(saved ? 0 : 1);
}

void Form::Form_Unload() { LeaveProgram(); }

void Form::PlayWithoutSaving(const std::string& why) {
  files.StopSaving();
  notices.AtStart(why);
}

bool Form::SaveEverything() {
  if (!files.Saving()) return true;
  notices.BeginLeaving();
  Roster rows = roster;
  const Screen up = Showing();
  if (roster.CurPlayer >= 1 && up == Screen::Game) {
    // The game as the turn under way will leave it: the value after the
    // turn being shown, or the game itself when none is.
    const GameValue& settled = turn.shown ? turn.shown->after : game;
    const bool over = turn.shown && turn.shown->gameOver;
    if (over) {
      // Recorded as a game over records it, which writes the roster.
      RecordFinishedGame(settled.Score);
      return !notices.Failed();
    }
    // What the end of the game records: a better best score.
    PromoteAfterGame(rows, roster.CurPlayer, settled.Score);
    SavePole(roster.Players[roster.CurPlayer].Name, settled);
  } else if (roster.CurPlayer >= 1 && up == Screen::GameOverPause) {
    PromoteAfterGame(rows, roster.CurPlayer, game.Score);
  } else if (nameEntry.Confirming()) {
    // The name being confirmed joins the roster, as it would after the pause.
    const std::string name = nameEntry.TypedName();
    if (nameEntry.Allowed(name, roster)) AddConfirmedName(rows, name);
  }
  rosterFile.Write(rows);
  return !notices.Failed();
}

}  // namespace glomb
