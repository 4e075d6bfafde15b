// SPDX-License-Identifier: GPL-3.0-or-later
// The exit key: the pointer glides onto the door, the door opens and closes
// in a loop, and a click saves everything and ends the program.
#include <cmath>

#include "window/form.h"
#include "display/transparent.h"

namespace glomb {

namespace {

// One coordinate of the glide: `from` at step 0, `rest` at the last step.
int GlideStep(int from, int rest, int step) {
  const int product = (from - rest) * (kGlideSteps - step);
  return static_cast<int>(std::lrint(product / static_cast<double>(kGlideSteps) + rest));
}

}  // namespace

void Form::imExit_MouseMove(std::int16_t, std::int16_t, float X, float Y) {
  // Once started, the animation runs on however the pointer moves over the
  // key; only leaving through the surround stops it.
  if (tExitAni().Enabled()) return;
  door.ExitPoza = 1;
  door.ExitX = static_cast<std::int16_t>(std::lrint(X / kTwipsPerPixel));
  door.ExitY = static_cast<std::int16_t>(std::lrint(Y / kTwipsPerPixel));
  tExitAni().SetInterval(kGlideMs);
  tExitAni().SetEnabled(true);
  hs(HotspotId::imKeyNGSLQBG).Visible = true;
}

void Form::tExitAni_Timer() {
  const Hotspot& exit = hs(HotspotId::imExit);
  if (door.ExitPoza <= kGlideSteps) {
    d.PaintPicture(sp.pbExitBack, exit.Left, exit.Top, kExitBackSize, kExitBackSize, 0, 0);
    const int gx = GlideStep(door.ExitX, kRestX, door.ExitPoza), gy = GlideStep(door.ExitY, kRestY, door.ExitPoza);
    PaintMaskedPicture(d, {exit.Left + gx, exit.Top + gy, kArrowSize, kArrowSize}, d.MouseIcon, d.MouseIconMask, 0, 0);
    ++door.ExitPoza;
    if (door.ExitPoza > kGlideSteps) tExitAni().SetInterval(kDoorMs);
    return;
  }
  // Door frames 1..15 in a loop; frame 0, the closed door, is the key at rest.
  d.PaintPicture(sp.pbExit, kExitDoorX, kExitDoorY, kDoorSize, kDoorSize, 0, kDoorSize * (door.ExitPoza - kGlideSteps));
  ++door.ExitPoza;
  if (door.ExitPoza > kGlideSteps + kDoorFrames) door.ExitPoza = kGlideSteps + 1;
}

// Saves the game on the board, writes the roster and ends (window/game_leave.cpp).
void Form::imExit_MouseDown(std::int16_t, std::int16_t, float, float) { LeaveProgram(); }

}  // namespace glomb
