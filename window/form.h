// SPDX-License-Identifier: GPL-3.0-or-later
// The game window `f`: the one object that owns the game's state and whose
// methods are its handlers and drawing operations. The methods are defined
// in files of window/ named after their subsystem (each section below names
// its file); each is a short sequence of steps over the rules in
// core/rules.h and the turn in core/turn.h, the file forms in
// core/*_format.h, the display services in display/display.h and the parts
// it owns (the notices, the files, the sound switch, the name entry, the
// undo memory), which keep their own state and rules. The
// window's method files include this header, and so do main.cpp, the tests
// and the benchmarks, which drive the window.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window/game_random_source.h"
#include "core/rules.h"
#include "core/language.h"
#include "window/game_state.h"
#include "core/settings_format.h"
#include "core/roster_rules.h"
#include "layout/catalogue.h"
#include "display/display.h"
#include "window/exit_animation.h"
#include "window/game_keycard.h"
#include "window/keys_view.h"
#include "window/player_panel_view.h"
#include "window/route_view.h"
#include "window/score_slots_view.h"
#include "window/shadowed_text.h"
#include "window/name_entry.h"
#include "window/notices.h"
#include "window/player_files.h"
#include "window/roster_file.h"
#include "window/sound_switch.h"
#include "window/undo_memory.h"

namespace glomb {

// The window owns its parts: the game value, the roster, the turn under
// way and the player's side of the screen, each a value of its own kept
// under the game's own names (`game.Pole`, `ui.SelX`, `roster.CurPlayer`),
// so a part can be copied, compared or reset as a whole; and the views of
// the slots, the panel, the route, the key card, the keys and the exit
// door, each drawing itself from what it is told and keeping what it has
// on show. The handlers take the events the display services route by each
// control's number, and tell the parts.
class Form : public EventSink {
 public:
  // `dataDir` holds the roster and the saved games; nothing is read or
  // written anywhere else.
  Form(Display& display, Sprites& sprites, std::filesystem::path dataDir);

  // Nothing is written from now on (no lock on the data directory, or no
  // data directory at all); the player is told `why` once the window is up.
  void PlayWithoutSaving(const std::string& why);
  // Something the player should hear of once the window is up.
  void NoticeAtStart(const std::string& text) { notices.AtStart(text); }

  // Replaces the random source before start-up seeds it (tests).
  void UseRandom(std::unique_ptr<Random> r) { game.Rnd = RandomHandle(std::move(r)); randomFixed_ = true; }

  // --- Start-up (window/game_startup.cpp) ------------------------------------
  void Form_Load() override;
  void Form_Activate() override;
  // The last steps of start-up: the roster, the panel and both columns.
  void FinishStartUp();
  // The first frame is on screen: what start-up left for after it (the
  // first start's default files) is done now.
  void FirstFrameShown() override;
  // The text of start-up drawn again in the face the system turned out to
  // have: the panel's rows, the slots and a notice.
  void FontChanged() override;

