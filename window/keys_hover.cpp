// SPDX-License-Identifier: GPL-3.0-or-later
// Keys that light up under the pointer and return to their plain look when
// it leaves through the surround hotspot around them. Every movement over a
// key or a surround redraws it (not only the first), so a pressed frame left
// by a click gives way at once: over the key to the lit frame, over the
// surround to the plain look. The surround shows while a key may be lit and
// hides once everything is plain again, so the pointer's way back costs
// nothing. None of this touches the game's state; the looks are the keys
// view's to paint (window/keys_view.cpp).
#include "window/form.h"

namespace glomb {

// --- New player: not while a name is being typed over the panel ------------
// Under the name entry New stays pressed, whatever the pointer does.

void Form::imKeyNP_MouseMove(std::int16_t, std::int16_t, float, float) {
  if (Showing() == Screen::NameEntry) return;
  keys.Light(HotspotId::imKeyNP);
}

void Form::imKeyNPBG_MouseMove(std::int16_t, std::int16_t, float, float) {
  if (Showing() == Screen::NameEntry) return;
  keys.KeyAtRest(HotspotId::imKeyNP);
}

// --- Delete player -----------------------------------------------------------

void Form::imKeyDP_MouseMove(std::int16_t, std::int16_t, float, float) { keys.Light(HotspotId::imKeyDP); }

void Form::imKeyDPBG_MouseMove(std::int16_t, std::int16_t, float, float) { keys.KeyAtRest(HotspotId::imKeyDP); }

// --- Name confirm --------------------------------------------------------------

void Form::imKeyEYNenter_MouseMove(std::int16_t, std::int16_t, float, float) { keys.Light(HotspotId::imKeyEYNenter); }

void Form::imKeyEYNenterBG_MouseMove(std::int16_t, std::int16_t, float, float) {
  keys.KeyAtRest(HotspotId::imKeyEYNenter);
}

// --- New Game, Menu and the exit door: one surround for the three ------------

void Form::imKeySL_MouseMove(std::int16_t, std::int16_t, float, float) { keys.Light(HotspotId::imKeySL); }

void Form::imKeyNG_MouseMove(std::int16_t, std::int16_t, float, float) { keys.Light(HotspotId::imKeyNG); }

// Leaving the bottom keys: both plain, and the exit door closed and still,
// whatever its animation was showing.
void Form::imKeyNGSLQBG_MouseMove(std::int16_t, std::int16_t, float, float) {
  keys.BottomKeysAtRest();
  door.Close();
}

// The pointer has left the window, which it may do without crossing any
// surround (straight out over the door, say): leaving the window is leaving
// every key, so each lit key goes plain and the door closes and stops, as
// the surround would have had it. The route's marks go too.
void Form::PointerLeft() {
  route.Hide();
  if (hs(HotspotId::imKeyNGSLQBG).Visible || door.Running()) {
    keys.BottomKeysAtRest();
    door.Close();
  }
  if (hs(HotspotId::imKeyNPBG).Visible && Showing() != Screen::NameEntry) keys.KeyAtRest(HotspotId::imKeyNP);
  if (hs(HotspotId::imKeyDPBG).Visible) keys.KeyAtRest(HotspotId::imKeyDP);
  if (hs(HotspotId::imKeyEYNenterBG).Visible) keys.KeyAtRest(HotspotId::imKeyEYNenter);
}

}  // namespace glomb
