// SPDX-License-Identifier: GPL-3.0-or-later
// The roster and the saved games as a player meets them: the first start,
// damaged and read-only data directories, the player panel, loading a game,
// game over and the move up the roster.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "display/text.h"

#include "core/number_forms.h"
#include "core/savegame_format.h"
#include "tests/unit/child_process.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

using R = ScriptedRandom;


// --- The roster at start-up -----------------------------------------------------

TEST(RosterAtStartUp, FilesFoundOrReplacedByTheDefault) {
  const std::string eight = " 90 A\r\n 80 B\r\n 70 C\r\n 60 D\r\n 50 E\r\n 40 F\r\n 30 G\r\n 20 H\r\n";
  const std::string tarvelGame = GameFile(kCorners, {0, 1, 2, 3}, 12);
  struct Case {
    const char* name;
    std::string roster;  // "<missing>": no file
    std::string tarvel;  // Tarvel's file before start; "<missing>": none
    std::string players;
    std::string rosterAfter, tarvelAfter;
    bool keptAside;  // the old roster is kept, whole, as GlombList.bad
  } cases[] = {
      {"empty directory", "<missing>", "<missing>", " 1 Tarvel\r\n", " 1  Tarvel\r\n", "0\r\n", false},
      {"eight rows", eight, "<missing>", " 90 A\r\n 80 B\r\n 70 C\r\n 60 D\r\n 50 E\r\n 40 F\r\n 30 G\r\n 20 H\r\n", eight, "<missing>", false},
      {"eight rows and empty lines", eight + "\r\n\n", "<missing>", " 90 A\r\n 80 B\r\n 70 C\r\n 60 D\r\n 50 E\r\n 40 F\r\n 30 G\r\n 20 H\r\n",
       eight + "\r\n\n", "<missing>", false},
      {"nine rows", eight + " 10 I\r\n", "<missing>", " 1 Tarvel\r\n", " 1  Tarvel\r\n", "0\r\n", true},
      {"a tab in a name", " 5 An\tna\r\n", "<missing>", " 1 Tarvel\r\n", " 1  Tarvel\r\n", "0\r\n", true},
      {"a 300-byte name", " 5 " + std::string(300, 'a') + "\r\n", "<missing>", " 1 Tarvel\r\n", " 1  Tarvel\r\n",
       "0\r\n", true},
      {"empty file: no players, no fallback", "", "<missing>", "", "", "<missing>", false},
      {"a name leaving the directory", " 5 ../x\r\n", "<missing>", " 1 Tarvel\r\n", " 1  Tarvel\r\n", "0\r\n", true},
      {"a damaged roster keeps Tarvel's game", " 5 Anna\r\n 6\r\n", tarvelGame, " 1 Tarvel\r\n", " 1  Tarvel\r\n",
       tarvelGame, true},
  };
  for (const Case& c : cases) {
    Game g;
    if (c.roster != "<missing>") g.dir.Write("GlombList", c.roster);
    if (c.tarvel != "<missing>") g.dir.Write("Tarvel", c.tarvel);
    g.Start();
    g.Advance(0);
    EXPECT_EQ(RosterOf(g), c.players) << c.name;
    EXPECT_EQ(g.dir.Read("GlombList"), c.rosterAfter) << c.name;
    EXPECT_EQ(g.dir.Read("Tarvel"), c.tarvelAfter) << c.name;
    EXPECT_EQ(g.dir.Read("GlombList.bad"), c.keptAside ? c.roster : "<missing>") << c.name;
    EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible) << c.name;
    // The leader at the top right, or nothing without players.
    const std::string leader = g.f.roster.PlayerCount ? g.f.roster.Players[1].Name : "";
    const std::string best = g.f.roster.PlayerCount ? IntegerPrintForm(g.f.roster.Players[1].BestScore) : "";
    EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 2, leader, best)) << c.name;
    EXPECT_EQ(g.f.slots.LeaderScore, g.f.roster.PlayerCount ? g.f.roster.Players[1].BestScore : 0) << c.name;
  }
}

