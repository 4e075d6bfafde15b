// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from the keyboard, as a player without a mouse would: the frame
// on the board, picking and sending with Space and Enter, Escape, the
// panel's keys, the shortcuts, taking a move back and the key card. Every
// look is checked on the presented frame, against pictures read from
// assets/ here and composed by the test.

#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "core/roster_format.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

using R = ScriptedRandom;
constexpr Pixel kKey = PixelFromColor(kKeyColor);

Image Png(const std::string& name) { return AssetPng(name); }



void Arrow(Game& g, std::int16_t key, int times = 1) {
  for (int i = 0; i < times; ++i) g.p.Key(key);
  g.Advance(1);
}

// Cell (x, y) with its tile, frame Poza of a ball of colour Cvet (0: none)
// and the keyboard's frame laid over all of it.
Image FramedCell(const Game& g, int x, int y, int Cvet, int Poza) {
  static const Image frame = Png("pbBoardFrame");
  Image cell = g.ExpectedCell(x, y, Cvet, Poza);
  for (int py = 0; py < kCell; ++py)
    for (int px = 0; px < kCell; ++px)
      if (frame.At(px, py) != kKey) cell.At(px, py) = frame.At(px, py);
  return cell;
}

// Where the frame is on screen: the cells that show its ring.
std::vector<std::pair<int, int>> FramedCells(const Game& g) {
  std::vector<std::pair<int, int>> found;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      if (g.ShownCell(x, y) == FramedCell(g, x, y, g.f.game.Pole(x, y), 0)) found.push_back({x, y});
  return found;
}

const std::array<const char*, 9> kEmpty = {".........", ".........", ".........", ".........", ".........",
                                           ".........", ".........", ".........", "........."};

struct KeyboardTest : ::testing::Test {
  Game g;
  void SetUp() override {
    g.Start();
    g.PickPlayer(1);
  }
};

// The first arrow shows the frame on the centre cell without moving it;
// each further arrow moves it one cell and it stops at the edges. Only the
// framed cell differs from the board as drawn, and the mouse on the board
// takes the frame away without a trace; the next arrow brings it back
// where it was.
TEST_F(KeyboardTest, TheFrameShowsMovesStopsAtTheEdgesAndLeavesNoTrace) {
  g.SetBoard({".........", ".........", ".........", ".........", "....3....",
              ".........", ".........", ".........", "........6"});
  g.Advance(1);
  const Image bare = g.p.frame;
  ASSERT_FALSE(g.f.CursorShown());
  struct Step {
    std::int16_t key;
    int times;
    std::pair<int, int> at;
  } steps[] = {{kKeyRight, 1, {5, 5}}, {kKeyRight, 6, {9, 5}}, {kKeyUp, 7, {9, 1}},
               {kKeyLeft, 3, {6, 1}},  {kKeyLeft, 9, {1, 1}},  {kKeyDown, 8, {1, 9}}, {kKeyRight, 8, {9, 9}}};
  for (const Step& s : steps) {
    Arrow(g, s.key, s.times);
    SCOPED_TRACE(std::to_string(s.at.first) + "," + std::to_string(s.at.second));
    ASSERT_TRUE(g.f.CursorShown());
    EXPECT_EQ(g.f.CursorCell(), (Cell{static_cast<std::int16_t>(s.at.first), static_cast<std::int16_t>(s.at.second)}));
    EXPECT_EQ(FramedCells(g), (std::vector<std::pair<int, int>>{s.at}));
    // Everywhere else the screen is the board as it was.
    Image want = bare;
    CopyRect(want, CellLeft(s.at.first), CellTop(s.at.second), kCell, kCell, g.p.frame, CellLeft(s.at.first),
             CellTop(s.at.second));
    EXPECT_EQ(g.p.frame, want) << FirstDifference(g.p.frame, want);
  }
  // Nothing of it ever reached the back image.
  EXPECT_EQ(g.d.BackImage(), bare);
  EXPECT_EQ(g.f.ui.SelX, 0);

  g.p.Move(CellLeft(2) + 5, CellTop(2) + 5);
  g.Advance(1);
  EXPECT_FALSE(g.f.CursorShown());
  EXPECT_EQ(g.p.frame, bare) << FirstDifference(g.p.frame, bare);
  Arrow(g, kKeyUp);
  EXPECT_EQ(FramedCells(g), (std::vector<std::pair<int, int>>{{9, 9}})) << "an arrow after the mouse only shows it";

  // A click on the board takes it away too; a move off the board does not.
  g.p.Move(20, 200);
  g.Advance(1);
  EXPECT_TRUE(g.f.CursorShown());
  g.ClickCell(3, 3);
  g.Advance(1);
  EXPECT_FALSE(g.f.CursorShown());
  EXPECT_EQ(g.p.frame, bare) << FirstDifference(g.p.frame, bare);
}

// Space picks the framed ball, which then pulses under the frame; the new
// game's first balls appear under it too (Ctrl+N keeps the frame where it
// is). The frame stays on top of every picture of them.
TEST_F(KeyboardTest, TheFrameStaysOnTopOfAPulsingAndAnAppearingBall) {
  g.SetBoard({".........", ".........", ".........", ".........", "....3....",
              ".........", ".........", ".........", "........."});
  Arrow(g, kKeyDown);
  g.p.Key(kSpace);
  g.Advance(1);
  ASSERT_EQ(g.f.ui.SelX, 5);
  std::set<int> pozas;
  for (int tick = 0; tick < 3; ++tick) {
    g.Advance(300);
    pozas.insert(g.f.ui.SelPoza);
    EXPECT_EQ(g.ShownCell(5, 5), FramedCell(g, 5, 5, 3, 5 * g.f.ui.SelPoza)) << "tick " << tick;
  }
  EXPECT_EQ(pozas.size(), 2u);
  EXPECT_EQ(g.p.beeps, 3);

  for (int c : {4, 5, 6}) g.rnd->Push(R::For(c, 7));
  g.ScriptCells({{5, 5}, {1, 1}, {9, 9}});
  g.p.Key('N', kCtrlMask);
  g.Advance(1);
  ASSERT_TRUE(g.d.timer(TimerId::tAni).Enabled());
  EXPECT_EQ(g.f.ui.SelX, 0);
  for (int frame : {1, 2, 3, 4, 0}) {
    g.Advance(40);
    ASSERT_EQ(g.f.turn.AniPoza, frame);
    EXPECT_EQ(g.ShownCell(5, 5), FramedCell(g, 5, 5, 4, frame)) << "appearance frame " << frame;
    EXPECT_EQ(g.ShownCell(1, 1), g.ExpectedCell(1, 1, 5, frame));
  }
  EXPECT_FALSE(g.d.timer(TimerId::tAni).Enabled());
  EXPECT_EQ(FramedCells(g), (std::vector<std::pair<int, int>>{{5, 5}}));
}

