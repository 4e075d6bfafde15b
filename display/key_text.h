// SPDX-License-Identifier: GPL-3.0-or-later
// Which key typed a piece of text. A window system reports a typed key as
// its key-down followed at once by the text it made; text that arrives on
// its own (an input method's commit, a character picked from a list) was
// typed by no key, and so with no modifier held.
#pragma once

#include <cstdint>

namespace glomb {

class KeyTextPairing {
 public:
  // The key that typed a text: its virtual-key code (0 for a key the game
  // has no code for) and the modifiers held with it. None: both 0.
  struct Key {
    std::int16_t keyCode = 0;
    std::int16_t shift = 0;
  };

  // Every event the window system delivers passes through one of these,
  // in the order they arrive.
  void KeyDown(std::int16_t keyCode, std::int16_t shift) {
    last_ = Key{keyCode, shift};
    keyJustWentDown_ = true;
  }
  void OtherEvent() { keyJustWentDown_ = false; }
  // The key that typed the text arriving now: the one whose key-down came
  // directly before it, once.
  Key Text() {
    const Key k = keyJustWentDown_ ? last_ : Key{};
    keyJustWentDown_ = false;
    return k;
  }

 private:
  Key last_;
  bool keyJustWentDown_ = false;
};

}  // namespace glomb
