// SPDX-License-Identifier: GPL-3.0-or-later
// The game against a disk that misbehaves: a write cut short as on a full
// disk, a player's file that is a directory, empty or noise, and a roster of
// megabytes of garbage. The game plays on, and nothing whole is lost.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>

#include "core/savegame_format.h"
#include "tests/unit/child_process.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

// A save that the disk cuts short: in a child process whose files may not
// grow past 100 bytes (the kernel refuses the rest of the write, as a full
// disk would), the Menu key saves a 204-byte game over an older one. The
// old game stays whole and the player is told, in the window.
TEST(DiskFaults, ASaveCutShortKeepsThePreviousGameWhole) {
  Game g;
  const std::string old = GameFile(kCorners, {0, 1, 2, 3}, 12);
  g.dir.Write("GlombList", " 50 Anna\r\n");
  g.dir.Write("Anna", old);
  const ChildRun run = RunInChild([&] {
    g.Start();
    g.PickPlayer(1);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, 100};
    setrlimit(RLIMIT_FSIZE, &small);
    g.ClickCell(1, 1);
    g.ClickCell(2, 2);  // a move, so the game to save differs from the old one
    g.Advance(300);
    g.p.Click(320, 435);  // Menu
    g.Advance(1);
    if (!g.d.hotspot(HotspotId::imMenu).Visible) return 1;
    // The player sees it: a notice on the frame on screen, over the panel
    // that the back image holds.
    if (!g.f.NoticeShown() || g.p.frame == g.d.BackImage()) return 2;
    return 0;
  });
  const std::string& printed = run.printed;
  EXPECT_EQ(run.status, 0) << printed;
  EXPECT_EQ(g.dir.Read("Anna"), old);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_NE(printed.find("Anna"), std::string::npos) << printed;
  // No half-written temporary is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(g.dir.path)) ++files;
  EXPECT_EQ(files, 2);
}

TEST(DiskFaults, APlayersFileThatIsNoGameGivesANewGame) {
  std::mt19937 rng(5);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  struct Case {
    const char* name;
    std::function<void(const DataDir&)> make;
  } cases[] = {
      {"a directory", [](const DataDir& d) { std::filesystem::create_directory(d / "Anna"); }},
      {"random bytes", [&](const DataDir& d) { d.Write("Anna", noise); }},
  };
  for (const Case& c : cases) {
    Game g;
    g.dir.Write("GlombList", " 50 Anna\r\n");
    c.make(g.dir);
    g.Start();
    g.PickPlayer(1);
    EXPECT_EQ(g.BallCount(), 3) << c.name;
    EXPECT_EQ(g.f.game.Score, 0) << c.name;
    EXPECT_TRUE(g.BoardMatchesPole()) << c.name;
    // None of these is a file the game wrote: the game is not saved over
    // it, the player hears why (one line on standard error too), and the
    // game goes on to the panel all the same.
    const bool directory = std::filesystem::is_directory(g.dir / "Anna");
    const std::string before = directory ? "" : g.dir.Read("Anna");
    ::testing::internal::CaptureStderr();
    g.p.Click(320, 435);
    g.Advance(1);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible) << c.name;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << c.name << ": " << printed;
    if (directory)
      EXPECT_TRUE(std::filesystem::is_empty(g.dir / "Anna")) << c.name;
    else
      EXPECT_EQ(g.dir.Read("Anna"), before) << c.name;
  }
}

TEST(DiskFaults, TenMegabytesOfGarbageGiveTheDefaultRoster) {
  std::mt19937 rng(11);
  std::string garbage(10 << 20, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  garbage[0] = ' ';  // a start that looks like a roster's
  garbage[1] = '7';
  Game g;
  g.dir.Write("GlombList", garbage);
  g.Start();
  EXPECT_EQ(g.f.roster.PlayerCount, 1);
  EXPECT_EQ(g.f.roster.Players[1].Name, "Tarvel");
  EXPECT_EQ(g.dir.Read("GlombList"), " 1  Tarvel\r\n");
}

}  // namespace
}  // namespace glomb::testing

