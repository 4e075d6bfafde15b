// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of where the game keeps its files: under XDG_DATA_HOME or HOME,
// never beside the executable, made private on the first start. Every
// choice is made in a child process that has dropped root (root writes
// into any directory, so a read-only one would prove nothing), mostly with
// umask 0 so that the modes come from the game and not from the umask.
#include "files/files.h"
#include "files/old_files.h"
#include "core/savegame_format.h"
#include "tests/unit/child_process.h"
#include "tests/unit/scratch.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace glomb {
namespace {

namespace fs = std::filesystem;


using testing::ModeOf;
using testing::ScratchDir;

// Runs DataHome and MakePrivateDirectories in a child that is not root and
// cannot write into a directory of mode 0555, with umask `mask`, and
// returns the place chosen ("none" when there is none, "!" before it when
// it could not be made); nullopt if the child could not drop root or died.
// The executable's directory is handed to nothing: it plays no part.
std::optional<fs::path> ChooseUnprivileged(const fs::path&, const char* xdg, const char* home, mode_t mask = 0) {
  const testing::ChildRun run = testing::RunInChild(
      [&] {
        ::umask(mask);
        const std::optional<fs::path> dir = DataHome(xdg, home);
        std::fputs((!dir ? "none" : MakePrivateDirectories(*dir) ? dir->string() : "!" + dir->string()).c_str(),
                   stdout);
        return 0;
      },
      true);
  if (run.status != 0) return std::nullopt;
  return fs::path(run.printed);
}

// The tree every case starts from: a read-only and a writable directory
// for the executable, an empty XDG_DATA_HOME and HOME that the child may
// write into, and a directory it may not.
struct Tree {
  ScratchDir s;
  fs::path readOnlyExe = s.Dir("ro-bin", 0555);
  fs::path writableExe = s.Dir("rw-bin", 0777);
  fs::path xdg = s.Dir("xdg", 0777);
  fs::path home = s.Dir("home", 0777);
  fs::path locked = s.Dir("locked", 0555);
};

TEST(DataDirTest, TheChildReallyCannotWriteTheReadOnlyDirectory) {
  Tree t;
  // What the cases below rest on: were the child still root, a directory
  // under a read-only one could be made and none of them would mean anything.
  const fs::path inside = t.locked / "xdg";
  EXPECT_EQ(ChooseUnprivileged(t.readOnlyExe, inside.c_str(), nullptr), "!" + (inside / "glomb").string());
  EXPECT_EQ(ChooseUnprivileged(t.readOnlyExe, t.xdg.c_str(), nullptr), t.xdg / "glomb");
}

TEST(DataDirTest, ChoosesByWhatIsSetNeverBesideTheExecutable) {
  struct Case {
    const char* what;
    bool exeWritable;
    // Relative to the scratch directory; "=" prefixes a value used as it is.
    std::optional<std::string> xdg, home;
    std::string want;  // relative to the scratch directory
  };
  const Case cases[] = {
      {"writable executable directory", true, "xdg", "home", "xdg/glomb"},
      {"writable executable directory, only HOME", true, std::nullopt, "home", "home/.local/share/glomb"},
      {"writable executable directory, nothing set", true, std::nullopt, std::nullopt, "none"},
      {"XDG_DATA_HOME set", false, "xdg", "home", "xdg/glomb"},
      {"XDG_DATA_HOME with a slash at the end", false, "xdg/", "home", "xdg/glomb"},
      {"XDG_DATA_HOME not yet there", false, "xdg/deep/er", "home", "xdg/deep/er/glomb"},
      {"XDG_DATA_HOME relative", false, "=xdg", "home", "home/.local/share/glomb"},
      {"XDG_DATA_HOME empty", false, "=", "home", "home/.local/share/glomb"},
      {"XDG_DATA_HOME unset", false, std::nullopt, "home", "home/.local/share/glomb"},
      {"HOME relative, XDG set", false, "xdg", "=home", "xdg/glomb"},
      {"no usable home at all", false, "=xdg", "=", "none"},
      {"nothing set", false, std::nullopt, std::nullopt, "none"},
  };
  for (const Case& c : cases) {
    Tree t;
    auto value = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
      if (!v) return std::nullopt;
      if (v->starts_with("=")) return v->substr(1);
      return (t.s.path() / *v).string();
    };
    const std::optional<std::string> xdg = value(c.xdg), home = value(c.home);
    const fs::path exe = c.exeWritable ? t.writableExe : t.readOnlyExe;
    const auto got = ChooseUnprivileged(exe, xdg ? xdg->c_str() : nullptr, home ? home->c_str() : nullptr);
    ASSERT_TRUE(got) << c.what << ": the child failed";
    if (c.want == "none")
      EXPECT_EQ(*got, "none") << c.what;
    else
      EXPECT_EQ(got->lexically_normal(), (t.s.path() / c.want).lexically_normal()) << c.what;
    if (c.want.ends_with("glomb")) {
      EXPECT_TRUE(fs::is_directory(*got)) << c.what;
      EXPECT_EQ(ModeOf(*got), 0700) << c.what;
    }
    // Nothing is made anywhere but in the chosen place.
    if (!c.want.starts_with("xdg/")) {
      EXPECT_TRUE(fs::is_empty(t.xdg)) << c.what;
    }
    if (!c.want.starts_with("home/")) {
      EXPECT_TRUE(fs::is_empty(t.home)) << c.what;
    }
    EXPECT_TRUE(fs::is_empty(t.readOnlyExe)) << c.what;
    EXPECT_TRUE(fs::is_empty(t.writableExe)) << c.what;
  }
}