  // --- Events from the display services (window/game_controls.cpp) -------------
  void TimerTick(int t) override;
  void HotspotMouseMove(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void HotspotMouseDown(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) override;

  // --- Keyboard play (window/game_keyboard.cpp) ------------------------------
  // Every key: the name entry takes them all while it is open; elsewhere
  // the table of key bindings in game_keyboard.cpp says what a key does on
  // which screen (the board's arrows, Space, Enter and Escape, the panel's
  // Up, Down, Enter, Delete and Insert, the shortcuts), and gives the key
  // card its rows. While the board is busy only Ctrl+Q and M count.
  void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override;
  void Form_TextInput(std::string_view utf8, std::int16_t Shift, std::int16_t KeyCode) override;
  // The pointer on a board cell hides the keyboard's frame.
  void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  // The keyboard's frame on the board (an overlay drawn over the cell's
  // ball, so a pulsing or appearing ball never covers it): whether it is on
  // screen, and the cell it is on or comes back to. It starts on the centre
  // cell (5, 5) and shows with the first arrow key; the mouse on the board
  // hides it, and it is gone whenever no game is on the board.
  bool CursorShown() const;
  Cell CursorCell() const { return ui.Cursor; }
  void ShowCursor();
  void HideCursor();
  // A click on a board cell, from the mouse or the keyboard: picks the ball
  // there or sends the picked ball there.
  void BoardClick(std::int16_t cx, std::int16_t cy);
  // The picked ball is let go: drawn at rest, no more pulsing.
  void LetGo();
  // The panel's rows from the keyboard: marks row r as a right click does,
  // or plays it as a left click does.
  void MarkRow(std::int16_t r);
  void PlayRow(std::int16_t r);

  // --- Taking a move back (window/game_undo.cpp) ------------------------------
  // The last move with all it brought (runs, points, new balls, previews)
  // is taken back, and the random numbers with it, so the same move again
  // brings the same balls. One move only; none after a new game, a load, the
  // Menu key or a game over.
  void Undo();
  bool CanUndo() const { return undo.CanUndo(); }

  // --- Key card (window/game_keycard.cpp) -------------------------------------
  // The help mark and F1: the card over the window (`keyCard`).
  void ShowKeyCard() { keyCard.Show(); }

  // --- Notices (the notices part, window/notices.h) ----------------------------
  // Tells the player of a failure (Notices::Notify).
  void Notify(const std::string& text) { notices.Notify(text); }
  bool NoticeShown() const { return notices.Shown(); }

  // --- Board and ball painting (window/screen_paint.cpp) ---------------------
  void PaintPole();
  void PaintShar(std::int16_t x, std::int16_t y, std::int16_t Cvet, std::int16_t Poza);
  void EraseShar(std::int16_t x, std::int16_t y);
  // The game on the board as `game` holds it: the empty board, every ball
  // at rest, the previews. The slots are the caller's.
  void PaintGame();

  // --- Name and score display (window/screen_scores.cpp) ---------------------
  // Drawn by the slots view (`slots`).
  void UpdateScores();
  void PrintName(std::int16_t i, const std::string& N);
  void PrintScore(std::int16_t i, std::int16_t S);
  void PaintKolonna(std::int16_t i, float High);

  // --- The walk and the arriving ball's runs (window/game_way.cpp) -----------
  // The ball of the turn shown walks its path: a pause of Delay(300) before
  // each step, in which the window stays responsive.
  void Way();
  // One step of the walk: the ball drawn at `to`, then taken from `from`.
  void WayMove(Cell from, Cell to, std::int16_t Cvet);
  // The arriving ball's runs leave the board and score: the turn shown ends.
  void BallsOut();

  // --- New balls and new game (window/game_newballs.cpp) ---------------------
  void NewGame();
  // New previews drawn from the random numbers, and painted.
  void DefNext3();
  // The previews of the next colours painted, one by one: each drawn over
  // the one before and, unless `oneByOne` is false, put on screen at once.
  void PaintNext3(bool oneByOne = true);
  // The new balls of the turn shown start to appear; with no turn shown (a
  // new game), three come onto the board as it stands. False when no cell
  // was free for one.
  bool Add3Shara();
  void tAni_Timer();
  // The new balls appearing now (none when no appearance runs).
  NewBalls Appearing() const;

  // --- Which screen is up (window/game_select.cpp) ----------------------------
  // What covers the board: the player panel, the name entry over it, a game,
  // or a finished game in its pause. Read from the controls that show them,
  // so there is no second copy to keep in step.
  enum class Screen { Panel, NameEntry, Game, GameOverPause };
  Screen Showing() const;
  // The one writer of which screen is up: the controls of the panel, the
  // name entry or the board shown, the others hidden. (The game-over pause
  // is a game whose pause timer runs.)
  void ShowScreen(Screen s);
  // The board is on its way somewhere: a ball walks, new balls appear, or a
  // new name is being confirmed. Clicks and the bottom keys wait.
  bool Busy() const;

  // --- Selecting and moving (window/game_select.cpp) -------------------------
  void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void tSelAni_Timer();
  // Ends a selection: the pulsing stops and SelX = 0.
  void EndSelection();
  // A game is on the board, not over, and no ball walks or appears: the
  // board, New Game and Menu may act.
  bool GameSettled() const;

  // --- The route under the pointer (window/game_route.cpp) --------------------
  // With a ball selected and the board settled, cell (x, y) shows where
  // the ball would go: marks along the route the walk would take to it, or
  // a cross where it cannot get there (`route` draws them). Anything else
  // shows no route. What points at a cell (the mouse, the keyboard) calls
  // this whenever it moves, so the route follows whichever moved last.
  void ShowRouteTo(std::int16_t x, std::int16_t y);
  void PointerMoved(int x, int y) override;
  // A refused move's flash has lasted its time.
  void tRefused_Timer();

  // --- Game over (window/game_gameover.cpp) ----------------------------------
  // The board is full and the new balls removed nothing.
  void GameOverSteps();
  void tGameOver_Timer();
  // The end of a game (after its pause, or by the Menu key): a better best
  // score recorded, the left slot emptied, the panel back.
  void FinishGame();
  // The game of row CurPlayer's player finished with `score`, as the game
  // over and leaving both record it: the roster with a better best score
  // reaches the disk first, then the player's file holds no game, so that
  // a failure between the two never costs the score. The roster in memory
  // stays as it is: the panel shows the change once the game has ended.
  void RecordFinishedGame(std::int16_t score);

  // --- Roster file (window/players_list_file.cpp, the part window/roster_file.h)
  // The roster as the file holds it, or the default roster.
  void LoadList();
  // The roster becomes `next`, and reaches the disk when its rows are not
  // what the file holds: the one way a player is added, deleted, brought
  // back or promoted while the game runs.
  void ChangeRoster(const Roster& next);

  // --- Saved game file (window/players_savegame.cpp, the part window/player_files.h)
  void LoadPole(const std::string& FileName);
  // The game `g` as the player `FileName`'s saved game, as the Menu key and
  // leaving both save it.
  void SavePole(const std::string& FileName, const GameValue& g) { files.Save(FileName, g); }
  void ClearPole(const std::string& FileName, bool Append) { files.Clear(FileName, Append); }

  // --- Player panel (window/players_panel.cpp) -------------------------------
  // Drawn by the panel view (`panel`).
  void PaintList();
  void PrintPlayer(std::int16_t ppPos, const std::string& ppName, std::int16_t ppScore, bool Black);
  void ErasePlayer(std::int16_t ppPos);
  void imMenu_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);

