// SPDX-License-Identifier: GPL-3.0-or-later
// How the keys look: New, Delete, the name entry's confirm key, New Game
// and Menu, plain, lit under the pointer, or pressed, and the surround
// hotspot that tells a lit key the pointer has left it. The one painter of
// those looks, for the pointer and the keyboard alike.
#pragma once

#include "display/display.h"
#include "layout/catalogue.h"

namespace glomb {

// How a key looks: plain, as the picture under it has it; lit under the
// pointer; pressed.
enum class KeyLook { AtRest, Lit, Pressed };

class KeysView {
 public:
  KeysView(Display& d, Sprites& sp) : d_(d), sp_(sp) {}

  void SetKeyLook(HotspotId id, KeyLook look);
  // The key lit under the pointer and its surround up to see the pointer
  // leave. New Game and Menu share one surround: lighting one puts the
  // other back.
  void Light(HotspotId key);
  // New, Delete or the confirm key plain again and its surround gone.
  void KeyAtRest(HotspotId key);
  // New Game and Menu plain and their surround gone.
  void BottomKeysAtRest();

 private:
  Display& d_;
  Sprites& sp_;
};

}  // namespace glomb
