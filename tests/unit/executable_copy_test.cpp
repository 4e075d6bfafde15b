// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the executable, as the README tells it: alone it plays and
// speaks English; with the build's locale/ folder beside it, or the
// catalogues installed under share/locale of its prefix, it speaks the
// player's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/command_line.h"
#include "tests/unit/child_process.h"
#include "tests/unit/language.h"
#include "tests/unit/scratch.h"

namespace glomb::testing {
namespace {

// What the executable at `exe` prints for --help in German, and its status.
std::pair<std::string, int> GermanHelpOf(const std::filesystem::path& exe) {
  return RunCommand("env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=de '" + exe.string() + "' --help");
}

TEST(ExecutableCopy, SpeaksThePlayersLanguageWhereItsCataloguesAreAndEnglishElsewhere) {
  std::string english, german;
  {
    const InLanguage in("en");
    english = Help();
  }
  {
    const InLanguage in("de");
    german = Help();
  }
  ASSERT_NE(english, german) << "the German catalogue translates nothing";

  const ScratchDir scratch;
  const std::filesystem::path built(GLOMB_EXECUTABLE);
  const std::filesystem::path catalogues(GLOMB_BUILD_CATALOGUES);
  ASSERT_TRUE(std::filesystem::is_directory(catalogues / "de" / "LC_MESSAGES")) << "the build made no catalogues";
  auto copyGame = [&](const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(built, dir / "glomb");
    return dir / "glomb";
  };
  const struct {
    const char* where;
    std::filesystem::path exe;
    std::filesystem::path locale;  // where the catalogues are copied; empty: nowhere
    bool german;
  } cases[] = {
      {"alone", scratch.path() / "alone" / "glomb", {}, false},
      {"with locale/ beside it", scratch.path() / "beside" / "glomb", scratch.path() / "beside" / "locale", true},
      {"in an installation's bin/", scratch.path() / "prefix" / "bin" / "glomb",
       scratch.path() / "prefix" / "share" / "locale", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    copyGame(c.exe.parent_path());
    if (!c.locale.empty()) {
      std::filesystem::create_directories(c.locale);
      std::filesystem::copy(catalogues, c.locale, std::filesystem::copy_options::recursive);
    }
    const auto [printed, status] = GermanHelpOf(c.exe);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed, c.german ? german : english);
  }
}

}  // namespace
}  // namespace glomb::testing
