// SPDX-License-Identifier: GPL-3.0-or-later
// Typed names in any script, with libunistring for what Unicode says of a
// character: its category, its cases and how it composes.
#include "core/player_name.h"

#include <cstdint>
#include <cstdlib>

#include <unicase.h>
#include <unictype.h>
#include <uninorm.h>
#include <unistr.h>

namespace glomb {
namespace {

const std::uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

bool IsLetter(ucs4_t c) { return uc_is_general_category(c, UC_CATEGORY_L); }
bool IsMark(ucs4_t c) { return uc_is_general_category(c, UC_CATEGORY_M); }

// The composed form of `s` (valid UTF-8); `s` itself if it cannot be had.
std::string Composed(std::string_view s) {
  std::size_t length = 0;
  std::uint8_t* out = u8_normalize(UNINORM_NFC, Bytes(s), s.size(), nullptr, &length);
  if (!out) return std::string(s);
  std::string result(reinterpret_cast<const char*>(out), length);
  std::free(out);
  return result;
}

void AppendCodePoint(std::string& s, ucs4_t c) {
  std::uint8_t buf[6];
  const int n = u8_uctomb(buf, c, sizeof buf);
  if (n > 0) s.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

// The last code point of `name`, 0 when it is empty or does not end in one.
ucs4_t LastCodePoint(std::string_view name) {
  const std::uint8_t* end = Bytes(name) + name.size();
  ucs4_t c = 0;
  return name.empty() || !u8_prev(&c, end, Bytes(name)) ? 0 : c;
}

}  // namespace

std::size_t NameLength(std::string_view name) { return u8_mbsnlen(Bytes(name), name.size()); }

bool TypeText(std::string& name, std::string_view text, bool modifierHeld) {
  if (u8_check(Bytes(text), text.size()) != nullptr) return false;
  bool changed = false;
  for (std::size_t at = 0; at < text.size();) {
    ucs4_t c = 0;
    at += static_cast<std::size_t>(u8_mbtouc(&c, Bytes(text) + at, text.size() - at));
    if (IsLetter(c)) {
      c = name.empty() && !modifierHeld ? uc_totitle(c) : uc_tolower(c);
    } else if (IsMark(c)) {
      // A mark belongs to the letter before it (perhaps with marks of its
      // own between); after a digit, a blank or nothing it is passed over.
      const ucs4_t last = LastCodePoint(name);
      if (!IsLetter(last) && !IsMark(last)) continue;
    } else {
      continue;
    }
    std::string longer = name;
    AppendCodePoint(longer, c);
    // Composed, a mark may join its letter and take no room of its own.
    longer = Composed(longer);
    if (NameLength(longer) > kMaxNameLength) continue;
    changed = changed || longer != name;
    name = std::move(longer);
  }
  return changed;
}

bool TypeKeyCharacter(std::string& name, char c) {
  if (NameLength(name) >= kMaxNameLength) return false;
  name += c;
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (u8_check(Bytes(a), a.size()) != nullptr || u8_check(Bytes(b), b.size()) != nullptr) return false;
  return Composed(a) == Composed(b);
}

void DropLastCharacter(std::string& name) {
  if (name.empty()) return;
  ucs4_t c = 0;
  const std::uint8_t* start = Bytes(name);
  const std::uint8_t* last = u8_prev(&c, start + name.size(), start);
  // A name that does not end in a whole character loses its last byte.
  name.resize(last ? static_cast<std::size_t>(last - start) : name.size() - 1);
}

}  // namespace glomb
