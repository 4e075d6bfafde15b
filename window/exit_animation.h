// SPDX-License-Identifier: GPL-3.0-or-later
// The exit key's animation: the pointer gliding onto the door, then the
// door opening and closing in a loop, one step per tick of tExitAni, until
// the pointer leaves the bottom keys. The view keeps the step it is at.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "layout/catalogue.h"

namespace glomb {

class ExitAnimation {
 public:
  ExitAnimation(Display& d, Sprites& sp) : d_(d), sp_(sp) {}

  // The glide starts from the pointer at (X, Y) twips on the key.
  void Start(float X, float Y);
  bool Running() const;
  // One step of the animation.
  void Step();
  // The door closed and still, whatever the animation was showing.
  void Close();

 private:
  Display& d_;
  Sprites& sp_;
  std::int16_t ExitPoza = 0;          // 1..5 the pointer glides, 6..20 door frames 1..15
  std::int16_t ExitX = 0, ExitY = 0;  // pointer offset when the animation started
};

}  // namespace glomb