// A whole visit from the keys alone: a row of the panel marked and played,
// the frame moved, a ball picked and sent along a walk that completes a run,
// then Escape as the Menu key, which saves the game exactly.
TEST(KeyboardScenario, AWholeVisitFromKeysAlone) {
  const std::array<const char*, 9> start = {"3333.....", ".........", ".........", ".........", "1.......2",
                                            ".........", ".........", ".........", "........3"};
  Game g;
  g.dir.Write("Anna", GameFile(start, {0, 4, 5, 6}, 40));
  g.dir.Write("Bob", " 0 \r\n");
  StartWith(g, " 46 Bob\r\n 40 Anna\r\n");
  Arrow(g, kKeyDown);  // row 1
  Arrow(g, kKeyDown);  // row 2
  EXPECT_EQ(g.f.roster.CurPlayer, 2);
  g.p.Key(kEnter);
  g.Advance(300);
  ASSERT_FALSE(g.d.hotspot(HotspotId::imMenu).Visible) << "Enter did not play the marked row";
  EXPECT_EQ(g.f.game.Pole, BoardOf(start));

  // To (9, 9): the first arrow shows the frame on (5, 5), then four right
  // and four down.
  Arrow(g, kKeyRight);
  Arrow(g, kKeyRight, 4);
  Arrow(g, kKeyDown, 4);
  ASSERT_EQ(g.f.CursorCell(), (Cell{9, 9}));
  g.p.Key(kSpace);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 9);
  EXPECT_EQ(g.f.ui.SelY, 9);
  // To (5, 1), and Enter sends the ball there along its way.
  Arrow(g, kKeyUp, 8);
  Arrow(g, kKeyLeft, 4);
  g.p.Key(kEnter);
  g.Advance(5000);
  const std::array<const char*, 9> after = {".........", ".........", ".........", ".........", "1.......2",
                                            ".........", ".........", ".........", "........."};
  EXPECT_EQ(g.f.game.Pole, BoardOf(after));
  EXPECT_EQ(g.f.game.Score, 45);
  EXPECT_EQ(FramedCells(g), (std::vector<std::pair<int, int>>{{5, 1}}));

  g.p.Key(kEscape);
  g.Advance(1);
  EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible) << "Escape with nothing picked is the Menu key";
  EXPECT_FALSE(g.f.CursorShown());
  EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 46 Bob\r\n 45 Anna\r\n"},
                                   {"Anna", GameFile(after, {0, 4, 5, 6}, 45)},
                                   {"Bob", " 0 \r\n"}}));
  // The Menu key is drawn plain again, as the background has it.
  EXPECT_EQ(Crop(g.p.frame, 297, 411, kBottomKeyW, kBottomKeyH), Crop(g.sp.pbForm, 297, 411, kBottomKeyW, kBottomKeyH));
}

// Escape lets a picked ball go: drawn at rest, no more pulse or beep; the
// next Escape is the Menu key.
TEST_F(KeyboardTest, EscapeLetsAPickedBallGo) {
  g.SetBoard({".........", ".........", ".........", ".........", "....3....",
              ".........", ".........", ".........", "........."});
  g.Advance(1);
  const Image rest = g.p.frame;
  g.ClickCell(5, 5);
  g.Advance(300);
  ASSERT_EQ(g.ShownCell(5, 5), g.ExpectedCell(5, 5, 3, 5));
  g.p.Key(kEscape);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 0);
  EXPECT_FALSE(g.d.timer(TimerId::tSelAni).Enabled());
  EXPECT_EQ(g.p.frame, rest) << FirstDifference(g.p.frame, rest);
  const int beeps = g.p.beeps;
  g.Advance(1000);
  EXPECT_EQ(g.p.beeps, beeps);
  EXPECT_FALSE(g.d.hotspot(HotspotId::imMenu).Visible) << "letting go is all the first Escape does";
  g.p.Key(kEscape);
  g.Advance(1);
  EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible);
}

