// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a typed player's name, in the player's own letters. A name
// is UTF-8 in Unicode's composed form (NFC) and holds at most nine
// characters, counted as code points, so "Zoë" is three whichever way the
// ë was typed. Letters of any alphabet come from typed text; digits and
// the blank come from their keys.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glomb {

constexpr std::size_t kMaxNameLength = 9;

// Characters in `name`: its code points, a byte that starts none counting
// as one (a hand-written roster line may hold such bytes).
std::size_t NameLength(std::string_view name);

// Takes typed text into `name`, code point by code point: letters (of any
// script) and combining marks that follow a letter; everything else (marks
// after no letter, digits, punctuation, symbols, text that is not UTF-8)
// is passed over. A letter going into an empty name comes out capital
// (titlecase) unless a modifier was held when it was typed, then small;
// every later letter small; letters without case as they are. A code point
// that would make the name longer than nine characters is refused. True
// when the name changed.
bool TypeText(std::string& name, std::string_view text, bool modifierHeld);

// Appends `c` (a digit or the blank, typed with its key) if there is room.
bool TypeKeyCharacter(std::string& name, char c);

// Drops the last character (code point) of a non-empty name.
void DropLastCharacter(std::string& name);

// Whether two names are one player's: equal once both are composed (NFC),
// letter case counting. A hand-written roster may hold "Zoë" decomposed;
// the ë typed is composed, and the two look the same. A name that is not
// UTF-8 is compared by its bytes.
bool SameName(std::string_view a, std::string_view b);

}  // namespace glomb