// A kept roster is never replaced: damaged rosters in turn are kept as
// GlombList.bad, GlombList.bad.2, ... whatever already takes a name (a
// directory of the player's, say) is left as it is, and the player is told
// where each went. With every name taken the damaged roster is not put
// aside and not written over either: the game plays on without writing a
// roster, and still saves the games.
// The file on disk: its device and inode.
std::pair<dev_t, ino_t> FileIdentity(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return {0, 0};
  return {st.st_dev, st.st_ino};
}

TEST(RosterAtStartUp, AKeptRosterIsNeverReplaced) {
  const std::string first = "three players,\r\nand their scores", second = "a second damaged roster";
  Game a;
  std::filesystem::create_directory(a.dir / "GlombList.bad.3");
  a.dir.Write("GlombList.bad.3/inside", "mine");
  // The damaged roster is put aside, the very file moved (not a copy of it),
  // to the first free name: .2, then .4 past the player's directory .3, and
  // with .5 to .8 taken, the last one, .9.
  struct Kept {
    std::string bytes;
    std::string name;
    int takenBefore;  // names .5 up to this one taken first (0: none)
  } kept[] = {{first, "GlombList.bad", 0},
              {second, "GlombList.bad.2", 0},
              {"and a third", "GlombList.bad.4", 0},
              {"the ninth and last kept", KeptRosterFileName(kMostKeptRosters), kMostKeptRosters - 1}};
  for (const Kept& k : kept) {
    SCOPED_TRACE(k.name);
    for (int n = 5; n <= k.takenBefore; ++n) a.dir.Write(KeptRosterFileName(n), "kept");
    Game b(a.dir.path);
    a.dir.Write("GlombList", k.bytes);
    const auto roster = FileIdentity(a.dir / "GlombList");
    ::testing::internal::CaptureStderr();
    b.Start();
    b.Advance(1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("kept as " + (a.dir / k.name).string() + "."),
              std::string::npos);
    EXPECT_EQ(a.dir.Read(k.name), k.bytes);
    EXPECT_EQ(FileIdentity(a.dir / k.name), roster) << "the roster was copied, not moved";
    EXPECT_EQ(a.dir.Read("GlombList"), kDefaultRosterBytes);
  }
  EXPECT_EQ(a.dir.Read("GlombList.bad"), first);
  EXPECT_EQ(a.dir.Read("GlombList.bad.2"), second);
  EXPECT_EQ(a.dir.Read("GlombList.bad.3/inside"), "mine");
  EXPECT_EQ(a.dir.Read("GlombList.bad.4"), "and a third");
  for (int n = 5; n < kMostKeptRosters; ++n) EXPECT_EQ(a.dir.Read(KeptRosterFileName(n)), "kept");

  // Every name taken: the damaged roster stays where it is, whole.
  Game c(a.dir.path);
  a.dir.Write("GlombList", "the tenth damaged roster");
  a.dir.Write("Tarvel", " 0 \r\n");
  c.Start();
  c.Advance(1);
  EXPECT_TRUE(c.f.NoticeShown());
  c.p.Click(5, 5);  // the notice goes
  c.Advance(1);
  c.PickPlayer(1);
  c.p.Click(320, 435);  // Menu: the game is saved, the roster is not
  c.Advance(1);
  EXPECT_EQ(a.dir.Read("GlombList"), "the tenth damaged roster");
  EXPECT_EQ(a.dir.Read("Tarvel"), FormatSavedGame(c.f.game.Pole, c.f.game.Next3, c.f.game.Score));
  for (int n = 5; n < kMostKeptRosters; ++n) EXPECT_EQ(a.dir.Read(KeptRosterFileName(n)), "kept");
  EXPECT_EQ(a.dir.Read(KeptRosterFileName(kMostKeptRosters)), "the ninth and last kept");
}