// Taking a move back, after each thing a move can bring: the board, the
// previews, the score and the presented frame are as before the move, and
// the same move again brings the very same balls and previews (which come
// from the seeded part of the random source, not a script).
TEST(Undo, TakesBackAMoveWithAllItBroughtAndTheSameMoveBringsTheSameLuck) {
  struct Case {
    const char* what;
    std::array<const char*, 9> board;
    std::pair<int, int> from, to;
    std::vector<std::pair<int, int>> cells;  // where the new balls go
    std::array<std::int16_t, 4> next;
    bool newBalls;
    std::int16_t gained;
  } cases[] = {
      {"new balls", {"1........", ".........", ".........", ".........", ".........", ".........", ".........",
                     ".........", "........."},
       {1, 1}, {3, 4}, {{9, 9}, {8, 9}, {7, 9}}, {0, 2, 3, 4}, true, 0},
      {"a run", {"3333.....", ".........", ".........", ".........", "1.......2", ".........", ".........",
                 ".........", "........3"},
       {9, 9}, {5, 1}, {}, {0, 4, 5, 6}, false, 5},
      {"new balls that make a run", {"1........", ".........", ".........", ".........", ".........",
                                     ".........", ".........", ".........", "2222....."},
       {1, 1}, {1, 3}, {{5, 9}, {9, 1}, {9, 2}}, {0, 2, 6, 7}, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.dir.Write("Anna", GameFile(c.board, c.next, 30));
    StartWith(g, " 50 Anna\r\n");
    g.PickPlayer(1);
    g.Advance(1);
    const Image before = g.p.frame;
    const Board pole = g.f.game.Pole;
    const std::string saved = g.dir.Read("Anna");
    auto move = [&](bool script) {
      if (script)
        for (auto [x, y] : c.cells) g.ScriptCells({{x, y}});
      g.ClickCell(c.from.first, c.from.second);
      g.ClickCell(c.to.first, c.to.second);
      g.Advance(3000);
    };
    move(true);
    ASSERT_FALSE(g.f.game.Pole == pole);
    ASSERT_EQ(g.f.game.Score, 30 + c.gained);
    EXPECT_EQ(g.f.game.Next3 != c.next, c.newBalls) << "previews";
    const Board movedPole = g.f.game.Pole;
    const auto movedNext = g.f.game.Next3;
    const Image moved = g.p.frame;

    g.p.Key('Z', kCtrlMask);
    g.Advance(1);
    EXPECT_EQ(g.f.game.Pole, pole);
    EXPECT_EQ(g.f.game.Score, 30);
    EXPECT_EQ(std::vector<std::int16_t>(g.f.game.Next3.begin() + 1, g.f.game.Next3.end()),
              std::vector<std::int16_t>(c.next.begin() + 1, c.next.end()));
    EXPECT_EQ(g.p.frame, before) << FirstDifference(g.p.frame, before);
    EXPECT_EQ(g.dir.Read("Anna"), saved) << "undo writes nothing";

    // One level: a second Ctrl+Z changes nothing.
    g.p.Key('Z', kCtrlMask);
    g.Advance(1);
    EXPECT_EQ(g.p.frame, before);

    // The same move, with no cells scripted again: the script and the
    // seeded numbers after it are back where they stood, so the very same
    // balls come to the very same cells.
    move(false);
    EXPECT_EQ(g.f.game.Pole, movedPole);
    EXPECT_EQ(g.f.game.Next3, movedNext);
    EXPECT_EQ(g.f.game.Score, 30 + c.gained);
    EXPECT_EQ(g.p.frame, moved) << FirstDifference(g.p.frame, moved);
  }
}

// A move tried and taken back tells nothing of another: each other move
// after an undo brings its new balls to cells of their own, while the same
// move again brings the very same ones (above).
TEST(Undo, AnotherMoveAfterAnUndoDrawsItsBallsAfresh) {
  const std::array<const char*, 9> board = {"1........", ".........", ".........", ".........", ".........",
                                            ".........", ".........", ".........", "........."};
  Game g;
  g.dir.Write("Anna", GameFile(board, {0, 2, 3, 4}, 30));
  StartWith(g, " 50 Anna\r\n");
  g.PickPlayer(1);
  g.Advance(1);
  // The cells the move's new balls went to: every ball but the one moved.
  const auto newCells = [&](std::pair<int, int> to) {
    std::set<std::pair<int, int>> cells;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        if (g.f.game.Pole(x, y) && std::pair{x, y} != to) cells.insert({x, y});
    return cells;
  };
  const auto moveTo = [&](std::pair<int, int> to) {
    g.ClickCell(1, 1);
    g.ClickCell(to.first, to.second);
    g.Advance(3000);
    EXPECT_EQ(g.f.game.Pole(to.first, to.second), 1);
    return newCells(to);
  };
  const auto undo = [&] {
    g.p.Key('Z', kCtrlMask);
    g.Advance(1);
    ASSERT_EQ(g.f.game.Pole(1, 1), 1);
  };
  const auto tried = moveTo({3, 4});
  ASSERT_EQ(tried.size(), 3u);
  for (std::pair<int, int> other : {std::pair{5, 5}, std::pair{2, 2}, std::pair{9, 1}, std::pair{1, 9}}) {
    SCOPED_TRACE(::testing::Message() << "to " << other.first << "," << other.second);
    undo();
    const auto brought = moveTo(other);
    EXPECT_NE(brought, tried);
    // Taken back in its turn, that move brings its own balls again, never
    // those of the move taken back before it.
    undo();
    EXPECT_EQ(moveTo(other), brought);
  }
}

// Leaving the board after an undo does not rewind the luck either: after
// Menu and the game loaded again, or after a new game, the balls are those
// that would have come had the move stood and its board been put back by
// hand, never the ones the taken-back move showed.
TEST(Undo, AMoveTakenBackTellsNothingAfterMenuOrANewGame) {
  const std::array<const char*, 9> board = {"1........", ".........", ".........", ".........", ".........",
                                            ".........", ".........", ".........", "........."};
  const std::string before = GameFile(board, {0, 2, 3, 4}, 30);
  struct Case {
    const char* what;
    std::function<void(Game&)> leave;   // from the board, after the move (and its undo)
    std::function<void(Game&)> reload;  // back to a game; nullptr: the board is a new game already
  } cases[] = {
      {"Menu, then Enter", [](Game& g) { g.p.Click(323, 435); }, [](Game& g) { g.p.Key(kEnter); }},
      {"Menu, then the row clicked", [](Game& g) { g.p.Click(323, 435); }, [](Game& g) { g.ClickRow(1); }},
      {"Escape, then Enter", [](Game& g) { g.p.Key(kEscape); }, [](Game& g) { g.p.Key(kEnter); }},
      {"Ctrl+N", [](Game& g) { g.p.Key('N', kCtrlMask); }, nullptr},
      {"the New Game key", [](Game& g) { g.p.Click(260, 435); }, nullptr},
  };
  // The balls on the board other than at `but`, with their colours.
  const auto balls = [](const Game& g, std::pair<int, int> but) {
    std::map<std::pair<int, int>, int> found;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        if (g.f.game.Pole(x, y) && std::pair{x, y} != but) found[{x, y}] = g.f.game.Pole(x, y);
    return found;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The move (1,1) -> (3,4), taken back or not, then the way out and back,
    // then another move: the first ball in row order one cell down (or up),
    // so that it always has a way.
    std::map<std::pair<int, int>, int> shownByTheMove;
    const auto play = [&](Game& g, bool takeBack) {
      g.dir.Write("Anna", before);
      StartWith(g, " 50 Anna\r\n");
      g.PickPlayer(1);
      g.ClickCell(1, 1);
      g.ClickCell(3, 4);
      g.Advance(3000);
      ASSERT_EQ(g.f.game.Pole(3, 4), 1);
      shownByTheMove = balls(g, {3, 4});
      ASSERT_EQ(shownByTheMove.size(), 3u);
      if (takeBack) {
        g.p.Key('Z', kCtrlMask);
        g.Advance(1);
        ASSERT_EQ(g.f.game.Pole, BoardOf(board));
      }
      c.leave(g);
      g.Advance(300);
      if (c.reload) {
        ASSERT_EQ(g.f.Showing(), Form::Screen::Panel);
        // The board before the move, whether the undo or the test put it there.
        if (takeBack) {
          EXPECT_EQ(g.dir.Read("Anna"), before);
        }
        g.dir.Write("Anna", before);
        c.reload(g);
        g.Advance(300);
        ASSERT_EQ(g.f.game.Pole, BoardOf(board));
      }
      ASSERT_EQ(g.f.Showing(), Form::Screen::Game);
      std::int16_t fx = 0, fy = 0;
      for (std::int16_t y = 9; y >= 1; --y)
        for (std::int16_t x = 9; x >= 1; --x)
          if (g.f.game.Pole(x, y)) fx = x, fy = y;
      const std::int16_t ty = fy < 9 && g.f.game.Pole(fx, fy + 1) == 0 ? fy + 1 : fy - 1;
      ASSERT_EQ(g.f.game.Pole(fx, ty), 0);
      g.ClickCell(fx, fy);
      g.ClickCell(fx, ty);
      g.Advance(3000);
      ASSERT_EQ(g.f.game.Pole(fx, fy), 0) << "the other move was made";
    };
    Game undone, stood;
    play(undone, true);
    const auto shown = shownByTheMove;
    play(stood, false);
    EXPECT_EQ(undone.f.game.Pole, stood.f.game.Pole);
    EXPECT_EQ(undone.f.game.Next3, stood.f.game.Next3);
    EXPECT_EQ(undone.f.game.Score, stood.f.game.Score);
    EXPECT_TRUE(undone.p.frame == stood.p.frame) << FirstDifference(undone.p.frame, stood.p.frame);
    if (c.reload) {  // the ball that moved stands at (1, 2)
      EXPECT_NE(balls(undone, {1, 2}), shown) << "the other move brought the balls of the move taken back";
    }
  }
}

// Nothing to take back once the board was replaced or left.
TEST(Undo, NothingToTakeBackAfterANewGameOrALoad) {
  const std::array<const char*, 9> board = {"1........", ".........", ".........", ".........", ".........",
                                            ".........", ".........", ".........", "........."};
  struct Case {
    const char* what;
    std::function<void(Game&)> between;
  } cases[] = {
      {"New Game", [](Game& g) { g.p.Click(260, 435); }},
      {"Ctrl+N", [](Game& g) { g.p.Key('N', kCtrlMask); }},
      {"Menu, then the game loaded again", [](Game& g) {
         g.p.Click(323, 435);
         g.Advance(1);
         g.ClickRow(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.dir.Write("Anna", GameFile(board, {0, 2, 3, 4}, 0));
    StartWith(g, " 50 Anna\r\n");
    g.PickPlayer(1);
    g.ScriptCells({{9, 9}, {8, 9}, {7, 9}});
    g.ClickCell(1, 1);
    g.ClickCell(3, 4);
    g.Advance(3000);
    ASSERT_TRUE(g.f.CanUndo());
    c.between(g);
    g.Advance(3000);
    const Board now = g.f.game.Pole;
    const Image shown = g.p.frame;
    g.p.Key('Z', kCtrlMask);
    g.Advance(1);
    EXPECT_EQ(g.f.game.Pole, now);
    EXPECT_EQ(g.p.frame, shown);
  }
}

// Keys while the board is busy or not a game's: held off as clicks are.
// Each case presses a set of keys at a moment and then checks the outcome
// is exactly what it would have been without them.
TEST(Keyboard, KeysWhileTheBoardIsBusyOrOverDoNothing) {
  const std::array<const char*, 9> board = {"1........", ".........", ".........", ".........", ".........",
                                            ".........", ".........", ".........", "2222....."};
  const std::vector<std::pair<std::int16_t, std::int16_t>> keys = {
      {kKeyRight, 0}, {kKeyDown, 0}, {kSpace, 0}, {kEnter, 0}, {kEscape, 0}, {'Z', kCtrlMask},
      {'N', kCtrlMask}, {kKeyDelete, 0}, {kKeyInsert, 0}, {kKeyF1, 0}};  // F1 last: any key would close its card
  struct Case {
    const char* what;
    int waitBeforeKeys;  // ms after the send click
  } cases[] = {{"during the walk", 150}, {"during the appearance", 300}};
  auto play = [&](Game& g, int wait, bool press) {
    g.dir.Write("Anna", GameFile(board, {0, 3, 4, 5}, 0));
    StartWith(g, " 50 Anna\r\n");
    g.PickPlayer(1);
    Arrow(g, kKeyLeft);  // the frame shows, and the click below hides it
    g.ScriptCells({{9, 9}, {8, 8}, {7, 7}});
    g.ClickCell(1, 1);
    g.Advance(1);
    g.ClickCell(1, 8);  // seven steps of 30 ms, then 200 ms of appearance
    g.Advance(wait);
    if (press)
      for (auto [k, mods] : keys) g.p.Key(k, mods);
    g.Advance(3000);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game quiet, pressed;
    play(quiet, c.waitBeforeKeys, false);
    play(pressed, c.waitBeforeKeys, true);
    EXPECT_EQ(pressed.f.game.Pole, quiet.f.game.Pole);
    EXPECT_EQ(pressed.f.game.Next3, quiet.f.game.Next3);
    EXPECT_EQ(pressed.f.ui.SelX, 0);
    EXPECT_FALSE(pressed.f.keyCard.Shown());
    EXPECT_TRUE(pressed.f.CanUndo()) << "Ctrl+Z was not held off";
    EXPECT_EQ(pressed.p.frame, quiet.p.frame) << FirstDifference(pressed.p.frame, quiet.p.frame);
  }
}

// Ctrl+Q while a ball walks leaves at once, drawing nothing more, with the
// game saved as the walk and the new balls would have left it.
TEST(Keyboard, CtrlQDuringAWalkSavesTheBoardAsItWillStandAndLeaves) {
  const std::array<const char*, 9> board = {"1........", ".........", ".........", ".........", ".........",
                                            ".........", ".........", ".........", "........."};
  Game g;
  g.dir.Write("Anna", GameFile(board, {0, 3, 4, 5}, 7));
  StartWith(g, " 50 Anna\r\n");
  g.PickPlayer(1);
  g.ScriptCells({{9, 9}, {8, 8}, {7, 7}, {5, 5}});  // the fourth: the search for a free cell left
  for (int c : {2, 2, 2}) g.rnd->Push(R::For(c, 7));
  g.ClickCell(1, 1);
  g.Advance(1);
  g.ClickCell(1, 8);
  g.Advance(90);
  const Image walking = g.p.frame;
  g.p.Key('Q', kCtrlMask);
  g.Advance(1);
  ASSERT_TRUE(g.d.Ended());
  EXPECT_EQ(g.p.frame, walking) << "something was drawn on the way out";
  EXPECT_EQ(g.p.exitStatus, 0);
  const std::array<const char*, 9> after = {".........", ".........", ".........", ".........", ".........",
                                            ".........", "......5..", "1......4.", "........3"};
  EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 50 Anna\r\n"}, {"Anna", GameFile(after, {0, 2, 2, 2}, 7)}}));
}

// In the game-over pause the board's keys and shortcuts do nothing but
// Ctrl+Q; the panel comes after the pause as it always does.
TEST(Keyboard, InTheGameOverPauseOnlyCtrlQActs) {
  const std::array<const char*, 9> nearlyFull = {"5672345..", "7234567.3", "345672345", "567234567", "723456723",
                                                 "345672345", "567234567", "723456723", "345672345"};
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "Ctrl+Q" : "other keys");
    Game g;
    g.dir.Write("Bob", GameFile(nearlyFull, {0, 1, 1, 1}, 30));
    StartWith(g, " 50 Anna\r\n 7 Bob\r\n");
    g.PickPlayer(2);
    g.ScriptCells({{8, 1}, {8, 2}, {9, 2}});
    g.ClickCell(9, 2);
    g.ClickCell(9, 1);
    g.Advance(250);
    ASSERT_TRUE(g.d.timer(TimerId::tGameOver).Enabled());
    const Image shown = g.p.frame;
    for (std::int16_t k : {kKeyRight, kKeyLeft, kSpace, kEnter, kEscape}) g.p.Key(k);
    for (std::int16_t k : {'Z', 'N'}) g.p.Key(k, kCtrlMask);
    g.Advance(1);
    EXPECT_EQ(g.p.frame, shown) << FirstDifference(g.p.frame, shown);
    EXPECT_TRUE(g.d.timer(TimerId::tGameOver).Enabled());
    if (quit) {
      g.p.Key('Q', kCtrlMask);
      g.Advance(1);
      EXPECT_TRUE(g.d.Ended());
      EXPECT_EQ(g.dir.Read("GlombList"), " 50 Anna\r\n 30 Bob\r\n");
    } else {
      g.Advance(2000);
      EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible);
      EXPECT_FALSE(g.f.CursorShown());
    }
  }
}

// In the name entry every key is the name's: Ctrl with a letter types the
// small letter, and the other keys the board and panel use do nothing.
TEST(Keyboard, InTheNameEntryEveryKeyIsTheNames) {
  Game g;
  StartWith(g, " 50 Anna\r\n 7 Bob\r\n");
  g.p.Key(kKeyInsert);
  g.Advance(1);
  ASSERT_TRUE(g.d.hotspot(HotspotId::imKeyEYNenter).Visible) << "Insert opens the name entry";
  g.p.Key('Q', kCtrlMask);
  g.p.Key('N', kCtrlMask);
  g.p.Key('Z', kCtrlMask);
  for (std::int16_t k : {kKeyF1, kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyDelete, kKeyInsert}) g.p.Key(k);
  g.p.Key('A');
  g.Advance(1);
  EXPECT_FALSE(g.d.Ended());
  EXPECT_FALSE(g.f.keyCard.Shown());
  EXPECT_EQ(g.f.nameEntry.NewName(), "qnza");
  EXPECT_EQ(g.f.roster.CurPlayer, 0);
  g.p.Key(kEscape);
  g.Advance(1);
  EXPECT_FALSE(g.d.hotspot(HotspotId::imKeyEYNenter).Visible);
}

// The panel's keys: Up and Down mark a row as a right click does and stop
// at the ends, Enter plays the marked row, Delete deletes it, Insert opens
// the name entry. Each case ends where the same mouse actions end.
TEST(Keyboard, ThePanelsKeysActAsTheMouseDoes) {
  const std::string roster = " 120 Anna\r\n 80 Bob\r\n 50 Cid\r\n";
  struct Case {
    const char* what;
    std::vector<std::int16_t> keys;
    std::function<void(Game&)> mouse;
  } cases[] = {
      // At a start the player who played last is row 1's.
      {"Down marks row 1", {kKeyDown}, [](Game& g) { g.ClickRow(1, kRightButton); }},
      {"Up marks row 1", {kKeyUp}, [](Game& g) { g.ClickRow(1, kRightButton); }},
      {"Down, Down, Up", {kKeyDown, kKeyDown, kKeyUp}, [](Game& g) { g.ClickRow(1, kRightButton); }},
      {"Down stops at the last row", {kKeyDown, kKeyDown, kKeyDown, kKeyDown}, [](Game& g) { g.ClickRow(3, kRightButton); }},
      {"Up stops at row 1", {kKeyDown, kKeyDown, kKeyUp, kKeyUp, kKeyUp}, [](Game& g) { g.ClickRow(1, kRightButton); }},
      {"Enter plays the marked row", {kKeyDown, kKeyDown, kEnter}, [](Game& g) { g.ClickRow(2); }},
      {"Enter with no row marked plays row 1", {kEnter}, [](Game& g) { g.ClickRow(1); }},
      {"Delete deletes the marked row", {kKeyDown, kKeyDown, kKeyDelete},
       [](Game& g) {
         g.ClickRow(2, kRightButton);
         g.p.Click(457, 237);
         g.p.Move(500, 180);  // the pointer leaves the key for its surround
       }},
      {"Delete with no row marked", {kKeyDelete}, [](Game&) {}},
      {"Insert opens the name entry", {kKeyInsert}, [](Game& g) { g.p.Click(183, 237); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game keys, mouse;
    for (Game* g : {&keys, &mouse}) {
      g->dir.Write("Bob", GameFile(kCorners, {0, 1, 2, 3}, 10));
      StartWith(*g, roster);
    }
    for (std::int16_t k : c.keys) keys.p.Key(k);
    keys.Advance(300);
    c.mouse(mouse);
    mouse.Advance(300);
    EXPECT_EQ(keys.f.roster.CurPlayer, mouse.f.roster.CurPlayer);
    EXPECT_EQ(RosterOf(keys), RosterOf(mouse));
    EXPECT_EQ(keys.f.game.Pole, mouse.f.game.Pole);
    EXPECT_EQ(keys.d.hotspot(HotspotId::imKeyEYNenter).Visible, mouse.d.hotspot(HotspotId::imKeyEYNenter).Visible);
    EXPECT_EQ(keys.p.frame, mouse.p.frame) << FirstDifference(keys.p.frame, mouse.p.frame);
  }
}

// The modifiers: Shift never changes what a key does; with Ctrl or Alt a
// key of the board or the panel is not the player asking for it; F1 still
// acts with Alt, and the Ctrl shortcuts with Alt or Shift too.
TEST(Keyboard, ModifiersActAsThePlayerMeansThem) {
  // What shows whether the key acted, on the board (the frame shown on the
  // centre cell first) or on the panel (no row marked).
  const std::function<bool(Game&)> frameMoved = [](Game& g) { return g.f.CursorCell().x == 6; };
  const std::function<bool(Game&)> cardUp = [](Game& g) { return g.f.keyCard.Shown(); };
  const std::function<bool(Game&)> left = [](Game& g) { return g.d.Ended(); };
  const std::function<bool(Game&)> panelBack = [](Game& g) { return g.d.hotspot(HotspotId::imMenu).Visible; };
  const std::function<bool(Game&)> rowMarked = [](Game& g) { return g.f.roster.CurPlayer != 0; };
  const std::function<bool(Game&)> entryOpen = [](Game& g) {
    return g.d.hotspot(HotspotId::imKeyEYNenter).Visible;
  };
  struct Case {
    const char* what;
    bool onPanel;
    std::int16_t key, mods;
    const std::function<bool(Game&)>& acted;
    bool acts;
  } cases[] = {
      {"Right", false, kKeyRight, 0, frameMoved, true},
      {"Shift+Right", false, kKeyRight, kShiftMask, frameMoved, true},
      {"Ctrl+Right", false, kKeyRight, kCtrlMask, frameMoved, false},
      {"Alt+Right", false, kKeyRight, kAltMask, frameMoved, false},
      {"Alt+Escape", false, kEscape, kAltMask, panelBack, false},
      {"Shift+Escape", false, kEscape, kShiftMask, panelBack, true},
      {"Alt+F1", false, kKeyF1, kAltMask, cardUp, true},
      {"Shift+F1", false, kKeyF1, kShiftMask, cardUp, true},
      {"Ctrl+F1", false, kKeyF1, kCtrlMask, cardUp, false},
      {"Q", false, 'Q', 0, left, false},
      {"Ctrl+Alt+Q", false, 'Q', kCtrlMask | kAltMask, left, true},
      {"Ctrl+Shift+Q", false, 'Q', kCtrlMask | kShiftMask, left, true},
      {"Shift+Down on the panel", true, kKeyDown, kShiftMask, rowMarked, true},
      {"Alt+Down on the panel", true, kKeyDown, kAltMask, rowMarked, false},
      {"Ctrl+Down on the panel", true, kKeyDown, kCtrlMask, rowMarked, false},
      {"Alt+Insert on the panel", true, kKeyInsert, kAltMask, entryOpen, false},
      {"Shift+Insert on the panel", true, kKeyInsert, kShiftMask, entryOpen, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.Start();
    if (!c.onPanel) {
      g.PickPlayer(1);
      Arrow(g, kKeyLeft);
      ASSERT_EQ(g.f.CursorCell(), (Cell{5, 5}));
    }
    ASSERT_FALSE(c.acted(g));
    g.p.Key(c.key, c.mods);
    g.Advance(1);
    EXPECT_EQ(c.acted(g), c.acts);
  }
}

// The key card: F1 lays it over the middle of the window, the board or the
// panel under it; the tablet is the picture assets/ holds, with text in its
// field; a ball pulsing, new balls appearing and the door turning under it
// never draw through; any key or click closes it and does nothing else,
// and nothing of it is left.
struct KeyCardTest : ::testing::Test {
  Game g;
  const Image png = Png("pbKeyCard");
  static constexpr Rect kField{14, 14, kKeyCardW - 28, kKeyCardH - 28};
  static constexpr Rect kCard{kKeyCardX, kKeyCardY, kKeyCardW, kKeyCardH};
  Image CardArea() const { return Crop(g.p.frame, kCard.x, kCard.y, kCard.w, kCard.h); }
  void SetUp() override {
    ASSERT_EQ(png.w, kCard.w);
    ASSERT_EQ(png.h, kCard.h);
    g.Start();
  }
  ::testing::AssertionResult CardShown() const {
    for (int y = 0; y < png.h; ++y)
      for (int x = 0; x < png.w; ++x)
        if (!Intersection(kField, Rect{x, y, 1, 1}).w && g.p.frame.At(kCard.x + x, kCard.y + y) != png.At(x, y))
          return ::testing::AssertionFailure() << "card pixel " << x << "," << y << " not shown";
    int ink = 0;
    for (int y = kField.y; y < kField.y + kField.h; ++y)
      for (int x = kField.x; x < kField.x + kField.w; ++x) {
        const Pixel p = g.p.frame.At(kCard.x + x, kCard.y + y);
        ink += ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
      }
    if (ink < 2000) return ::testing::AssertionFailure() << "only " << ink << " dark pixels of text";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(KeyCardTest, OverTheBoardNothingDrawsThroughAndItLeavesNoTrace) {
  g.PickPlayer(1);
  g.SetBoard({".........", ".........", ".........", ".........", "....3....",
              ".........", ".........", ".........", "........."});
  g.ClickCell(5, 5);
  g.Advance(1);
  const Image before = g.d.BackImage();
  g.p.Key(kKeyF1);
  g.Advance(1);
  ASSERT_TRUE(g.f.keyCard.Shown());
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(g.d.BackImage(), before) << "the card is not in the back image";
  const Image card = CardArea();
  // The ball pulses and the door turns under the card.
  g.p.Move(380, 430);
  for (int tick = 0; tick < 4; ++tick) {
    g.Advance(300);
    EXPECT_EQ(CardArea(), card) << "tick " << tick;
  }
  EXPECT_GT(g.p.beeps, 0);
  g.p.Move(20, 200);
  g.Advance(1);
  g.p.Key(kEscape);  // closes the card only: the ball stays picked
  g.Advance(1);
  EXPECT_FALSE(g.f.keyCard.Shown());
  EXPECT_EQ(g.f.ui.SelX, 5);
  EXPECT_EQ(g.p.frame, g.d.BackImage()) << FirstDifference(g.p.frame, g.d.BackImage());
}

TEST_F(KeyCardTest, TheKeyOrClickThatClosesItDoesNothingElse) {
  struct Case {
    const char* what;
    std::function<void(Game&)> press;
    std::function<bool(Game&)> acted;
  } cases[] = {
      {"Escape", [](Game& g) { g.p.Key(kEscape); }, [](Game& g) { return g.f.ui.SelX == 0; }},
      {"Space on the picked ball's cell", [](Game& g) { g.p.Key(kSpace); }, [](Game& g) { return g.f.CursorShown(); }},
      {"Ctrl+Z", [](Game& g) { g.p.Key('Z', kCtrlMask); }, [](Game& g) { return !g.f.CanUndo(); }},
      {"a click on a free cell", [](Game& g) { g.ClickCell(2, 1); }, [](Game& g) { return g.f.game.Pole(2, 1) != 0; }},
      {"F1", [](Game& g) { g.p.Key(kKeyF1); }, [](Game& g) { return g.f.keyCard.Shown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game h;
    h.Start();
    h.PickPlayer(1);
    h.SetBoard({"2........", ".........", ".........", ".........", ".........",
                ".........", ".........", ".........", "........."});
    h.ScriptCells({{9, 9}, {8, 9}, {7, 9}});
    h.ClickCell(1, 1);
    h.ClickCell(1, 2);
    h.Advance(3000);
    ASSERT_TRUE(h.f.CanUndo());
    h.ClickCell(1, 2);
    h.Advance(1);
    ASSERT_EQ(h.f.ui.SelX, 1);
    h.p.Key(kKeyF1);
    h.Advance(1);
    ASSERT_TRUE(h.f.keyCard.Shown());
    const Board pole = h.f.game.Pole;
    c.press(h);
    h.Advance(1);
    EXPECT_FALSE(h.f.keyCard.Shown());
    EXPECT_FALSE(c.acted(h)) << "the closing press acted";
    EXPECT_EQ(h.f.game.Pole, pole);
    c.press(h);
    h.Advance(3000);
    EXPECT_TRUE(c.acted(h)) << "the next press did not act";
  }
}

// The help mark beside the speaker mark: drawn from its picture at start,
// a click on it shows the card as F1 does and does nothing else, its
// tooltip names F1, and the marble around it still moves the window.
TEST_F(KeyCardTest, TheHelpMarkShowsTheCard) {
  g.Advance(1);
  EXPECT_EQ(Crop(g.p.frame, kHelpMark.x, kHelpMark.y, kHelpMark.w, kHelpMark.h), Png("pbHelp"));
  const Image panel = g.p.frame;
  Game f1;
  f1.Start();
  f1.p.Key(kKeyF1);
  f1.Advance(1);
  g.p.Click(kHelpMark.x + kHelpMark.w / 2, kHelpMark.y + kHelpMark.h / 2);
  g.Advance(1);
  ASSERT_TRUE(g.f.keyCard.Shown());
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(CardArea(), Crop(f1.p.frame, kCard.x, kCard.y, kCard.w, kCard.h));
  EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible);
  EXPECT_EQ(g.f.roster.CurPlayer, 0);
  EXPECT_TRUE(g.d.SoundOn());
  g.p.Key(kEscape);
  g.Advance(1);
  EXPECT_EQ(g.p.frame, panel) << FirstDifference(g.p.frame, panel);

  const Hotspot& mark = g.d.hotspot(HotspotId::imHelp);
  ASSERT_NE(mark.ToolTipText, nullptr);
  EXPECT_NE(std::string(mark.ToolTipText).find("F1"), std::string::npos);
  // The window's own drag handles: the mark is not one, the marble is.
  ASSERT_TRUE(g.d.DragHandles);
  EXPECT_FALSE(g.d.DragHandles(kHelpMark.x + 3, kHelpMark.y + 3));
  for (auto [x, y] : {std::pair{kHelpMark.x + kHelpMark.w + 1, kHelpMark.y + 13}, std::pair{kHelpMark.x + 13, kHelpMark.y - 2},
                      std::pair{kHelpMark.x + 13, kHelpMark.y + kHelpMark.h + 1}})
    EXPECT_TRUE(g.d.DragHandles(x, y)) << x << "," << y;
}

// The card teaches the game before the keys, in lines that fit: the text
// laid out as the table below (checked by eye on the card), every line's
// ink inside the field, measured with the face on its own, and the card on
// screen exactly those lines in the card's inks: headings red, what the
// player does bold, what it does regular.
TEST_F(KeyCardTest, TeachesTheGameInLinesThatFit) {
  const std::vector<std::pair<std::string, std::string>> want = {
      {"How to play", ""},
      {"Line up five or more balls of one colour, across, down or either diagonal: they", ""},
      {"leave the board and score 5, 7, 10, 14 or 19 points for 5 to 9 balls. A move that", ""},
      {"removes nothing brings three new balls, in the colours the previews at the top", ""},
      {"show. A full board ends the game.", ""},
      {"Mouse", ""},
      {"Click a ball", "pick it, then click a free cell: it goes there"},
      {"New Game key", "a new game in place of this one"},
      {"Menu key", "save the game, back to the players"},
      {"The door", "save everything and leave"},
      {"Click a name", "play; right-click: mark it, for Delete"},
      {"New, Delete", "add a player, delete the marked one"},
      {"Speaker, ?", "sound on or off; this card"},
      {"Keys", ""},
      {"Arrows, Space", "move the frame; click the framed cell"},
      {"Escape", "let the ball go, else Menu"},
      {"Ctrl+Z", "take back a move; on the panel, a deletion"},
      {"Ctrl+N, Ctrl+Q", "New Game; save and leave"},
      {"M, F1", "sound on or off; this card"},
      {"Up, Down, Enter", "mark a name, play it (or the last player)"},
      {"Insert, Delete", "add a player, delete the marked one"},
      {"Any key or click closes this card.", ""},
  };
  const KeyCard::Layout layout = g.f.keyCard.LayOut();
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& l : layout.lines) got.emplace_back(l.left, l.right);
  EXPECT_EQ(got, want);
  EXPECT_EQ(layout.points, kKeyCardPoints) << "the card has room for its largest size";

  TextRenderer text("PetersburgCTT");
  Image expected = Png("pbKeyCard");
  const std::set<std::string> headings = {"How to play", "Mouse", "Keys"};
  for (const auto& l : layout.lines) {
    const bool heading = headings.count(l.left) > 0, closing = l.left.starts_with("Any key");
    const bool textLine = l.right.empty() && !heading && !closing;
    const int x = kKeyCardTextX + (closing ? (kKeyCardTextW - text.TextWidth(l.left, layout.points, true)) / 2 : 0);
    const int y = kKeyCardTextY + l.y;
    for (const auto& [s, at, bold] :
         {std::tuple{l.left, x, !textLine}, std::tuple{l.right, kKeyCardTextX + layout.column, false}}) {
      if (s.empty()) continue;
      Rect ink = text.Extent(s, layout.points, bold);
      ink.x += at;
      ink.y += y;
      EXPECT_EQ(Intersection(ink, kField), ink) << s << " leaves the field";
      text.Draw(expected, at, y, s, layout.points, bold, heading ? RGB(150, 50, 50) : 0);
    }
  }
  g.p.Key(kKeyF1);
  g.Advance(1);
  const Image shown = CardArea();
  EXPECT_EQ(shown, expected) << FirstDifference(shown, expected);
}

// A row reads across on one line: the card is set smaller rather than a
// row wrapped, and only a row too long for one line even at the least size
// goes on to a second, at the largest size the card then fits.
TEST_F(KeyCardTest, ARowIsSetSmallerRatherThanWrapped) {
  using Kind = KeyCard::Entry::Kind;
  const std::string row = "add a player, delete the marked one";
  TextRenderer text("PetersburgCTT");
  for (const int copies : {1, 2, 4}) {
    SCOPED_TRACE(copies);
    std::vector<KeyCard::Entry> entries = KeyCard::Entries();
    std::string right = row;
    for (int i = 1; i < copies; ++i) right += "; " + row;
    entries.insert(entries.end() - 1, KeyCard::Entry{Kind::Row, "Extra", right});
    // Whether the row's second column holds it at `points`, measured by
    // the face alone: the first column as wide as its widest, and a gap.
    auto oneLineAt = [&](double points) {
      int column = 0;
      for (const auto& e : entries)
        if (e.kind == Kind::Row) column = std::max(column, text.TextWidth(e.left, points, true) + 8);
      return text.TextWidth(right, points, false) <= kKeyCardTextW - column;
    };
    const KeyCard::Layout layout = g.f.keyCard.LayOut(entries);
    int continued = 0;
    for (const auto& l : layout.lines) continued += l.left.empty() && !l.right.empty();
    if (oneLineAt(kKeyCardPoints)) {
      EXPECT_EQ(layout.points, kKeyCardPoints);
      EXPECT_EQ(continued, 0);
    } else if (oneLineAt(7)) {
      // Smaller, by as little as a quarter point can give it one line.
      EXPECT_EQ(continued, 0);
      EXPECT_LT(layout.points, kKeyCardPoints);
      EXPECT_TRUE(oneLineAt(layout.points));
      EXPECT_FALSE(oneLineAt(layout.points + 0.25));
    } else {
      // No size gives it one line: wrapped, at the full size, which fits.
      EXPECT_GT(continued, 0);
      EXPECT_EQ(layout.points, kKeyCardPoints);
    }
    EXPECT_EQ(copies == 1, oneLineAt(kKeyCardPoints)) << "the cases no longer show each way";
    EXPECT_EQ(copies <= 2, oneLineAt(7)) << "the cases no longer show each way";
  }
}

// The card lies over marble that otherwise moves the window: there a
// press must reach the game and close the card, not start a drag; once the
// card is gone the marble moves the window again.
TEST_F(KeyCardTest, ItsMarbleIsNoDragHandleWhileItIsUp) {
  ASSERT_TRUE(g.d.DragHandles);
  std::vector<std::pair<int, int>> marble;
  for (int y = kCard.y; y < kCard.y + kCard.h; y += 4)
    for (int x = kCard.x; x < kCard.x + kCard.w; x += 4)
      if (g.d.DragHandles(x, y)) marble.emplace_back(x, y);
  ASSERT_GT(marble.size(), 100u) << "the card covers no marble";
  // The marble right around the card, each pixel just outside its edges.
  std::vector<std::pair<int, int>> around;
  for (int x = kCard.x; x < kCard.x + kCard.w; ++x)
    for (int y : {kCard.y - 1, kCard.y + kCard.h})
      if (g.d.DragHandles(x, y)) around.emplace_back(x, y);
  for (int y = kCard.y; y < kCard.y + kCard.h; ++y)
    for (int x : {kCard.x - 1, kCard.x + kCard.w})
      if (g.d.DragHandles(x, y)) around.emplace_back(x, y);
  ASSERT_GT(around.size(), 100u);
  g.Advance(1);
  const Image panel = g.p.frame;
  g.p.Key(kKeyF1);
  g.Advance(1);
  ASSERT_TRUE(g.f.keyCard.Shown());
  for (auto [x, y] : marble) ASSERT_FALSE(g.d.DragHandles(x, y)) << x << "," << y;
  for (auto [x, y] : around) ASSERT_TRUE(g.d.DragHandles(x, y)) << "beside the card, " << x << "," << y;
  const auto [x, y] = marble[marble.size() / 2];
  g.p.Click(x, y);
  g.Advance(1);
  EXPECT_FALSE(g.f.keyCard.Shown());
  EXPECT_EQ(g.p.frame, panel) << FirstDifference(g.p.frame, panel);
  for (auto [x, y] : marble) ASSERT_TRUE(g.d.DragHandles(x, y)) << x << "," << y;
}

TEST_F(KeyCardTest, OverThePanel) {
  g.Advance(1);
  const Image panel = g.p.frame;
  g.p.Key(kKeyF1);
  g.Advance(1);
  EXPECT_TRUE(CardShown());
  g.ClickRow(1);  // closes it, plays nothing
  g.Advance(300);
  EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible);
  EXPECT_EQ(g.p.frame, panel) << FirstDifference(g.p.frame, panel);
}

}  // namespace
}  // namespace glomb::testing
