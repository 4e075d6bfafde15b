// SPDX-License-Identifier: GPL-3.0-or-later
// The exit key's glide and door.
#include "window/exit_animation.h"

#include <cmath>

#include "display/transparent.h"

namespace glomb {
namespace {

// One coordinate of the glide: `from` at step 0, `rest` at the last step.
int GlideStep(int from, int rest, int step) {
  const int product = (from - rest) * (kGlideSteps - step);
  return static_cast<int>(std::lrint(product / static_cast<double>(kGlideSteps) + rest));
}

}  // namespace

void ExitAnimation::Start(float X, float Y) {
  ExitPoza = 1;
  ExitX = static_cast<std::int16_t>(std::lrint(X / kTwipsPerPixel));
  ExitY = static_cast<std::int16_t>(std::lrint(Y / kTwipsPerPixel));
  Timer& tExitAni = d_.timer(TimerId::tExitAni);
  tExitAni.SetInterval(kGlideMs);
  tExitAni.SetEnabled(true);
}

bool ExitAnimation::Running() const { return d_.timer(TimerId::tExitAni).Enabled(); }

void ExitAnimation::Step() {
  const Hotspot& exit = d_.hotspot(HotspotId::imExit);
  if (ExitPoza <= kGlideSteps) {
    d_.PaintPicture(sp_.pbExitBack, exit.Left, exit.Top, kExitBackSize, kExitBackSize, 0, 0);
    const int gx = GlideStep(ExitX, kRestX, ExitPoza), gy = GlideStep(ExitY, kRestY, ExitPoza);
    PaintMaskedPicture(d_, {exit.Left + gx, exit.Top + gy, kArrowSize, kArrowSize}, d_.MouseIcon, d_.MouseIconMask, 0, 0);
    ++ExitPoza;
    if (ExitPoza > kGlideSteps) d_.timer(TimerId::tExitAni).SetInterval(kDoorMs);
    return;
  }
  // Door frames 1..15 in a loop; frame 0, the closed door, is the key at rest.
  d_.PaintPicture(sp_.pbExit, kExitDoorX, kExitDoorY, kDoorSize, kDoorSize, 0, kDoorSize * (ExitPoza - kGlideSteps));
  ++ExitPoza;
  if (ExitPoza > kGlideSteps + kDoorFrames) ExitPoza = kGlideSteps + 1;
}

void ExitAnimation::Close() {
  const Hotspot& exit = d_.hotspot(HotspotId::imExit);
  d_.PaintPicture(sp_.pbExitBack, exit.Left, exit.Top, kExitBackSize, kExitBackSize, 0, 0);
  // Door frame 0 is the closed door.
  d_.PaintPicture(sp_.pbExit, kExitDoorX, kExitDoorY, kDoorSize, kDoorSize, 0, 0);
  d_.timer(TimerId::tExitAni).SetEnabled(false);
}

}  // namespace glomb