// Runs `body` in a child process that cannot write to `dir` even when the
// tests run as root; returns the child's exit status and what it printed.
std::pair<int, std::string> AsUnprivileged(const std::filesystem::path& dir, const std::function<int()>& body) {
  chmod(dir.c_str(), 0555);
  const ChildRun run = RunInChild(
      [&] {
        // Make sure the directory really refuses us before anything is tested.
        const int probe = open((dir / "probe").c_str(), O_WRONLY | O_CREAT, 0644);
        if (probe >= 0) return 91;
        return body();
      },
      true);
  chmod(dir.c_str(), 0700);
  return {run.status, run.printed};
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// A player's first start shows its panel before the disk is asked to keep
// anything: the default files come right after the first frame.
TEST(RosterAtStartUp, AFirstStartWritesTheDefaultFilesAfterItsFirstFrame) {
  Game g;
  g.f.Form_Load();
  g.d.ShowWindow();
  g.f.Form_Activate();
  EXPECT_EQ(g.f.roster.PlayerCount, 1);
  EXPECT_EQ(g.dir.Read("GlombList"), "<missing>");
  EXPECT_EQ(g.dir.Read("Tarvel"), "<missing>");
  g.f.FirstFrameShown();
  EXPECT_EQ(g.dir.Read("GlombList"), std::string(kDefaultRosterBytes));
  EXPECT_EQ(g.dir.Read("Tarvel"), std::string(kDefaultPlayerGameBytes));
}

TEST(ReadOnlyDirectory, TheDefaultRosterServesAndThePanelComes) {
  Game g;
  const auto [status, err] = AsUnprivileged(g.dir.path, [&] {
    g.Start();
    g.Advance(0);
    // The default roster in memory, tried once, and the panel on screen.
    if (RosterOf(g) != " 1 Tarvel\r\n") return 1;
    if (!g.d.hotspot(HotspotId::imMenu).Visible || g.p.frame.At(kBoardX + 3, kBoardY + 3) != g.sp.pbMenu.At(3, 3))
      return 2;
    return 0;
  });
  EXPECT_EQ(status, 0) << err;
  // One line per file that could not be written, each naming it.
  EXPECT_EQ(Lines(err), 2) << err;
  EXPECT_NE(err.find((g.dir.path / "GlombList").string()), std::string::npos) << err;
  EXPECT_NE(err.find((g.dir.path / "Tarvel").string()), std::string::npos) << err;
  EXPECT_EQ(g.dir.Read("GlombList"), "<missing>");
}

TEST(ReadOnlyDirectory, AFailedSaveKeepsTheOldFileAndTheGameGoesOn) {
  Game g;
  const std::string old = GameFile(kCorners, {0, 1, 2, 3}, 12);
  g.dir.Write("GlombList", " 3 Anna\r\n");
  g.dir.Write("Anna", old);
  const auto [status, err] = AsUnprivileged(g.dir.path, [&] {
    g.Start();
    g.PickPlayer(1);
    g.f.game.Score = 40;
    g.p.Click(300, 430);  // Menu: the save fails
    g.Advance(10);
    // The game went on to the panel, and the better score is recorded.
    if (!g.d.hotspot(HotspotId::imMenu).Visible || RosterOf(g) != " 40 Anna\r\n") return 1;
    // The player was told in the window; the next click takes it away.
    if (!g.f.NoticeShown()) return 2;
    g.p.Click(5, 5);
    g.Advance(1);
    if (g.f.NoticeShown()) return 3;
    // Leaving cannot write the roster either: one more line, and status 1.
    g.p.Click(380, 430);
    g.Advance(1);
    if (!g.d.Ended() || g.p.exitStatus != 1) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0) << err;
  // The game and the roster with its better score, then the roster again
  // when leaving: one line each.
  EXPECT_EQ(Lines(err), 3) << err;
  EXPECT_NE(err.find((g.dir.path / "Anna").string()), std::string::npos) << err;
  EXPECT_NE(err.find((g.dir.path / "GlombList").string()), std::string::npos) << err;
  EXPECT_EQ(g.dir.Read("Anna"), old);
}

// Where the players' files cannot be locked (another copy's, or a home that
// takes no writes), the game plays on from what it can read, says at once
// that nothing will be saved, and writes nothing, not even when leaving.
TEST(WithoutSaving, PlaysFromTheFilesItReadsAndWritesNothing) {
  Game g;
  const std::string annasGame = GameFile(kCorners, {0, 1, 2, 3}, 12);
  g.dir.Write("GlombList", " 30 Anna\r\n");
  g.dir.Write("Anna", annasGame);
  g.f.PlayWithoutSaving("nothing will be saved");
  ::testing::internal::CaptureStderr();
  g.Start();
  g.Advance(1);
  EXPECT_TRUE(g.f.NoticeShown());
  g.p.Click(5, 5);
  g.PickPlayer(1);
  EXPECT_EQ(g.BallCount(), 5);  // Anna's game, read
  g.f.game.Score = 40;
  g.p.Click(320, 435);  // Menu
  g.Advance(1);
  EXPECT_EQ(RosterOf(g), " 40 Anna\r\n");
  g.p.Click(380, 430);  // the exit key
  g.Advance(1);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(g.d.Ended());
  EXPECT_EQ(g.p.exitStatus, 0);
  EXPECT_EQ(printed, "glomb: nothing will be saved\n");
  EXPECT_EQ(g.dir.Read("GlombList"), " 30 Anna\r\n");
  EXPECT_EQ(g.dir.Read("Anna"), annasGame);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.dir.path), {}), 2);
}

