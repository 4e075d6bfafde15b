// SPDX-License-Identifier: GPL-3.0-or-later
// The three ways the game writes a whole number as text, and the one way it
// reads one back. The roster and the saved games are built from these forms,
// so a byte changed here changes every file the game writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glomb {

namespace number_forms_detail {
// Decimal digits of |v|, also for the most negative long.
inline std::string Magnitude(long v) {
  const unsigned long m = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  return std::to_string(m);
}
}  // namespace number_forms_detail

// The sign place (a blank, or '-') and the digits: " 12", "-3".
inline std::string NumberTextForm(long v) { return (v < 0 ? "-" : " ") + number_forms_detail::Magnitude(v); }

// The form of a printed number: the sign place, the digits and one trailing
// blank: " 12 ", "-3 ", " 0 ".
inline std::string IntegerPrintForm(long v) { return NumberTextForm(v) + " "; }

// Only '-' and the digits: "12", "-3".
inline std::string PlainForm(long v) { return (v < 0 ? "-" : "") + number_forms_detail::Magnitude(v); }

// Reads one whole field: an optional sign and at least one decimal digit,
// nothing else, within the range of a 16-bit number. Empty otherwise.
inline std::optional<std::int16_t> ReadInt16Field(std::string_view field) {
  std::size_t i = 0;
  const bool negative = !field.empty() && field[0] == '-';
  if (!field.empty() && (field[0] == '-' || field[0] == '+')) ++i;
  if (i == field.size()) return std::nullopt;
  long value = 0;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 32768) return std::nullopt;  // stop before a long string of digits can overflow
  }
  if (negative) value = -value;
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace glomb
