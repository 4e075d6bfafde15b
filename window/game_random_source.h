// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's random numbers come from: the generator seeded from the
// time of day that a player gets, a seeded one for benchmarks and soak runs,
// and a scripted one that hands out chosen numbers first (tests).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "core/rules.h"

namespace glomb {

// Seeded from the time of day: seconds since local midnight, with the fraction.
std::unique_ptr<Random> MakeTimeOfDayRandom();
// A seeded generator: the same seed gives the same game.
std::unique_ptr<Random> MakeSeededRandom(std::uint64_t seed);

// Hands out the scripted numbers first, then those of a seeded generator.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::deque<double> script = {}) : script_(std::move(script)) {}
  double Rnd() override;
  std::unique_ptr<Random> Clone() const override;
  void Restore(const Random& saved) override;
  void Push(double r) { script_.push_back(r); }
  // The number r for which Draw(n) gives v.
  static double For(int v, int n) { return (v - 0.5) / n; }
  // How many numbers were asked for, and how many of them were scripted.
  int draws = 0;
  int scriptedDraws = 0;

 private:
  std::deque<double> script_;
  std::unique_ptr<Random> fallback_ = MakeSeededRandom(7);
};

}  // namespace glomb