// --- The panel -------------------------------------------------------------------

TEST(Panel, RowsAnswerToTheirThirtyPixels) {
  struct Case {
    int offset;  // pixels below the list hotspot's top (y = 90)
    std::int16_t button;
    int picked, marked;  // CurPlayer after a left click, or the row marked
  } cases[] = {
      {9, kLeftButton, 0, 0},   {10, kLeftButton, 1, 0}, {39, kLeftButton, 1, 0}, {40, kLeftButton, 2, 0},
      {69, kRightButton, 0, 2}, {70, kRightButton, 0, 3}, {100, kLeftButton, 0, 0},  // below the last row
      {100, kRightButton, 0, 0},
  };
  for (const Case& c : cases) {
    Game g;
    g.dir.Write("GlombList", " 30 Anna\r\n 20 Bob\r\n 10 Cy\r\n");
    g.Start();
    g.p.Click(300, 90 + c.offset, c.button);
    g.Advance(1);
    const bool gameShown = !g.d.hotspot(HotspotId::imMenu).Visible;
    EXPECT_EQ(gameShown ? g.f.roster.CurPlayer : 0, c.picked) << c.offset;
    EXPECT_EQ(gameShown ? 0 : g.f.roster.CurPlayer, c.marked) << c.offset;
  }
}

// How many pixels of row r of the presented frame carry the face colour.
int FacePixels(const Game& g, int r, Pixel colour) {
  int n = 0;
  for (int y = 30 * r + 71; y < 30 * r + 100; ++y)
    for (int x = 216; x < 430; ++x) n += g.p.frame.At(x, y) == colour;
  return n;
}

TEST(Panel, ARightClickMarksOneRowInRed) {
  Game g;
  g.dir.Write("GlombList", " 30 Anna\r\n 20 Bob\r\n");
  g.Start();
  const Pixel red = MakePixel(255, 0, 0), black = MakePixel(0, 0, 0);
  g.Advance(0);
  EXPECT_EQ(FacePixels(g, 1, red) + FacePixels(g, 2, red), 0);
  g.ClickRow(2, kRightButton);
  g.Advance(1);
  EXPECT_GT(FacePixels(g, 2, red), 20);
  EXPECT_EQ(FacePixels(g, 2, black), 0);
  g.ClickRow(1, kRightButton);
  g.Advance(1);
  EXPECT_GT(FacePixels(g, 1, red), 20);
  EXPECT_EQ(FacePixels(g, 2, red), 0);
  EXPECT_EQ(g.f.roster.CurPlayer, 1);
  // The board takes no clicks while the panel is up.
  g.p.Click(CellLeft(1) + 18, CellTop(1) + 18);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 0);
}


Image BoardOfFrame(const Game& g) {
  Image out(324, 324);
  CopyRect(out, 0, 0, 324, 324, g.p.frame, 161, 71);
  return out;
}