  // --- New player name entry (window/players_newplayer.cpp) ------------------
  void imKeyNP_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  // The New key pressed: the name entry opens over the panel.
  void OpenNameEntry();
  // Escape: the name entry closes with nothing added.
  void CancelNameEntry();
  // The typed name confirmed: after its pause the player joins the roster
  // with an empty game (a name the roster cannot take is refused).
  void AddTypedPlayer();
  // A key while the name entry is open (or a name is being confirmed).
  void NameEntry_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
  // The name entry's field drawn again with the name in the window's face.
  void ShowNewName();
  void imKeyEYNenter_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  // The confirmed name `name` joins `into` and its file holds no game, as
  // the name entry and leaving both add it; `into` is the caller's to write.
  void AddConfirmedName(Roster& into, const std::string& name);

  // --- Deleting a player (window/players_delete.cpp) -------------------------
  void imKeyDP_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  // The Delete key pressed: the marked row's player leaves the roster.
  void DeleteMarkedRow();
  // Ctrl+Z on the panel: the last deleted player back at their row, with
  // their best score, while nothing else has changed the roster (no player
  // added or deleted, no game played since); else nothing.
  void UndeletePlayer();

  // --- Key hover (window/keys_hover.cpp) -------------------------------------
  void imKeyNP_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeyNPBG_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeyDP_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeyDPBG_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeyEYNenter_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeyEYNenterBG_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeySL_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeyNG_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeyNGSLQBG_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  // The pointer left the window: every key at rest, no route.
  void PointerLeft() override;

