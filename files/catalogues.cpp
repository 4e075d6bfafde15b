// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/catalogues.h"

#include <libintl.h>

#include <clocale>
#include <system_error>

#include "core/language.h"

#ifndef GLOMB_INSTALLED_CATALOGUES
#error "GLOMB_INSTALLED_CATALOGUES must come from the build"
#endif

namespace glomb {

std::filesystem::path CatalogueDirectory(const std::filesystem::path& exeDir, std::string_view installed) {
  std::error_code ec;
  // The build writes its catalogues there, beside the executable.
  const std::filesystem::path built = exeDir / "locale";
  if (std::filesystem::is_directory(built, ec)) return built;
  return (exeDir / installed).lexically_normal();
}

std::string_view InstalledCatalogues() { return GLOMB_INSTALLED_CATALOGUES; }

void UseThePlayersLanguage(const std::filesystem::path& catalogues) {
  std::setlocale(LC_MESSAGES, "");
  // The character classes stay C's. Under a UTF-8 locale's, SDL 2.26's
  // X11 key handling reads past a heap buffer when a Cyrillic letter is
  // typed (AddressSanitizer caught it), and nothing here needs them: typed
  // text comes as UTF-8 from SDL, whose input method opens in the player's
  // locale of its own accord, and every text is asked for in UTF-8, the C
  // library's reasons for a failure as well.
  ::bindtextdomain(kTextDomain, catalogues.c_str());
  ::bind_textdomain_codeset(kTextDomain, "UTF-8");
  ::bind_textdomain_codeset("libc", "UTF-8");
}

}  // namespace glomb
