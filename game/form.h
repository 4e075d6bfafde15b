// The game window `f`: the one object that owns the game's state and whose
// methods are its handlers and drawing operations. The methods are defined
// in the folder of their subsystem (game/, screen/, players/, keys/); each is
// a short sequence of steps over the rules in game/rules.h and the display
// services in screen/display.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/random_source.h"
#include "game/rules.h"
#include "game/state.h"
#include "players/roster.h"
#include "screen/catalogue.h"
#include "screen/display.h"
#include "screen/exit_animation.h"
#include "screen/score_display.h"

namespace glomb {

// The window's state comes in groups, one per subsystem (game/state.h);
// the window is all of them at once, so its methods use the game's own
// names (`Pole`, `SelX`, `Score`) and a group can still be copied, compared
// or reset as a whole.
class Form : public EventSink,
             public GameState,
             public Roster,
             public ScoreDisplay,
             public ExitAnimation {
 public:
  Form(Display& display, Sprites& sprites);

  // Replaces the random source before start-up seeds it (tests).
  void UseRandom(std::unique_ptr<Random> r) { rnd_ = std::move(r); randomFixed_ = true; }

  // --- Start-up -----------------------------------------------------------
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload() override;
  // The last step of start-up: what the window shows once it is ready.
  void FinishStartUp();

  // --- Board and ball painting -------------------------------------------
  void PaintPole();
  void PaintShar(std::int16_t x, std::int16_t y, std::int16_t Cvet, std::int16_t Poza);
  void EraseShar(std::int16_t x, std::int16_t y);

  // --- Name and score display --------------------------------------------
  void UpdateScores();
  void PrintName(std::int16_t i, const std::string& N);
  void PrintScore(std::int16_t i, std::int16_t S);
  void PaintKolonna(std::int16_t i, float High);

  // --- Path search and the walk ------------------------------------------
  bool Way(std::int16_t SX, std::int16_t SY, std::int16_t FX, std::int16_t FY, std::int16_t Cvet);
  void WayMove(std::int16_t& x, std::int16_t& y, std::int16_t Cvet);

  // --- Runs ---------------------------------------------------------------
  std::int16_t BallsOut(std::int16_t x, std::int16_t y, std::int16_t Cvet);

  // --- New balls and new game --------------------------------------------
  void NewGame();
  void DefNext3();
  bool DefFreeKoht(std::int16_t& x, std::int16_t& y);
  bool Add3Shara();
  void tAni_Timer();

  // --- Selecting and moving ----------------------------------------------
  void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void tSelAni_Timer();
  // Ends a selection: the pulsing stops and SelX = 0.
  void EndSelection();
  // True while clicks on the board may act: a game is on the board, no ball
  // walks and no new balls are appearing.
  bool BoardAcceptsClicks() const;

  // --- Game over ----------------------------------------------------------
  // The board is full and the new balls removed nothing.
  void GameOverSteps();
  void tGameOver_Timer();

  // --- Player panel -------------------------------------------------------
  void PaintList();

  // --- Exit key -----------------------------------------------------------
  void imExit_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);

  // --- Events from the display services -----------------------------------
  void TimerTick(TimerId t) override;
  void HotspotMouseMove(HotspotId h, std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void HotspotMouseDown(HotspotId h, std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override;

  Display& d;
  Sprites& sp;

  // Shorthands for the controls.
  Timer& tAni() { return d.timer(TimerId::tAni); }
  Timer& tSelAni() { return d.timer(TimerId::tSelAni); }
  Timer& tGameOver() { return d.timer(TimerId::tGameOver); }
  Timer& tExitAni() { return d.timer(TimerId::tExitAni); }
  Hotspot& hs(HotspotId h) { return d.hotspot(h); }
  Random& rnd() { return *rnd_; }

  // Height of the client area, set by Form_Load.
  int Height = 0;

 private:
  // Wipes slot i and prints its name and number again.
  void RedrawSlot(std::int16_t i);
  Rect PrintSlotText(int x, int y, int right, const std::string& text);

  std::unique_ptr<Random> rnd_;
  bool randomFixed_ = false;
};

}  // namespace glomb
