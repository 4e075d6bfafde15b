// SPDX-License-Identifier: GPL-3.0-or-later
// The random sources: a Mersenne twister behind the game's Random interface.
#include "window/game_random_source.h"

#include <chrono>
#include <ctime>
#include <random>

namespace glomb {
namespace {

class MersenneRandom : public Random {
 public:
  explicit MersenneRandom(std::uint64_t seed) : gen_(seed) {}
  // A fresh distribution each call keeps no state of its own, so the generator alone is what Clone
  // copies and Restore brings back.
  double Rnd() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
  std::unique_ptr<Random> Clone() const override { return std::make_unique<MersenneRandom>(*this); }
  // The saved source must be a MersenneRandom: the reference dynamic_cast throws std::bad_cast on
  // any other kind.
  void Restore(const Random& saved) override { gen_ = dynamic_cast<const MersenneRandom&>(saved).gen_; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace

std::unique_ptr<Random> MakeSeededRandom(std::uint64_t seed) { return std::make_unique<MersenneRandom>(seed); }

// In microseconds, so that the fraction of the second counts.
std::unique_ptr<Random> MakeTimeOfDayRandom() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
  // Seconds since local midnight, in microseconds, plus the fraction: at 13:05:07 and 250000 µs,
  // (46800 + 300 + 7) × 1000000 + 250000 = 47107250000, so the same instant of day on two days
  // gives one seed.
  const std::uint64_t seed =
      (static_cast<std::uint64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000000 +
      static_cast<std::uint64_t>(micros);
  return MakeSeededRandom(seed);
}

// Every call counts in draws; only the answers taken from the script count in scriptedDraws.
double ScriptedRandom::Rnd() {
  ++draws;
  if (script_.empty()) return fallback_->Rnd();
  ++scriptedDraws;
  const double r = script_.front();
  script_.pop_front();
  return r;
}

}  // namespace glomb

namespace glomb {

std::unique_ptr<Random> ScriptedRandom::Clone() const {
  auto copy = std::make_unique<ScriptedRandom>(script_);
  copy->draws = draws;
  copy->scriptedDraws = scriptedDraws;
  // The fallback is cloned too, so the copy continues the unscripted numbers from the same point
  // on its own.
  copy->fallback_ = fallback_->Clone();
  return copy;
}

void ScriptedRandom::Restore(const Random& saved) {
  // As in MersenneRandom, the saved source must be of this same kind.
  const auto& from = dynamic_cast<const ScriptedRandom&>(saved);
  script_ = from.script_;
  draws = from.draws;
  scriptedDraws = from.scriptedDraws;
  fallback_->Restore(*from.fallback_);
}

}  // namespace glomb
