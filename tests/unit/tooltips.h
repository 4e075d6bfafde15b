// SPDX-License-Identifier: GPL-3.0-or-later
// The game's tooltips, each at a point on its control on the screen it is
// on, and one shown in a headless game: what the tests of their texts share.
#pragma once

#include <string>

#include "tests/unit/harness.h"

namespace glomb::testing {

struct TooltipCase {
  const char* english;
  int x, y;        // a point on the control
  const char* on;  // the screen it is on: "panel", "game" or "entry"
};
inline constexpr TooltipCase kTooltips[] = {
    {"New", 183, 237, "panel"},          {"Delete", 457, 237, "panel"},
    {"Click", 300, 130, "panel"},        {"Sound on or off (M)", 175, 35, "panel"},
    {"How to play (F1)", 209, 35, "panel"}, {"Menu", 323, 435, "game"},
    {"New Game", 260, 435, "game"},      {"Enter new name", 473, 207, "entry"},
};

// A tooltip brought up in `g` by resting the pointer on its control: the
// frame just before it came, and the pale inside of its box as the
// presented frame shows it (empty when no box is there).
struct ShownTooltip {
  Image before;
  Rect inside;
};
inline ShownTooltip ShowTooltip(Game& g, const TooltipCase& c) {
  g.Start();
  if (std::string(c.on) == "game") g.PickPlayer(1);
  if (std::string(c.on) == "entry") g.p.Click(183, 237);
  g.Advance(300);
  g.p.Move(c.x, c.y);
  g.Advance(100);
  ShownTooltip shown{g.p.frame, {}};
  g.Advance(700);
  for (int y = 0; y < g.p.frame.h; ++y)
    for (int x = 0; x < g.p.frame.w; ++x)
      if (g.p.frame.At(x, y) == MakePixel(255, 255, 225) && shown.before.At(x, y) != MakePixel(255, 255, 225))
        shown.inside = Union(shown.inside, Rect{x, y, 1, 1});
  return shown;
}

}  // namespace glomb::testing
