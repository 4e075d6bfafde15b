// SPDX-License-Identifier: GPL-3.0-or-later
// Where a selected ball would go, shown before it goes: whatever points at
// a cell (the pointer, the keyboard's frame) asks for the route there, and
// the route view (window/route_view.cpp) draws it while a ball is picked
// and the board is settled.
#include "window/form.h"

namespace glomb {

void Form::PointerMoved(int x, int y) {
  std::int16_t cx = 0, cy = 0;
  if (x < 0 || !CellAt(static_cast<float>(x), static_cast<float>(y), cx, cy)) {
    route.Hide();
    return;
  }
  ShowRouteTo(cx, cy);
}

void Form::ShowRouteTo(std::int16_t x, std::int16_t y) {
  if (!GameSettled() || ui.SelX == 0 || !InPole(x) || !InPole(y) || game.Pole(x, y) != 0 || game.Pole(ui.SelX, ui.SelY) == 0) {
    route.Hide();
    return;
  }
  route.ShowRoute(game.Pole, {ui.SelX, ui.SelY}, {x, y});
}

void Form::tRefused_Timer() { route.ClearRefusal(); }

}  // namespace glomb
