// SPDX-License-Identifier: GPL-3.0-or-later
// The system's answer to "have you the face the game asks for?",
// remembered between starts. Starting fontconfig means reading its whole
// configuration, which costs more than the rest of the game's start-up; the
// answer rarely changes, so it is kept in a small file with what it was
// drawn from: the files and directories fontconfig read (each with its
// time, size and inode, or its absence) and the environment that steers it.
// Any difference and the file is not trusted.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glomb {

// A face file on disk, and whether it is already as heavy as bold.
struct FontFace {
  std::string path;
  int index = 0;
  bool heavy = false;
  bool Found() const { return !path.empty(); }
  bool operator==(const FontFace&) const = default;
};

// What a lookup settled on: the family asked for and its two faces (either
// may be missing), or no family and no faces where the system lacks it.
struct FontChoice {
  std::string family;
  FontFace regular, bold;
  bool operator==(const FontChoice&) const = default;
};

// Everything in the environment that changes what fontconfig answers, with
// the family asked for, as one string.
std::string FontLookupKey(std::string_view asked);

// A choice as kept in the cache file, with what it was drawn from: each
// watched path and its state when the choice was made.
struct KeptFontChoice {
  FontChoice choice;
  std::vector<std::pair<std::string, std::string>> watched;  // path, state
  // Nothing watched has changed, been created or been removed since. It
  // looks at every file fontconfig read, a few dozen: a start draws its
  // first frame with the kept choice and asks this after it.
  bool StillHolds() const;
};

// The choice kept in `file` when it was made for `key`, not yet checked
// against what it watched; nothing when there is no file, it was made for
// another key or it is damaged.
std::optional<KeptFontChoice> ReadKeptFontChoice(const std::filesystem::path& file, std::string_view key);

// The choice kept in `file` when it was made for `key` and nothing it
// watched has changed since; nothing otherwise (no file, another key, a
// file changed, created or removed, a damaged cache).
std::optional<FontChoice> ReadFontCache(const std::filesystem::path& file, std::string_view key);

// Keeps `choice` in `file` for `key`, watching `watched` and the faces'
// own files. The file is replaced in one step, so a game starting at the
// same moment reads the old cache or the new one, never half of one. A
// failure leaves no file and is silent: the next start looks again.
void WriteFontCache(const std::filesystem::path& file, std::string_view key, const FontChoice& choice,
                    const std::vector<std::string>& watched);

// Where the cache lives: `$XDG_CACHE_HOME/glomb/font` when that is an
// absolute path, else `$HOME/.cache/glomb/font`; empty without a usable home.
std::filesystem::path FontCacheFile(const char* xdgCacheHome, const char* home);

}  // namespace glomb
