// SPDX-License-Identifier: GPL-3.0-or-later
// The player's language: every text the game shows or prints is written
// here in English and looked up in the catalogues of the "glomb" domain
// (po/), so an English or C locale sees the English text itself, byte for
// byte. Only texts go through here: numbers and file bytes never do.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace glomb {

inline constexpr const char* kTextDomain = "glomb";

// The text in the player's language, or `english` itself where the
// catalogue has none. The pointer stays valid for the whole run.
const char* Tr(const char* english);

// The form of a text that goes with the number `n` in the player's
// language: English has two (`one` for 1, `many` for any other number);
// a catalogue has as many as its language has, Russian three. Only the
// form is chosen here: the number is put in with Fill, as any other.
const char* TrN(const char* one, const char* many, unsigned long n);

// Marks a text for the catalogues where it is kept in a table and only
// translated when shown (with Tr).
#define N_(english) english

// `pattern` (already translated) with its placeholders filled in: "%s" takes
// the next argument, "%N$s" the Nth (so a translation may put them in
// another order), "%%" is a percent sign.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace glomb
