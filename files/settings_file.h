// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file on disk: where it lives, reading it, and writing it
// only where it is the game's own. A missing or damaged file means the
// default settings; a file the game did not write is never written over.
#pragma once

#include <filesystem>
#include <string>

#include "core/settings_format.h"

namespace glomb {

// `$XDG_CONFIG_HOME/glomb/settings` when `xdgConfigHome` is an absolute
// path, else `$HOME/.config/glomb/settings` when `home` is; empty when
// neither is.
std::filesystem::path SettingsFile(const char* xdgConfigHome, const char* home);

// What stands at the settings file's place.
struct SettingsOnDisk {
  // Missing: nothing there. Ours: a regular file holding settings, which
  // the game may write over. Foreign: anything else (a link, a directory, a
  // pipe, a file too large or holding other text, one that cannot be
  // read), which it leaves alone.
  enum class Kind { Missing, Ours, Foreign } kind = Kind::Missing;
  Settings settings;  // the defaults unless the file is ours
};

// Reads `file` as the game reads its files: a regular file, never through a
// link, up to kMaxSettingsBytes; nothing waits on a pipe.
SettingsOnDisk ReadSettingsFile(const std::filesystem::path& file);

// Writes `settings` to `file` in one step, making its directory (mode 0700)
// when missing. Only where the file is missing or ours, as it stands at the
// moment of writing; otherwise nothing is written. False with `failure`
// saying why ("will not write ...", or "cannot write ...: reason").
bool WriteSettingsFile(const std::filesystem::path& file, const Settings& settings, std::string& failure);

}  // namespace glomb