// Marks moved about by right clicks: every row shows exactly its own
// colours, none keeps a fringe of the colours it had.
TEST(Panel, RowsShowExactlyTheirColoursAsTheMarkMoves) {
  const std::vector<std::pair<std::string, int>> rows = {{"Anna", 30}, {"Bob", 20}, {"Cy", 10}};
  struct Case {
    std::vector<int> clicks;
    int marked;
  } cases[] = {{{}, 0}, {{2}, 2}, {{1, 2}, 2}, {{3, 1}, 1}, {{2, 3, 2}, 2}};
  for (const Case& c : cases) {
    Game g;
    g.dir.Write("GlombList", " 30 Anna\r\n 20 Bob\r\n 10 Cy\r\n");
    g.Start();
    for (int r : c.clicks) g.ClickRow(r, kRightButton);
    g.p.Move(5, 5);
    g.Advance(1);
    const Image shown = BoardOfFrame(g), want = ExpectedPanel(g, rows, c.marked);
    EXPECT_TRUE(shown == want) << c.clicks.size() << " clicks, first difference at " << FirstDifference(shown, want);
  }
}

// The lowest row in row r's band, from x to x + w, with a pixel mostly of
// the black face: darker than the grey shadow (100, 100, 100) can make one.
int FaceBottom(const Game& g, int r, int x, int w) {
  int bottom = -1;
  for (int y = 30 * r + 71; y < 30 * r + 106; ++y)
    for (int i = x; i < x + w; ++i) {
      const Pixel p = g.p.frame.At(i, y);
      if (((p >> 16) & 0xFF) < 50 && ((p >> 8) & 0xFF) < 50 && (p & 0xFF) < 50) bottom = y;
    }
  return bottom;
}

// A name too long for its column is drawn smaller but on the same line as
// the others, and its shadow ends before the score's.
TEST(Panel, ASmallerNameStandsOnItsRowsLine) {
  Game g;
  g.dir.Write("GlombList", " 30 MMMMMMMMM\r\n 20 MM\r\n");
  g.Start();
  g.Advance(1);
  const int longName = FaceBottom(g, 1, 216, 140), shortName = FaceBottom(g, 2, 216, 140);
  ASSERT_GT(shortName, 0);
  EXPECT_EQ(longName + 30, shortName);
  // The score in row 1 is the same as a plain 20-point one would be.
  Image want = ExpectedPanel(g, {{"", 30}, {"MM", 20}}, 0), shown = BoardOfFrame(g);
  for (int y = 0; y < 324; ++y)
    for (int x = 0; x < 356 - 161; ++x) want.At(x, y) = shown.At(x, y) = 0;
  EXPECT_TRUE(shown == want) << FirstDifference(shown, want);
}

// Long names in both slots stay on the slots' sunken writing surface: its
// bevel, from x 143 (left slot) and 623 (right slot) on, keeps the pixels
// of the background.
TEST(Slots, ALongNameEndsBeforeTheSlotsBevel) {
  Game g;
  g.dir.Write("GlombList", " 30 MMMMMMMMM\r\n 20 WWWWWWWWW\r\n");
  g.Start();
  g.PickPlayer(2);
  for (const auto& [from, to] : {std::pair{143, 161}, std::pair{623, 640}})
    for (int y = 30; y < 130; ++y)
      for (int x = from; x < to; ++x)
        ASSERT_EQ(g.p.frame.At(x, y), g.sp.pbForm.At(x, y)) << x << ", " << y;
  EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 1, "WWWWWWWWW", ""));
  EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 2, "MMMMMMMMM", " 30 "));
}

