// SPDX-License-Identifier: GPL-3.0-or-later
// The game in the player's language: the catalogues complete and current,
// the placeholders filled in, and the game finding its catalogues where the
// build puts them.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/language.h"
#include "files/catalogues.h"
#include "files/files.h"
#include "tests/unit/child_process.h"
#include "tests/unit/harness.h"
#include "tests/unit/language.h"

namespace glomb::testing {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Fill, PutsTheArgumentsWhereThePatternSays) {
  const struct {
    const char* pattern;
    std::vector<std::string> args;
    const char* filled;
  } cases[] = {
      {"%s: %s.", {"The player list was not saved", "disk full"}, "The player list was not saved: disk full."},
      {"%2$s, %1$s", {"first", "second"}, "second, first"},
      {"100%% %s", {"sure"}, "100% sure"},
      {"%s and %s", {"one"}, "one and "},          // a missing argument leaves nothing
      {"%3$s", {"a", "b"}, ""},                    // nor does a number past the last
      {"50% off %d", {"x"}, "50% off %d"},         // anything else stands as written
      {"ends in %", {}, "ends in %"},
      {"«\u00a0%s\u00a0»", {"Анна"}, "«\u00a0Анна\u00a0»"},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> views(c.args.begin(), c.args.end());
    std::string filled;
    switch (views.size()) {
      case 0: filled = Fill(c.pattern, {}); break;
      case 1: filled = Fill(c.pattern, {views[0]}); break;
      default: filled = Fill(c.pattern, {views[0], views[1]}); break;
    }
    EXPECT_EQ(filled, c.filled) << c.pattern;
  }
}

// The template is made again by every build; the committed one is what
// translators start from, so it must not lag behind the sources.
TEST(Catalogues, TheCommittedTemplateHoldsTheTextsOfTheSources) {
  // The texts, their comments and flags; not when it was made, nor where
  // each text stands.
  const auto withoutDate = [](const std::string& pot) {
    std::istringstream in(pot);
    std::string out;
    for (std::string line; std::getline(in, line);)
      if (!line.starts_with("\"POT-Creation-Date:") && !line.starts_with("#: ")) out += line + "\n";
    return out;
  };
  const std::string made = ReadText(GLOMB_POT);
  ASSERT_NE(made.find("msgid \"New Game\""), std::string::npos);
  EXPECT_TRUE(withoutDate(ReadText(std::string(GLOMB_SOURCE_DIR) + "/po/glomb.pot")) == withoutDate(made))
      << "po/glomb.pot is out of date: cmake --build build --target update-po";
}

TEST(Catalogues, EveryLanguageTranslatesEveryTextAndKeepsItsPlaceholders) {
  for (const std::string& lang : Languages()) {
    if (lang == "en") continue;
    SCOPED_TRACE(lang);
    const std::string po = std::string(GLOMB_SOURCE_DIR) + "/po/" + lang + ".po";
    // --check-format: every %s of the English is in the translation.
    const auto [stats, status] = RunCommand("msgfmt --check --statistics -o /dev/null " + po);
    EXPECT_EQ(status, 0) << stats;
    EXPECT_NE(stats.find(" translated message"), std::string::npos) << stats;
    EXPECT_EQ(stats.find("fuzzy"), std::string::npos) << stats;
    EXPECT_EQ(stats.find("untranslated"), std::string::npos) << stats;
    // Every text of the template has its translation.
    const auto [missing, cmpStatus] = RunCommand("msgcmp " + po + " " + GLOMB_POT);
    EXPECT_EQ(cmpStatus, 0) << missing;
  }
}

// The game run from its build directory finds the catalogues beside it.
TEST(Catalogues, TheGameFromItsBuildDirectorySpeaksTheChosenLanguage) {
  for (const std::string& lang : Languages()) {
    SCOPED_TRACE(lang);
    std::string expected;
    {
      const InLanguage in(lang);
      expected = Help();
    }
    const auto [printed, status] =
        RunCommand("env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=" + lang + " " GLOMB_EXECUTABLE " --help");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed, expected);
    if (lang != "en") {
      EXPECT_NE(printed, Help()) << "not translated";
    }
  }
}

// The game's language as it starts: chosen by the environment, its texts
// and the C library's reasons for a failure in UTF-8, whatever the
// locale's character set; nothing else follows the locale.
TEST(Catalogues, TheEnvironmentChoosesTheLanguageOfEveryText) {
  const bool libcSpeaksRussian = std::filesystem::exists("/usr/share/locale/ru/LC_MESSAGES/libc.mo");
  const ChildRun run = RunInChild([] {
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LANGUAGE", "ru", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    UseThePlayersLanguage(GLOMB_BUILD_CATALOGUES);
    std::printf("%s\n%s\n%s\n", Tr("New Game"), Reason(EACCES).c_str(), std::setlocale(LC_CTYPE, nullptr));
    return 0;
  });
  ASSERT_EQ(run.status, 0) << run.printed;
  std::istringstream lines(run.printed);
  std::string game, reason, ctype;
  std::getline(lines, game);
  std::getline(lines, reason);
  std::getline(lines, ctype);
  EXPECT_EQ(game, "Новая игра");
  EXPECT_EQ(ctype, "C");
  if (libcSpeaksRussian) {
    // "Отказано в доступе", in UTF-8, not in question marks.
    EXPECT_EQ(reason.find('?'), std::string::npos) << reason;
    EXPECT_NE(reason, "permission denied");
    EXPECT_TRUE(reason.starts_with("\xD0\x9E")) << reason;
  } else {
    EXPECT_EQ(reason, "permission denied");
  }
}

