// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game's catalogues of translations and choosing the player's
// language from the environment.
#pragma once

#include <filesystem>
#include <string_view>

namespace glomb {

// Where the catalogues (<language>/LC_MESSAGES/glomb.mo) are for an
// executable in `exeDir`: the folder locale/ beside it, where the build
// leaves them (no installation keeps a folder of that name among its
// programs), else `installed` (the installation's locale folder, relative
// to its folder of executables).
std::filesystem::path CatalogueDirectory(const std::filesystem::path& exeDir, std::string_view installed);

// The catalogues of the build: the installation's locale folder as seen
// from its folder of executables.
std::string_view InstalledCatalogues();

// The language of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as every program
// of the desktop takes it. Only the messages follow the locale: numbers,
// sorting, character classes and the files' bytes stay as they are. The
// texts come as UTF-8 whatever the locale's character set.
void UseThePlayersLanguage(const std::filesystem::path& catalogues);

}  // namespace glomb
