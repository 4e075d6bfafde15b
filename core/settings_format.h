// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings as text: what the settings file holds, and how it
// is told from a file that is not the game's. Pure, so every case is a
// plain test.
//
// The file is lines of `key=value`, with no blanks around the `=`. Lines
// that are empty or start with `#` say nothing. The one key is `sound`,
// `on` or `off`; a key left out keeps its default (sound on). Anything
// else (another key or value, a key given twice, a NUL byte, more than
// kMaxSettingsBytes) is not a settings file of the game's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace glomb {

struct Settings {
  bool soundOn = true;
  bool operator==(const Settings&) const = default;
};

// No settings file of the game's comes near this.
inline constexpr std::size_t kMaxSettingsBytes = 1024;

// The settings `text` holds; nothing when it is not a settings file.
std::optional<Settings> ParseSettings(std::string_view text);

// The bytes the game writes for `settings`: a line that says what the file
// is, then every key.
std::string FormatSettings(const Settings& settings);

}  // namespace glomb