TEST(DataDirTest, MissingParentsAreMadePrivateAndPresentOnesKept) {
  Tree t;
  const auto got = ChooseUnprivileged(t.readOnlyExe, nullptr, t.home.c_str());
  ASSERT_EQ(got, t.home / ".local/share/glomb");
  EXPECT_EQ(ModeOf(t.home / ".local"), 0700);
  EXPECT_EQ(ModeOf(t.home / ".local/share"), 0700);
  EXPECT_EQ(ModeOf(t.home / ".local/share/glomb"), 0700);
  EXPECT_EQ(ModeOf(t.home), 0777);  // not the game's to change
}

TEST(DataDirTest, AStrictUmaskStillLeavesTheOwnerEverything) {
  // A umask that takes the owner's write and search bits would leave
  // ~/.local unusable for making ~/.local/share in.
  for (mode_t mask : {mode_t{077}, mode_t{0277}, mode_t{0777}}) {
    Tree t;
    EXPECT_EQ(ChooseUnprivileged(t.readOnlyExe, nullptr, t.home.c_str(), mask), t.home / ".local/share/glomb");
    EXPECT_EQ(ModeOf(t.home / ".local"), 0700) << std::oct << mask;
    EXPECT_EQ(ModeOf(t.home / ".local/share"), 0700) << std::oct << mask;
    EXPECT_EQ(ModeOf(t.home / ".local/share/glomb"), 0700) << std::oct << mask;
  }
}

TEST(DataDirTest, AnExistingDataDirectoryIsUsedAsItIs) {
  Tree t;
  const fs::path mine = t.s.Dir("home/.local/share/glomb", 0750);
  EXPECT_EQ(ChooseUnprivileged(t.readOnlyExe, nullptr, t.home.c_str()), mine);
  EXPECT_EQ(ModeOf(mine), 0750);
}

TEST(DataDirTest, ADirectoryThatCannotBeMadeIsSaidSo) {
  Tree t;
  const fs::path xdg = t.locked / "xdg";
  const auto got = ChooseUnprivileged(t.readOnlyExe, xdg.c_str(), t.home.c_str());
  EXPECT_EQ(got, "!" + (xdg / "glomb").string());
  EXPECT_FALSE(fs::exists(xdg));
  EXPECT_TRUE(fs::is_empty(t.home));  // no falling back past the one chosen
}