namespace glomb::testing {
namespace {

// What a directory holds, without following links: for each entry its
// kind and its bytes (a regular file), its target (a link) or nothing.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const fs::file_status st = e.symlink_status();
    std::string what;
    if (fs::is_symlink(st)) {
      what = "link to " + fs::read_symlink(e.path()).string();
    } else if (fs::is_regular_file(st)) {
      std::ifstream in(e.path(), std::ios::binary);
      what = "file " + std::string(std::istreambuf_iterator<char>(in), {});
    } else if (fs::is_directory(st)) {
      what = "directory of " + std::to_string(std::distance(fs::directory_iterator(e.path()), {}));
    } else if (fs::is_fifo(st)) {
      what = "pipe";
    } else {
      what = "other";
    }
    out[e.path().filename().string()] = what;
  }
  return out;
}

// Things that are not the game's files, standing where a player's file
// would be: under a roster row's name (Anna) and under a name typed in the
// name entry (Zed). The game loads, adds and saves around them: Anna's
// pick starts a new game at once (no wait on a pipe, no reading a device or
// a huge file), the Menu key saves nothing over her entry and says so, Zed
// is refused with a word to the player; and not one byte changes, inside
// the directory or outside it.
TEST(HostileDataDirectory, NothingThatIsNotTheGamesIsReadWrittenOrFollowed) {
  namespace fs = std::filesystem;
  std::mt19937 rng(7);
  std::string big(10 << 20, '\0');
  for (char& c : big) c = static_cast<char>(rng());
  struct Case {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& outside)> make;
  } cases[] = {
      {"an executable", [](const fs::path& at, const fs::path&) {
         std::ofstream(at) << "#!/bin/sh\necho hello\n";
         fs::permissions(at, fs::perms::owner_all);
       }},
      {"a text file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "Notes for Friday\n"; }},
      {"a link to a file outside", [](const fs::path& at, const fs::path& outside) {
         std::ofstream(outside / "precious") << " 0 \r\n";
         fs::create_symlink(outside / "precious", at);
       }},
      {"a link to a game file outside", [](const fs::path& at, const fs::path& outside) {
         std::ofstream(outside / "game") << GameFile(kCorners, {0, 1, 2, 3}, 12);
         fs::create_symlink(outside / "game", at);
       }},
      {"a dangling link", [](const fs::path& at, const fs::path& outside) {
         fs::create_symlink(outside / "not-yet-there", at);
       }},
      {"a named pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
      {"a directory", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
      {"a link to /dev/zero", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); }},
      {"a 10 MB file", [&](const fs::path& at, const fs::path&) { std::ofstream(at, std::ios::binary) << big; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    DataDir outside;
    g.dir.Write("GlombList", " 50 Anna\r\n");
    c.make(g.dir / "Anna", outside.path);
    c.make(g.dir / "Zed", outside.path);
    const auto inBefore = Snapshot(g.dir.path), outBefore = Snapshot(outside.path);

    g.Start();
    g.PickPlayer(1);
    EXPECT_EQ(g.f.roster.CurPlayer, 1);
    EXPECT_EQ(g.BallCount(), 3);  // a new game
    ::testing::internal::CaptureStderr();
    g.p.Click(320, 435);  // Menu: nothing is saved over Anna's entry
    g.Advance(1);
    EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible);
    EXPECT_TRUE(g.f.NoticeShown());
    g.p.Click(5, 5);  // takes the notice away
    g.Advance(1);
    // Zed is refused, with a notice.
    g.p.Click(183, 237);  // the New key
    g.Advance(1);
    for (int k : {int{'Z'}, int{'E'}, int{'D'}, 13}) g.p.Key(static_cast<std::int16_t>(k));
    g.Advance(1);
    EXPECT_TRUE(g.f.NoticeShown());
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
    EXPECT_EQ(g.f.roster.PlayerCount, 1);
    // Leaving writes the roster, the one file of the game's here.
    g.p.Click(5, 5);
    g.p.Key(27);  // Escape closes the name entry
    g.Advance(1);
    ::testing::internal::CaptureStderr();
    g.p.Click(380, 430);  // the exit key
    g.Advance(1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(g.d.Ended());
    EXPECT_EQ(Snapshot(g.dir.path), inBefore);
    EXPECT_EQ(Snapshot(outside.path), outBefore);
  }
}

}  // namespace
}  // namespace glomb::testing
