// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the window's controls: its mouse hotspots, its timers and
// the overlays it can lay over its pictures.
// The display services route events by these numbers; what each control is
// (place, size, tooltip, interval) is the game's layout, in catalogue.h.
#pragma once

namespace glomb {

// Hotspots from front to back: where two shown hotspots overlap, the one
// earlier in this list gets the pointer.
enum class HotspotId : int {
  imExit, imKeyEYNenter, imKeyEYNenterBG, imKeySL, imKeyNG, imKeyDP, imKeyNP,
  imKeyDPBG, imKeyNPBG, imMenu, imKeyNGSLQBG, imSound, imHelp, Count
};
enum class TimerId : int { tAni, tSelAni, tGameOver, tExitAni, tRefused, Count };

// Pictures laid over the window for the player's eyes only, from the
// lowest to the one on top. The route has one per cell, so a mark covers
// its own cell and nothing else: Route + 9 (row - 1) + column - 1.
enum class OverlayId : int {
  Route,
  RouteLast = Route + 80,
  Refused,
  BoardCursor,
  FinalScore,
  KeyCard,
  Notice,
  Count
};

constexpr int kHotspotCount = static_cast<int>(HotspotId::Count);
constexpr int kTimerCount = static_cast<int>(TimerId::Count);
constexpr int kOverlayCount = static_cast<int>(OverlayId::Count);

}  // namespace glomb
