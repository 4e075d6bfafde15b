// The game window's creation and start-up, the random source, and the
// routing of control events to the handlers named after each control.
#include <chrono>
#include <ctime>
#include <random>

#include "game/form.h"

namespace glomb {
namespace {

class MersenneRandom : public Random {
 public:
  explicit MersenneRandom(std::uint64_t seed) : gen_(seed) {}
  double Rnd() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace

std::unique_ptr<Random> MakeSeededRandom(std::uint64_t seed) {
  return std::make_unique<MersenneRandom>(seed);
}

// Seconds since local midnight, in microseconds so that the fraction counts.
std::unique_ptr<Random> MakeTimeOfDayRandom() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
  const std::uint64_t seed =
      (static_cast<std::uint64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000000 +
      static_cast<std::uint64_t>(micros);
  return MakeSeededRandom(seed);
}

Form::Form(Display& display, Sprites& sprites)
    : d(display), sp(sprites), rnd_(MakeSeededRandom(0)) {}

void Form::Form_Load() {
  Height = 480;
  d.Height = Height;
}

void Form::Form_Activate() {
  // 1. The only seeding; every later draw continues this sequence.
  if (!randomFixed_) rnd_ = MakeTimeOfDayRandom();
  // 2. The whole background.
  d.PaintPicture(sp.pbForm, 0, 0);
  // 3. What lies under the exit key, so its animation can be wiped away.
  const Hotspot& exit = hs(HotspotId::imExit);
  CopyRect(sp.pbExitBack, 0, 0, 60, 60, d.hDC(), exit.Left, exit.Top);
  // 4. Run directions, in the order the run finder reads them.
  RunSign = kRunSign;
  // 5. Preview places.
  NextX = {0, 242, 304, 365};
  NextY = 25;
  // 6. Name, score and column places: index 1 the current game, 2 the leader.
  KolonnaX = {0, 44, 506};
  KolonnaY = 420;
  NameX = {0, 20, 502};
  NameY = 48;
  ScoreX = {0, 20, 502};
  ScoreY = 74;
  FinishStartUp();
}

// The end of start-up: both columns, then what the board area shows.
void Form::FinishStartUp() {
  PaintKolonna(1, 0);
  PaintKolonna(2, 1);
  PaintList();
}

void Form::Form_Unload() {
  // The window system wants the program gone; leave as the exit key does.
  imExit_MouseDown(kLeftButton, 0, 0, 0);
}

void Form::imExit_MouseDown(std::int16_t, std::int16_t, float, float) { d.End(); }

void Form::TimerTick(TimerId t) {
  switch (t) {
    case TimerId::tAni: tAni_Timer(); break;
    case TimerId::tSelAni: tSelAni_Timer(); break;
    case TimerId::tGameOver: tGameOver_Timer(); break;
    case TimerId::tExitAni: break;
    case TimerId::Count: break;
  }
}

void Form::HotspotMouseMove(HotspotId, std::int16_t, std::int16_t, float, float) {}

void Form::HotspotMouseDown(HotspotId h, std::int16_t Button, std::int16_t Shift, float X, float Y) {
  switch (h) {
    case HotspotId::imExit: imExit_MouseDown(Button, Shift, X, Y); break;
    default: break;
  }
}

void Form::Form_KeyDown(std::int16_t, std::int16_t) {}

}  // namespace glomb
