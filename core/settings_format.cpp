// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the settings file's lines.
#include "core/settings_format.h"

namespace glomb {

std::optional<Settings> ParseSettings(std::string_view text) {
  if (text.size() > kMaxSettingsBytes || text.find('\0') != std::string_view::npos) return std::nullopt;
  Settings s;
  bool soundSeen = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // A file saved by an editor that ends its lines the other way.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (line == "sound=on" || line == "sound=off") {
      if (soundSeen) return std::nullopt;
      soundSeen = true;
      s.soundOn = line == "sound=on";
      continue;
    }
    return std::nullopt;
  }
  return s;
}

std::string FormatSettings(const Settings& settings) {
  return std::string("# Glomb's settings; sound=on or sound=off (the M key)\n") +
         (settings.soundOn ? "sound=on\n" : "sound=off\n");
}

}  // namespace glomb
