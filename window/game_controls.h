// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as one table (window/game_controls.cpp): each mouse
// hotspot with its place, tooltip, cursor and whether it shows at first,
// the picture of its lit and pressed frames, and the handlers its events
// reach; each timer with its interval and handler. The hotspot list the
// display services keep, and the routing of every event, follow from it,
// so a new control is a row, a handler and a picture.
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

}  // namespace glomb