  // --- New Game and Menu keys (window/keys_newgame_menu.cpp) -------------------------
  void imKeyNG_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void imKeySL_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  // The New Game key pressed: a fresh game replaces the one on the board.
  void StartNewGame();
  // The Menu key pressed: the game is saved and ended, the panel comes back.
  void EndGameToPanel();

  // --- The sound switch (the part window/sound_switch.h) -------------------------
  // The player's settings from `file` (SoundSwitch::UseFile).
  void UseSettingsFile(const std::filesystem::path& file) { sound.UseFile(file); }
  // M, or a click on the speaker mark: every sound off, or on again.
  void ToggleSound() { sound.Toggle(); }
  void PaintSoundMark() { sound.PaintMark(); }

  // --- Exit key and its animation (window/screen_exit.cpp) -------------------
  void imExit_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void tExitAni_Timer();
  void imExit_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);

  // --- Leaving (window/game_leave.cpp) ----------------------------------------
  // Every way out (the exit key, Ctrl+Q, the window manager, a signal):
  // saves everything and ends the program, at once and drawing nothing.
  void LeaveProgram();
  // The window system asks the program to close (window manager, signal).
  void Form_Unload() override;
  // The one save policy of every way out, a lost display's included. The
  // game on the board is saved as it will stand once a walking ball has
  // arrived and appearing balls stand (its runs scored, new balls placed,
  // new previews drawn); a game that this fills the board of, or one in
  // its game-over pause, is recorded as finished with its best score; a
  // name being confirmed joins the roster; then the roster is written.
  // Each file is written at most once, nothing is drawn, and the game in
  // memory is left as it is. False when a write failed.
  bool SaveEverything();

  Display& d;
  Sprites& sp;

  GameValue game;   // the board, previews, score and random numbers: what a save holds
  Roster roster;    // the players, best first, and the current row
  TurnState turn;   // the turn being shown (while it is, `game` is the value shown)
  UiState ui;       // the picked ball, the keyboard's frame, the name being typed
  ScoreSlotsView slots;  // the top of the window: previews' places, slots, columns
  ExitAnimation door;    // the exit key's glide and door
  PlayerPanelView panel; // the panel's rows as drawn
  RouteView route;       // the route's marks on show, and a refused cell's flash
  KeyCard keyCard;       // the card that teaches the game and the keys
  KeysView keys;         // the keys' looks and their surrounds

  // Shorthands for the controls.
  Timer& tAni() { return d.timer(TimerId::tAni); }
  Timer& tSelAni() { return d.timer(TimerId::tSelAni); }
  Timer& tGameOver() { return d.timer(TimerId::tGameOver); }
  Timer& tExitAni() { return d.timer(TimerId::tExitAni); }
  Timer& tRefused() { return d.timer(TimerId::tRefused); }
  Hotspot& hs(HotspotId h) { return d.hotspot(h); }
  const Hotspot& hs(HotspotId h) const { return d.hotspot(h); }
  Random& rnd() { return *game.Rnd; }

 private:
  // The final score over the game-over picture.
  void ShowFinalScore(bool newBest);

  bool randomFixed_ = false;
 public:
  // The parts that keep the game's files and what the player is told, each
  // with its own state and rules; the window routes its events to them.
  // Declared after `d` and `sp`, which they are built on, and in the order
  // they use one another.
  Notices notices;        // every notice, and the one path of a failure
  PlayerFiles files;      // the data directory and the players' saved games
  RosterFile rosterFile;  // GlombList
  SoundSwitch sound;      // the sound switch and the settings file
  NameEntry nameEntry;    // the name being typed and the names allowed
  UndoMemory undo;        // the move and the deletion to take back
};

}  // namespace glomb