// The files are the game's, not the player's reading: in every language the
// game writes the very bytes it writes in English.
TEST(Catalogues, EveryFileIsWrittenTheSameInEveryLanguage) {
  // A first start, the sound switched off, a move played and kept by the
  // Menu key, a second player's game ended by a full board, a deletion,
  // and all saved on the way out; then a start over a damaged roster.
  const auto play = [](Game& g) {
    g.f.UseSettingsFile(g.dir.path / "settings");
    g.Start();
    g.Advance(1);
    g.p.Key('M');
    g.PickPlayer(1);
    g.SetBoard(kCorners);
    g.ScriptCells({{5, 1}, {6, 1}, {7, 1}, {9, 5}});
    g.ClickCell(1, 1);
    g.ClickCell(2, 1);
    g.Advance(300);
    g.p.Click(323, 435);  // Menu
    g.Advance(1);
    g.dir.Write("GlombList", " 40 Tarvel\r\n 10 Lena\r\n");
    g.f.LoadList();
    g.f.PaintList();
    g.PickPlayer(2);
    FillTheBoard(g, 50);
    g.Advance(3000);
    g.ClickRow(2, kRightButton);
    g.p.Click(457, 237);  // Delete
    g.Advance(1);
    EXPECT_TRUE(g.f.SaveEverything());
  };
  Files english, englishDamaged;
  for (const std::string& lang : Languages()) {
    SCOPED_TRACE(lang);
    const InLanguage in(lang);
    Files files, damaged;
    {
      Game g;
      ::testing::internal::CaptureStderr();
      play(g);
      ::testing::internal::GetCapturedStderr();
      files = FilesIn(g.dir);
    }
    {
      Game g;
      g.dir.Write("GlombList", "not a roster");
      ::testing::internal::CaptureStderr();
      g.Start();
      g.Advance(1);
      ::testing::internal::GetCapturedStderr();
      EXPECT_TRUE(g.f.NoticeShown());
      damaged = FilesIn(g.dir);
    }
    if (lang == "en") {
      english = files, englishDamaged = damaged;
      // The scenario wrote what it should: the roster after the deletion,
      // the game kept by the Menu key, the finished one and the setting.
      EXPECT_EQ(files["GlombList"], " 50 Lena\r\n");
      EXPECT_EQ(files["Lena"], " 0 \r\n");
      EXPECT_TRUE(files["Tarvel"].starts_with(" 1 \r\n")) << files["Tarvel"];
      EXPECT_NE(files["settings"].find("sound=off"), std::string::npos) << files["settings"];
      EXPECT_EQ(damaged.count("GlombList.bad"), 1u);
      continue;
    }
    EXPECT_EQ(files, english);
    EXPECT_EQ(damaged, englishDamaged);
  }
}

// A text with a number in it takes the form the player's language gives
// that number: English and German tell one from more, French counts 0 and
// 1 as one, and Russian has three forms (1 and 21; 2 to 4 and 22; 5 to 20
// and 25). The text is the one the game says when every name a damaged
// roster could be kept under is taken, made by the files layer as the game
// makes it, for as many names as it was given.
TEST(Plurals, EveryNumberTakesItsLanguagesForm) {
  struct Case {
    const char* lang;
    unsigned n;
    const char* said;
  } cases[] = {
      {"en", 1, "1 copy is kept already"},
      {"en", 9, "9 copies are kept already"},
      {"de", 1, "es wird bereits 1 Kopie aufbewahrt"},
      {"de", 2, "es werden bereits 2 Kopien aufbewahrt"},
      {"de", 9, "es werden bereits 9 Kopien aufbewahrt"},
      {"fr", 1, "1 copie est déjà conservée"},
      {"fr", 2, "2 copies sont déjà conservées"},
      {"fr", 9, "9 copies sont déjà conservées"},
      {"ru", 1, "уже хранится 1 копия"},
      {"ru", 2, "уже хранятся 2 копии"},
      {"ru", 4, "уже хранятся 4 копии"},
      {"ru", 5, "уже хранится 5 копий"},
      {"ru", 9, "уже хранится 9 копий"},
      {"ru", 11, "уже хранится 11 копий"},
      {"ru", 12, "уже хранится 12 копий"},
      {"ru", 21, "уже хранится 21 копия"},
      {"ru", 22, "уже хранятся 22 копии"},
      {"ru", 25, "уже хранится 25 копий"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.n));
    const InLanguage in(c.lang);
    ScratchDir dir;
    std::vector<std::string> names;
    for (unsigned i = 1; i <= c.n; ++i) {
      names.push_back("kept." + std::to_string(i));
      std::ofstream(dir.path() / names.back()) << "taken";
    }
    std::ofstream(dir.path() / "GlombList") << "damaged";
    std::string failure;
    EXPECT_FALSE(PutAside(dir.path() / "GlombList", names, failure));
    EXPECT_EQ(failure, c.said);
  }
}

}  // namespace
}  // namespace glomb::testing
