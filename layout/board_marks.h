// SPDX-License-Identifier: GPL-3.0-or-later
// Small signs cut into the marble of the board: the route a selected ball
// would take, a cell it cannot reach, a refused cell's flash, and the marble
// disc and plaque that the final score is set on. Each is drawn over a copy
// of what the window shows there, so the window lays it over its own
// pixels and takes it away again without a trace.
#pragma once

#include "display/image.h"

namespace glomb {

enum class RouteMark {
  Step,   // a cell the ball passes through: a small dark dot
  Goal,   // where it stops: a dark ring
  NoWay,  // a free cell it cannot reach: a dark red cross
};

// Draws the mark centred on `cell`, a 36 x 36 picture of the cell.
void DrawRouteMark(Image& cell, RouteMark mark);

// A refused cell: reddened, with the no-way cross on it.
void DrawRefusedFlash(Image& cell);

// A disc of radius r centred at (cx, cy) of `into`, filled with marble
// inside a thin dark rim, edges smoothed; pixel (x, y) of `into` takes
// pixel (x + mx, y + my) of `marble`.
void DrawMarbleDisc(Image& into, Picture marble, int mx, int my, int cx, int cy, double r);

// A plaque on `into` at `at`: marble taken as above, inside a thin dark
// frame.
void DrawMarblePlaque(Image& into, Picture marble, int mx, int my, const Rect& at);

}  // namespace glomb
