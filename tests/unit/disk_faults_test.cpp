// SPDX-License-Identifier: GPL-3.0-or-later
// The game against a disk that misbehaves: a write cut short as on a full
// disk, a player's file that is a directory, empty or noise, and a roster of
// megabytes of garbage. The game plays on, and nothing whole is lost.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "players/savegame_format.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

// A save that the disk cuts short: in a child process whose files may not
// grow past 100 bytes (the kernel refuses the rest of the write, as a full
// disk would), the Menu key saves a 204-byte game over an older one.
TEST(DiskFaults, ASaveCutShortKeepsThePreviousGameWhole) {
  Game g;
  const std::string old = GameFile(kCorners, {0, 1, 2, 3}, 12);
  g.dir.Write("GlombList", " 50 Anna\r\n");
  g.dir.Write("Anna", old);
  std::fflush(nullptr);
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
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
    std::fflush(nullptr);
    _exit(g.d.hotspot(HotspotId::imMenu).Visible ? 0 : 1);
  }
  close(err[1]);
  std::string printed;
  char buf[512];
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) printed.append(buf, static_cast<std::size_t>(n));
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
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
      {"an empty file", [](const DataDir& d) { d.Write("Anna", ""); }},
      {"random bytes", [&](const DataDir& d) { d.Write("Anna", noise); }},
  };
  for (const Case& c : cases) {
    Game g;
    g.dir.Write("GlombList", " 50 Anna\r\n");
    c.make(g.dir);
    g.Start();
    g.PickPlayer(1);
    EXPECT_EQ(g.BallCount(), 3) << c.name;
    EXPECT_EQ(g.f.Score, 0) << c.name;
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
  EXPECT_EQ(g.f.PlayerCount, 1);
  EXPECT_EQ(g.f.Players[1].Name, "Tarvel");
  EXPECT_EQ(g.dir.Read("GlombList"), " 1  Tarvel\r\n");
}

}  // namespace
}  // namespace glomb::testing
