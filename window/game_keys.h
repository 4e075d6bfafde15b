// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's rows on the key card, as the table of key bindings in
// window/game_keyboard.cpp tells them: the card and the keys cannot part.
#pragma once

#include <vector>

namespace glomb {

// What the player presses and what that does, as English texts to look up
// in the player's language.
struct KeyCardKeys {
  const char* keys;
  const char* does;
};

// The rows, in the order of the bindings.
std::vector<KeyCardKeys> KeyCardKeyRows();

}  // namespace glomb