// The files an earlier copy kept beside the executable move into the data
// home once: the roster and the players' files that are the game's own,
// byte for byte, the old ones left as they were.
TEST(OldFilesTest, CopiedOnceAndOnlyTheGamesOwn) {
  Board b;
  b(5, 5) = 4;
  const std::string annasGame = FormatSavedGame(b, {0, 1, 2, 3}, 77);
  const std::string roster = " 77 Anna\r\n 5 Bob\r\n 1 Cy\r\n";
  using Files = std::map<std::string, std::string>;
  Board newer;
  newer(1, 1) = 2;
  const std::string annasNewerGame = FormatSavedGame(newer, {0, 3, 2, 1}, 90);
  struct Case {
    const char* what;
    Files old, home;  // before
    Files homeAfter;
    std::string said = "";  // what the player is told: a part of it, or nothing
  } cases[] = {
      {"all the game's own", {{"GlombList", roster}, {"Anna", annasGame}, {"Bob", " 0 \r\n"}}, {},
       {{"GlombList", roster}, {"Anna", annasGame}, {"Bob", " 0 \r\n"}}},
      {"a script under a player's name stays behind",
       {{"GlombList", roster}, {"Anna", annasGame}, {"Cy", "#!/bin/sh\necho hi\n"}}, {},
       {{"GlombList", roster}, {"Anna", annasGame}}},
      {"no roster beside the executable", {{"Anna", annasGame}}, {}, {}},
      {"an unreadable roster beside the executable", {{"GlombList", " 77 Anna\r\n 5"}, {"Anna", annasGame}}, {}, {},
       "could not be read"},
      {"a newer game in the data home stays", {{"GlombList", roster}, {"Anna", annasGame}},
       {{"Anna", annasNewerGame}}, {{"GlombList", roster}, {"Anna", annasNewerGame}}},
      {"a roster in the data home already", {{"GlombList", roster}, {"Anna", annasGame}},
       {{"GlombList", " 3 Dan\r\n"}}, {{"GlombList", " 3 Dan\r\n"}}},
      {"a copy cut short is done again", {{"GlombList", roster}, {"Anna", annasGame}, {"Bob", " 0 \r\n"}},
       {{"Anna", annasGame}}, {{"GlombList", roster}, {"Anna", annasGame}, {"Bob", " 0 \r\n"}}},
      {"someone else's file in the data home is not written over",
       {{"GlombList", roster}, {"Anna", annasGame}}, {{"Anna", "my notes\n"}},
       {{"GlombList", roster}, {"Anna", "my notes\n"}}},
  };
  const auto read = [](const fs::path& dir) {
    Files out;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  };
  const auto write = [](const fs::path& dir, const Files& files) {
    for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  for (const Case& c : cases) {
    Tree t;
    const fs::path home = t.s.Dir("home/.local/share/glomb", 0700);
    write(t.writableExe, c.old);
    write(home, c.home);
    std::string said;
    const auto order = testing::WritesDuring(home, [&] { said = CopyOldFiles(t.writableExe, home); });
    if (c.said.empty()) {
      EXPECT_EQ(said, "") << c.what;
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    }
    EXPECT_EQ(read(home), c.homeAfter) << c.what;
    // The roster last: a copy cut short leaves none, and is done again.
    if (!order.empty()) {
      EXPECT_EQ(order.back(), "GlombList") << c.what;
    }
    EXPECT_EQ(read(t.writableExe), c.old) << c.what;
    // Once is enough: a second start finds the roster and changes nothing.
    if (c.said.empty()) {
      EXPECT_EQ(CopyOldFiles(t.writableExe, home), "") << c.what;
    }
    EXPECT_EQ(read(home), c.homeAfter) << c.what;
  }
}

// An old roster that is a link, or not a file at all, is left where it is,
// nothing is copied, and the player hears of it.
TEST(OldFilesTest, ARosterThatIsNoFileIsToldAndLeft) {
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link" : "a directory");
    Tree t;
    const fs::path home = t.s.Dir("home/.local/share/glomb", 0700);
    std::ofstream(t.writableExe / "real") << " 77 Anna\r\n";
    if (link)
      fs::create_symlink(t.writableExe / "real", t.writableExe / "GlombList");
    else
      fs::create_directory(t.writableExe / "GlombList");
    const std::string said = CopyOldFiles(t.writableExe, home);
    EXPECT_NE(said.find("left where it is"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_EQ(link ? fs::is_symlink(t.writableExe / "GlombList") : fs::is_directory(t.writableExe / "GlombList"), true);
  }
}

}  // namespace
}  // namespace glomb
