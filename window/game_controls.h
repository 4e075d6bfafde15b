// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as one table (window/game_controls.cpp): each mouse
// hotspot with its place, tooltip, cursor and whether it shows at first,
// the picture of its lit and pressed frames, and the handlers its events
// reach (or the command a click runs); each timer with its interval and
// handler. Each row names its own HotspotId or TimerId, and the build
// checks that the rows stand in the order of those. The hotspot list the
// display services keep, and the routing of every event, follow from it,
// so a new control is its name in layout/controls.h, a row, and its
// picture in layout/catalogue.h.
#pragma once

#include <array>

#include "display/display.h"
#include "layout/catalogue.h"
#include "layout/controls.h"

namespace glomb {

// The hotspots and timer intervals as the window is created. The tooltips
// are the English texts: the first frame does not wait for the catalogue.
std::array<Hotspot, kHotspotCount> InitialHotspots();
std::array<int, kTimerCount> InitialIntervals();

// A control's tooltip in the player's language (nullptr: none).
const char* TooltipText(HotspotId id);

// The sheet of a key's lit frame (on top) and pressed frame (below it),
// each the size of its hotspot; nullptr for a control that has none.
Picture Sprites::*ControlPicture(HotspotId id);

// A mark whose picture is drawn on the marble as the window opens (its
// first frame at its hotspot), rather than being part of the marble.
bool DrawnAtStart(HotspotId id);

}  // namespace glomb
