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
  std::setlocale(LC_CTYPE, "");
  ::bindtextdomain(kTextDomain, catalogues.c_str());
  ::bind_textdomain_codeset(kTextDomain, "UTF-8");
}

}  // namespace glomb