// Each of the two texts of a slot changes on its own: the slot shows the
// new text at once, with the other text kept as it was.
TEST(Slots, ANameOrANumberAloneRedrawsItsSlot) {
  Game g;
  g.dir.Write("GlombList", " 30 Anna\r\n 20 Ben\r\n");
  g.Start();
  g.PickPlayer(2);
  struct Step {
    const char* what;
    std::function<void(Form&)> change;
    int slot;
    const char* name;
    const char* number;
  };
  const Step steps[] = {
      {"left name", [](Form& f) { f.PrintName(1, "Zoe"); }, 1, "Zoe", ""},
      {"left number", [](Form& f) { f.PrintScore(1, 12); }, 1, "Zoe", " 12 "},
      {"left name over its number", [](Form& f) { f.PrintName(1, "Quentin"); }, 1, "Quentin", " 12 "},
      {"right name", [](Form& f) { f.PrintName(2, "Yves"); }, 2, "Yves", " 30 "},
      {"right number gone", [](Form& f) { f.PrintScore(2, 0); }, 2, "Yves", ""},
  };
  for (const Step& s : steps) {
    s.change(g.f);
    g.Advance(1);
    EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, s.slot, s.name, s.number)) << s.what;
  }
}

// A panel key still lit when a game is picked: the board under its
// surround stays the board.
TEST(Panel, AKeyLitOnThePanelLeavesNoTraceOnTheBoard) {
  for (auto [keyX, keyY] : {std::pair{455, 235}, std::pair{180, 235}}) {
    Game g;
    g.dir.Write("GlombList", " 30 Anna\r\n");
    g.dir.Write("Anna", GameFile({"........1", "........1", "........1", "........1", "........1", "........1",
                                  "1........", "1........", "1........"},
                                 {0, 1, 2, 3}, 0));
    g.Start();
    g.p.Move(keyX, keyY);  // the key lights
    g.ClickRow(1);
    g.Advance(1);
    // The pointer wanders over the cells around where the key was.
    for (int y = 170; y < 300; y += 13)
      for (int x = keyX - 60; x < keyX + 60; x += 17) g.p.Move(x, y);
    g.Advance(1);
    EXPECT_TRUE(g.BoardMatchesPole()) << keyX;
  }
}

// --- Loading a player's game ---------------------------------------------------

TEST(LoadingAGame, AStoredGameComesBackAsItWasSaved) {
  Game g;
  g.dir.Write("GlombList", " 50 Anna\r\n");
  g.dir.Write("Anna", GameFile(kCorners, {0, 6, 5, 4}, 17) + " 0 \r\n");  // a no-game record after it
  g.Start();
  g.PickPlayer(1);
  EXPECT_TRUE(g.BoardMatchesPole());
  EXPECT_EQ(g.BallCount(), 5);
  EXPECT_EQ(g.f.game.Pole(1, 1), 1);
  EXPECT_EQ(g.f.game.Pole(9, 1), 2);
  EXPECT_EQ(g.f.game.Pole(1, 9), 3);
  EXPECT_EQ(g.f.game.Pole(9, 9), 4);
  EXPECT_EQ(g.f.game.Next3, (std::array<std::int16_t, 4>{0, 6, 5, 4}));
  EXPECT_EQ(g.f.game.Score, 17);
  EXPECT_FALSE(g.d.timer(TimerId::tAni).Enabled());  // no new balls come with a loaded game
  EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 1, "Anna", " 17 "));
  for (int k = 1; k <= 3; ++k) {
    Image want = g.p.frame;
    PaintTransparentPicture(want, g.f.slots.NextX[k], g.f.slots.NextY, kCell, kCell, g.sp.pbShar[g.f.game.Next3[k]], 0, 5 * kCell,
                            kKeyColor, 0);
    EXPECT_TRUE(want == g.p.frame) << "preview " << k;
  }
  // Saving again without a move writes the same bytes.
  g.p.Click(300, 430);
  g.Advance(1);
  EXPECT_EQ(g.dir.Read("Anna"), GameFile(kCorners, {0, 6, 5, 4}, 17));
}

