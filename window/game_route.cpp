// SPDX-License-Identifier: GPL-3.0-or-later
// Where a selected ball would go, shown before it goes: the route the walk
// would take to the cell under the pointer, marked in the cells it passes,
// and a refused move's flash. The marks are overlays, one per cell, each
// holding its own cell with the mark on it: they cover nothing beside
// their cell and take nothing with them when they go.
#include "window/form.h"
#include "layout/board_marks.h"

namespace glomb {
namespace {
int RouteOverlay(std::int16_t x, std::int16_t y) { return static_cast<int>(OverlayId::Route) + 9 * (y - 1) + (x - 1); }
}  // namespace

void Form::PointerMoved(int x, int y) {
  std::int16_t cx = 0, cy = 0;
  if (x < 0 || !CellAt(static_cast<float>(x), static_cast<float>(y), cx, cy)) {
    HideRoute();
    return;
  }
  ShowRouteTo(cx, cy);
}

void Form::ShowRouteTo(std::int16_t x, std::int16_t y) {
  if (!GameSettled() || ui.SelX == 0 || !InPole(x) || !InPole(y) || game.Pole(x, y) != 0 || game.Pole(ui.SelX, ui.SelY) == 0) {
    HideRoute();
    return;
  }
  if (route.toX == x && route.toY == y && route.fromX == ui.SelX && route.fromY == ui.SelY) return;
  HideRoute();
  route.toX = x;
  route.toY = y;
  route.fromX = ui.SelX;
  route.fromY = ui.SelY;
  // The cells the walk would step into, from the ball towards the target.
  const std::vector<Cell> path = WalkPath(game.Pole, {ui.SelX, ui.SelY}, {x, y});
  // Each mark goes over what the window holds in its cell now: the empty
  // tile, as only free cells carry marks.
  const auto mark = [this](std::int16_t cx, std::int16_t cy, RouteMark m) {
    Image cell(kCell, kCell);
    CopyRect(cell, 0, 0, kCell, kCell, d.BackImage(), CellLeft(cx), CellTop(cy));
    DrawRouteMark(cell, m);
    d.ShowOverlay(RouteOverlay(cx, cy), CellLeft(cx), CellTop(cy), std::move(cell));
    route.cells.emplace_back(cx, cy);
  };
  if (path.empty()) {
    mark(x, y, RouteMark::NoWay);
    return;
  }
  for (std::size_t i = 0; i < path.size(); ++i)
    mark(path[i].x, path[i].y, i + 1 == path.size() ? RouteMark::Goal : RouteMark::Step);
}

void Form::HideRoute() {
  for (auto [x, y] : route.cells) d.HideOverlay(RouteOverlay(x, y));
  route.cells.clear();
  route.toX = route.toY = route.fromX = route.fromY = 0;
}

void Form::ShowRefused(std::int16_t x, std::int16_t y) {
  Image cell(kCell, kCell);
  CopyRect(cell, 0, 0, kCell, kCell, d.BackImage(), CellLeft(x), CellTop(y));
  DrawRefusedFlash(cell);
  d.ShowOverlay(OverlayId::Refused, CellLeft(x), CellTop(y), std::move(cell));
  tRefused().SetEnabled(false);  // a new refusal flashes its full time
  tRefused().SetEnabled(true);
  d.LowBeep();
}

void Form::tRefused_Timer() { ClearRefusal(); }

void Form::ClearRefusal() {
  tRefused().SetEnabled(false);
  d.HideOverlay(OverlayId::Refused);
}

}  // namespace glomb
