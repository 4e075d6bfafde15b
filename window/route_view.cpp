// SPDX-License-Identifier: GPL-3.0-or-later
// The route's marks and the refused cell's flash, each an overlay over its
// own cell.
#include "window/route_view.h"

#include "core/turn.h"
#include "layout/catalogue.h"

namespace glomb {
namespace {
int RouteOverlay(std::int16_t x, std::int16_t y) { return static_cast<int>(OverlayId::Route) + 9 * (y - 1) + (x - 1); }
}  // namespace

void RouteView::ShowRoute(const Board& pole, Cell from, Cell to) {
  if (toX_ == to.x && toY_ == to.y && fromX_ == from.x && fromY_ == from.y) return;
  Hide();
  toX_ = to.x;
  toY_ = to.y;
  fromX_ = from.x;
  fromY_ = from.y;
  // The cells the walk would step into, from the ball towards the target.
  const std::vector<Cell> path = WalkPath(pole, from, to);
  if (path.empty()) {
    Mark(to.x, to.y, RouteMark::NoWay);
    return;
  }
  for (std::size_t i = 0; i < path.size(); ++i)
    Mark(path[i].x, path[i].y, i + 1 == path.size() ? RouteMark::Goal : RouteMark::Step);
}

// The mark goes over the empty tile, as only free cells carry marks.
void RouteView::Mark(std::int16_t cx, std::int16_t cy, RouteMark mark) {
  Image cell(kCell, kCell);
  CopyRect(cell, 0, 0, kCell, kCell, d_.BackImage(), CellLeft(cx), CellTop(cy));
  DrawRouteMark(cell, mark);
  d_.ShowOverlay(RouteOverlay(cx, cy), CellLeft(cx), CellTop(cy), std::move(cell));
  cells_.emplace_back(cx, cy);
}

void RouteView::Hide() {
  for (auto [x, y] : cells_) d_.HideOverlay(RouteOverlay(x, y));
  cells_.clear();
  toX_ = toY_ = fromX_ = fromY_ = 0;
}

void RouteView::ShowRefused(std::int16_t x, std::int16_t y) {
  Image cell(kCell, kCell);
  CopyRect(cell, 0, 0, kCell, kCell, d_.BackImage(), CellLeft(x), CellTop(y));
  DrawRefusedFlash(cell);
  d_.ShowOverlay(OverlayId::Refused, CellLeft(x), CellTop(y), std::move(cell));
  Timer& refused = d_.timer(TimerId::tRefused);
  refused.SetEnabled(false);  // a new refusal flashes its full time
  refused.SetEnabled(true);
  d_.LowBeep();
}

void RouteView::ClearRefusal() {
  d_.timer(TimerId::tRefused).SetEnabled(false);
  d_.HideOverlay(OverlayId::Refused);
}

}  // namespace glomb