TEST(LoadingAGame, AMissingOrDamagedFileStartsANewGame) {
  const std::string whole = GameFile(kCorners, {0, 1, 2, 3}, 9);
  std::string badCell = whole, badNext = whole;
  badCell[5 + 2] = '8';                    // cell (1, 1)
  badNext[5 + 9 * 21] = '0';               // the first next colour
  struct Case {
    const char* name;
    std::string file;  // "<missing>": no file
  } cases[] = {
      {"no file", "<missing>"},
      {"no game", " 0 \r\n"},
      {"too few values", whole.substr(0, 5 + 4 * 21)},
      {"not a number", " 1 \r\n x" + whole.substr(7)},
      {"a cell outside 0..7", badCell},
      {"a next colour outside 1..7", badNext},
  };
  for (const Case& c : cases) {
    Game g;
    g.dir.Write("GlombList", " 50 Anna\r\n");
    if (c.file != "<missing>") g.dir.Write("Anna", c.file);
    g.Start();
    g.PickPlayer(1);
    // A fresh game: three new balls on a clean board, score 0.
    EXPECT_EQ(g.BallCount(), 3) << c.name;
    EXPECT_EQ(g.f.game.Score, 0) << c.name;
    EXPECT_TRUE(g.BoardMatchesPole()) << c.name;
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(g.f.game.Next3[k] >= 1 && g.f.game.Next3[k] <= 7) << c.name;
    EXPECT_EQ(g.f.roster.CurPlayer, 1) << c.name;
  }
}

// --- Game over and the move up the roster ----------------------------------

TEST(GameOver, FromThePanelToAFullBoardAndBack) {
  Game g;
  g.dir.Write("GlombList", " 50 Anna\r\n 7 Bob\r\n");
  g.dir.Write("Bob", GameFile({"5672345..", "7234567.3", "345672345", "567234567", "723456723", "345672345",
                               "567234567", "723456723", "345672345"},
                              {0, 1, 1, 1}, 30));
  g.Start();
  g.PickPlayer(2);
  // Bob moves (9, 2) to (9, 1): no run, and the three new balls fill the board.
  g.ScriptCells({{8, 1}, {8, 2}, {9, 2}});
  g.ClickCell(9, 2);
  g.ClickCell(9, 1);
  g.Advance(250);
  EXPECT_TRUE(g.d.timer(TimerId::tGameOver).Enabled());
  EXPECT_EQ(g.dir.Read("Bob"), " 0 \r\n");
  g.Advance(2000);
  // Bob's 30 beats his 7 but not Anna's 50; the panel is back, slot 1 empty.
  EXPECT_EQ(RosterOf(g), " 50 Anna\r\n 30 Bob\r\n");
  EXPECT_EQ(g.f.roster.CurPlayer, 0);
  EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible);
  EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 1, "", ""));
  // Picked again, Bob starts afresh.
  g.PickPlayer(2);
  EXPECT_EQ(g.BallCount(), 3);
  EXPECT_EQ(g.f.game.Score, 0);
}

TEST(GameOver, ABetterScorePassesOnlyLowerRows) {
  struct Case {
    const char* name;
    const char* roster;
    int row;
    std::int16_t score;
    const char* after;
    const char* leader;
  } cases[] = {
      {"equal to the best: no change", " 90 A\r\n 80 B\r\n", 2, 80, " 90 A\r\n 80 B\r\n", "A"},
      {"better, not past the row above", " 90 A\r\n 80 B\r\n", 2, 85, " 90 A\r\n 85 B\r\n", "A"},
      {"equal to the row above: stays below", " 200 A\r\n 120 B\r\n 80 C\r\n", 3, 120, " 200 A\r\n 120 B\r\n 120 C\r\n", "A"},
      {"above everyone: the new leader", " 90 A\r\n 80 B\r\n 70 C\r\n", 3, 95, " 95 C\r\n 90 A\r\n 80 B\r\n", "C"},
  };
  for (const Case& c : cases) {
    Game g;
    g.dir.Write("GlombList", c.roster);
    g.Start();
    g.PickPlayer(c.row);
    g.f.game.Score = c.score;
    g.p.Click(300, 430);  // Menu runs the end-of-game step at once
    g.Advance(1);
    EXPECT_EQ(RosterOf(g), c.after) << c.name;
    EXPECT_EQ(g.f.slots.LeaderScore, g.f.roster.Players[1].BestScore) << c.name;
    EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 2, c.leader, IntegerPrintForm(g.f.roster.Players[1].BestScore)))
        << c.name;
  }
}

}  // namespace
}  // namespace glomb::testing
