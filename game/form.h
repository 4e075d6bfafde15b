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

#include "game/rules.h"
#include "screen/catalogue.h"
#include "screen/display.h"

namespace glomb {

// One row of the roster.
struct PlayerRec {
  std::string Name;
  std::int16_t BestScore = 0;
};

// The random source the game uses unless a test supplies its own: seeded
// from the time of day (seconds since midnight, with the fraction).
std::unique_ptr<Random> MakeTimeOfDayRandom();
// A seeded generator, for tests and benchmarks.
std::unique_ptr<Random> MakeSeededRandom(std::uint64_t seed);

class Form : public EventSink {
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

  // --- Game state ---------------------------------------------------------
  // The board and everything a turn shares between its steps.
  Board Pole;
  std::array<std::int16_t, 4> Next3{};       // [1..3] next colours; [0] balls just placed
  std::array<std::array<std::int16_t, 3>, 4> NewShar{};  // [i][1] column, [i][2] row of new ball i
  std::int16_t AniPoza = 0;                  // frame of the appearance animation, 0..4
  bool PoleFull = false;                     // the last Add3Shara left no empty cell
  std::array<std::int16_t, 4> NextX{};       // [1..3] x of the previews
  std::int16_t NextY = 0;
  std::int16_t Score = 0;
  std::int16_t SelX = 0, SelY = 0;           // selected ball; SelX = 0: none
  std::int16_t SelPoza = 0;                  // 0 or 1, phase of the pulsing
  PoleWayGrid PoleWay;
  RunSignTable RunSign{};
  bool Walking = false;                      // a ball is walking along its route

  // --- Roster -------------------------------------------------------------
  std::array<PlayerRec, 9> Players{};        // rows 1..8, best first
  std::int16_t PlayerCount = 0;
  std::int16_t CurPlayer = 0;                // 0: no game on the board

  // --- Score display ------------------------------------------------------
  std::int16_t LeaderScore = 0;
  bool LeaderPassed = false;
  std::array<std::int16_t, 3> NameX{}, ScoreX{}, KolonnaX{};  // [1..2]
  std::int16_t NameY = 0, ScoreY = 0, KolonnaY = 0;

  // --- Exit animation -----------------------------------------------------
  std::int16_t ExitPoza = 0, ExitX = 0, ExitY = 0;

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
  void PrintSlotText(int x, int y, int boxY, const std::string& text);

  std::unique_ptr<Random> rnd_;
  bool randomFixed_ = false;
};

}  // namespace glomb
