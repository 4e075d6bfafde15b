// SPDX-License-Identifier: GPL-3.0-or-later
// The game's texts in another language for the length of a test: the
// catalogues this build made, chosen by LANGUAGE as a player's desktop
// would choose them.
#pragma once

#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"

namespace glomb::testing {

// The languages of po/LINGUAS, English first (the texts as written).
inline std::vector<std::string> Languages() {
  std::vector<std::string> out{"en"};
  std::ifstream in(std::string(GLOMB_SOURCE_DIR) + "/po/LINGUAS");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

// The tests' own language, whose texts are longer than any real one's.
inline constexpr const char* kLongTexts = "qaa";

class InLanguage {
 public:
  // A language code as LANGUAGE takes it ("en" has no catalogue: the texts
  // as written), or "C": no language chosen at all. Its catalogue is taken
  // from `catalogues` where given (a catalogue a test made).
  explicit InLanguage(const std::string& language, const std::string& catalogues = {}) {
    if (const char* was = std::getenv("LANGUAGE")) saved_ = was;
    ::bindtextdomain(kTextDomain, !catalogues.empty()      ? catalogues.c_str()
                                  : language == kLongTexts ? GLOMB_TEST_CATALOGUES
                                                           : GLOMB_BUILD_CATALOGUES);
    ::bind_textdomain_codeset(kTextDomain, "UTF-8");
    if (language == "C") {
      ::unsetenv("LANGUAGE");
      std::setlocale(LC_MESSAGES, "C");
      return;
    }
    ::setenv("LANGUAGE", language.c_str(), 1);
    // LANGUAGE counts under any locale but "C"; C.UTF-8 is on every
    // system and names no language of its own. Setting it again also
    // makes gettext forget what it looked up before.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) ADD_FAILURE() << "the locale C.UTF-8 is missing";
  }
  ~InLanguage() {
    if (saved_)
      ::setenv("LANGUAGE", saved_->c_str(), 1);
    else
      ::unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, "C");
    ::bindtextdomain(kTextDomain, GLOMB_BUILD_CATALOGUES);
  }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace glomb::testing
