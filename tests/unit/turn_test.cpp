// SPDX-License-Identifier: GPL-3.0-or-later
// Turns played as a person plays them, on the headless platform: start-up,
// selecting, walking, scoring, new balls and their appearance, the game-over
// hand-off, and the score columns.
#include "core/number_forms.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

using R = ScriptedRandom;

// The start-up game's new balls have appeared; the board is then set by hand.
struct TurnTest : ::testing::Test {
  Game g;
  void SetUp() override {
    g.Start();
    g.PickPlayer(1);
  }
};

TEST(StartUp, StateAfterActivation) {
  Game g;
  g.Start();
  EXPECT_EQ(g.p.beeps, 0);
  EXPECT_EQ(g.f.game.Score, 0);
  EXPECT_EQ(g.f.ui.SelX, 0);
  EXPECT_EQ(g.f.roster.CurPlayer, 0);
  EXPECT_EQ(g.f.turn.AniPoza, 0);
  EXPECT_EQ(g.f.turn.RunSign[1], (std::array<std::int16_t, 2>{-1, 1}));
  EXPECT_EQ(g.f.turn.RunSign[4], (std::array<std::int16_t, 2>{0, -1}));
  EXPECT_EQ(g.f.slots.NextX, (std::array<std::int16_t, 4>{0, 242, 304, 365}));
  EXPECT_EQ(g.f.slots.NextY, 25);
  EXPECT_EQ(g.f.slots.KolonnaX, (std::array<std::int16_t, 3>{0, 44, 506}));
  EXPECT_EQ(g.f.slots.KolonnaY, 420);
  EXPECT_EQ(g.f.slots.NameX, (std::array<std::int16_t, 3>{0, 20, 502}));
  EXPECT_EQ(g.f.slots.ScoreY, 74);
  EXPECT_EQ(g.d.Height, 480);
  // The saved background under the exit key is the background picture there.
  Image expected(61, 61);
  CopyRect(expected, 0, 0, 60, 59, g.sp.pbForm, 376, 421);
  for (int y = 0; y < 59; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(g.sp.pbExitBack.At(x, y), expected.At(x, y)) << x << "," << y;
  // The background is on screen away from the board, columns and previews.
  for (auto [x, y] : {std::pair{5, 5}, {630, 470}, {150, 300}, {600, 20}})
    EXPECT_EQ(g.d.BackImage().At(x, y), g.sp.pbForm.At(x, y)) << x << "," << y;
  // No game yet: the empty board lies under the player panel.
  EXPECT_EQ(g.BallCount(), 0);
  EXPECT_FALSE(g.d.timer(TimerId::tAni).Enabled());
  EXPECT_TRUE(g.d.hotspot(HotspotId::imMenu).Visible);
  EXPECT_EQ(g.d.BackImage().At(kBoardX + 3, kBoardY + 3), g.sp.pbMenu.At(3, 3));
}

TEST(StartUp, NewBallsAppearInFiveTicksThenNewPreviews) {
  Game g;
  // The start-up game's previews and three cells, then the previews that
  // follow the appearance: every colour differs from the one before it.
  for (int c : {1, 2, 3}) g.rnd->Push(R::For(c, 7));
  g.ScriptCells({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
  for (int c : {4, 5, 6}) g.rnd->Push(R::For(c, 7));
  g.Start();
  g.ClickRow(1);
  g.Advance(0);
  const auto firstColours = g.f.game.Next3;
  ASSERT_EQ(firstColours, (std::array<std::int16_t, 4>{3, 1, 2, 3}));
  int x = g.f.Appearing().cells[1][0], y = g.f.Appearing().cells[1][1];
  EXPECT_EQ(g.f.game.Pole(x, y), firstColours[1]);
  g.Advance(40);
  EXPECT_EQ(g.ShownCell(x, y), g.ExpectedCell(x, y, firstColours[1], 1));
  g.Advance(120);
  EXPECT_EQ(g.f.turn.AniPoza, 4);
  g.Advance(40);
  EXPECT_EQ(g.f.turn.AniPoza, 0);
  EXPECT_FALSE(g.d.timer(TimerId::tAni).Enabled());
  EXPECT_TRUE(g.BoardMatchesPole());
  // The previews show the next colours' small balls.
  EXPECT_EQ(g.f.game.Next3, (std::array<std::int16_t, 4>{3, 4, 5, 6}));
  for (int i = 1; i <= 3; ++i) {
    Image shown(kCell, kCell), want(kCell, kCell);
    CopyRect(shown, 0, 0, kCell, kCell, g.p.frame, g.f.slots.NextX[i], g.f.slots.NextY);
    CopyRect(want, 0, 0, kCell, kCell, g.sp.pbShar[g.f.game.Next3[i]], 0, 5 * kCell);
    for (int py = 0; py < kCell; ++py)
      for (int px = 0; px < kCell; ++px)
        if (want.At(px, py) != PixelFromColor(kKeyColor)) { ASSERT_EQ(shown.At(px, py), want.At(px, py)) << i; }
  }
}

// A pulse redraws one cell, and only that cell goes to the screen.
TEST_F(TurnTest, APulseSendsItsCellAlone) {
  g.SetBoard({".........", ".........", "..4......", ".........", ".........",
              ".........", ".........", ".........", "........."});
  g.ClickCell(3, 3);
  g.Advance(1);
  for (int pulse = 0; pulse < 2; ++pulse) {
    const int before = g.p.presents;
    g.Advance(300);
    EXPECT_EQ(g.p.presents, before + 1);
    EXPECT_EQ(g.p.lastChanged, (std::vector<Rect>{{CellLeft(3), CellTop(3), kCell, kCell}}));
  }
}

TEST_F(TurnTest, SelectPulseWalkAndNewBalls) {
  g.SetBoard({"1........", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "........."});
  g.ClickCell(1, 1);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 1);
  EXPECT_TRUE(g.d.timer(TimerId::tSelAni).Enabled());
  g.Advance(300);
  EXPECT_EQ(g.p.beeps, 1);
  EXPECT_EQ(g.ShownCell(1, 1), g.ExpectedCell(1, 1, 1, 5));  // clean small ball
  g.Advance(300);
  EXPECT_EQ(g.p.beeps, 2);
  EXPECT_EQ(g.ShownCell(1, 1), g.ExpectedCell(1, 1, 1, 0));

  // Three new balls of known colours at known cells after the move.
  g.f.game.Next3 = {0, 2, 3, 4};
  g.ScriptCells({{9, 9}, {8, 9}, {7, 9}, {1, 5}});
  const int beeps = g.p.beeps;
  g.ClickCell(2, 2);
  g.Advance(1);
  // The walk took two steps of 30 ms; no beep while walking.
  EXPECT_EQ(g.p.beeps, beeps);
  EXPECT_EQ(g.f.game.Pole(1, 1), 0);
  EXPECT_EQ(g.f.game.Pole(2, 2), 1);
  EXPECT_EQ(g.f.ui.SelX, 0);
  EXPECT_FALSE(g.d.timer(TimerId::tSelAni).Enabled());
  EXPECT_EQ(g.f.game.Pole(9, 9), 2);
  EXPECT_EQ(g.f.game.Pole(8, 9), 3);
  EXPECT_EQ(g.f.game.Pole(7, 9), 4);
  g.Advance(200);
  EXPECT_TRUE(g.BoardMatchesPole());
  EXPECT_EQ(g.f.game.Score, 0);
}

TEST_F(TurnTest, TheWalkDrawsTheNewCellBeforeErasingTheOld) {
  g.SetBoard({"5........", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "........."});
  g.ClickCell(1, 1);
  g.Advance(10);
  // How many cells of the route (1,1) -> (2,1) -> (3,1) each frame put on
  // screen during the walk shows the ball in.
  std::vector<int> shownIn;
  double firstStep = -1;
  auto shows = [&](const Image& frame, int x) {
    Image cell(kCell, kCell);
    CopyRect(cell, 0, 0, kCell, kCell, frame, CellLeft(x), CellTop(1));
    return cell == g.ExpectedCell(x, 1, 5, 0);
  };
  g.p.onPresent = [&](const Image& frame) {
    if (g.f.turn.Walking) {
      shownIn.push_back(shows(frame, 1) + shows(frame, 2) + shows(frame, 3));
      if (firstStep < 0 && shows(frame, 2)) firstStep = g.d.Now();
    }
  };
  g.ClickCell(3, 1);
  const double clicked = g.d.Now();
  g.Advance(1);
  g.p.onPresent = nullptr;
  EXPECT_EQ(g.f.game.Pole(3, 1), 5);
  // Each step shows the ball in both cells for a moment (the new one drawn
  // first, so it never vanishes); from the first pass of the next pause on,
  // the old cell is empty on screen.
  EXPECT_EQ(shownIn, (std::vector<int>{2, 1, 2}));
  // Each step waits 300 passes of event handling (30 ms) before it is drawn.
  EXPECT_NEAR(firstStep - clicked, 30, 0.5);
  EXPECT_NEAR(g.d.Now() - clicked, 60, 1.5);
  g.Advance(200);  // the new balls have appeared
  EXPECT_TRUE(g.BoardMatchesPole());
}

TEST_F(TurnTest, CompletingARunScoresAndBringsNoNewBalls) {
  g.SetBoard({"3333.....", ".........", ".........", ".........", ".........",
              ".........", ".........", "....3....", "........."});
  g.ClickCell(5, 8);
  g.ClickCell(5, 1);
  g.Advance(1);
  EXPECT_EQ(g.f.game.Score, 5);
  EXPECT_EQ(g.BallCount(), 0);
  EXPECT_FALSE(g.d.timer(TimerId::tAni).Enabled());
  EXPECT_TRUE(g.BoardMatchesPole());
}

TEST_F(TurnTest, AnUnreachableCellLeavesTheBallDeselectedAtRest) {
  g.SetBoard({".1.......", "1........", ".........", ".........", "....6....",
              ".........", ".........", ".........", "........."});
  const Board before = g.f.game.Pole;
  g.ClickCell(5, 5);
  g.Advance(400);  // one pulse: the small ball is showing
  g.ClickCell(1, 1);
  g.Advance(1);
  EXPECT_EQ(g.f.game.Pole, before);
  EXPECT_EQ(g.f.ui.SelX, 0);
  EXPECT_FALSE(g.d.timer(TimerId::tSelAni).Enabled());
  EXPECT_FALSE(g.d.timer(TimerId::tAni).Enabled());
  EXPECT_EQ(g.f.game.Score, 0);
  g.Advance(kRefusedMs);  // the refused cell's flash has gone
  EXPECT_TRUE(g.BoardMatchesPole());
}

TEST_F(TurnTest, ClicksDuringAWalkAreIgnored) {
  g.SetBoard({"1.......2", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "........."});
  g.ClickCell(1, 1);
  g.ClickCell(1, 9);  // eight steps
  g.ClickCell(9, 1);  // both arrive while the ball walks
  g.ClickCell(5, 5);
  g.Advance(1);
  EXPECT_EQ(g.f.game.Pole(1, 9), 1);
  EXPECT_EQ(g.f.game.Pole(9, 1), 2);
  EXPECT_EQ(g.f.ui.SelX, 0);
  EXPECT_FALSE(g.d.timer(TimerId::tSelAni).Enabled());
}

TEST_F(TurnTest, ClicksWhileNewBallsAppearAreIgnored) {
  g.SetBoard({"1........", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "7........"});
  g.ClickCell(1, 1);
  g.ClickCell(2, 1);
  g.Advance(1);
  ASSERT_TRUE(g.d.timer(TimerId::tAni).Enabled());
  g.ClickCell(1, 9);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 0);
  g.Advance(200);
  g.ClickCell(1, 9);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 1);
}

TEST_F(TurnTest, ClickPlacesAndButtons) {
  g.SetBoard({"1........", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "........2"});
  struct Case {
    int x, y;
    std::int16_t button;
    int selX;
  };
  const Case cases[] = {{160, 100, kLeftButton, 0}, {161, 71, kLeftButton, 1}, {484, 394, kRightButton, 9},
                        {485, 200, kLeftButton, 0}, {196, 106, kMiddleButton, 1}};
  for (const Case& c : cases) {
    g.f.EndSelection();
    g.p.Click(c.x, c.y, c.button);
    g.Advance(1);
    EXPECT_EQ(g.f.ui.SelX, c.selX) << c.x << "," << c.y;
  }
}

TEST_F(TurnTest, SelectingAnotherBallPutsTheFirstAtRest) {
  g.SetBoard({"1.......2", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "........."});
  g.ClickCell(1, 1);
  g.Advance(310);  // showing the small ball
  g.ClickCell(9, 1);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 9);
  EXPECT_EQ(g.ShownCell(1, 1), g.ExpectedCell(1, 1, 1, 0));
}

TEST_F(TurnTest, ReplacingOrLeavingTheBoardEndsTheSelection) {
  struct Way {
    const char* name;
    void (*act)(Form&);
  };
  const Way ways[] = {{"new game", [](Form& f) { f.NewGame(); }},
                      {"end of the game", [](Form& f) { f.tGameOver_Timer(); }}};
  for (const Way& w : ways) {
    g.SetBoard({"1........", ".........", ".........", ".........", ".........",
                ".........", ".........", ".........", "........."});
    g.Advance(250);
    g.ClickCell(1, 1);
    g.Advance(1);
    ASSERT_EQ(g.f.ui.SelX, 1) << w.name;
    w.act(g.f);
    EXPECT_EQ(g.f.ui.SelX, 0) << w.name;
    EXPECT_FALSE(g.d.timer(TimerId::tSelAni).Enabled()) << w.name;
    const int beeps = g.p.beeps;
    g.Advance(1000);
    EXPECT_EQ(g.p.beeps, beeps) << w.name;
  }
}

TEST_F(TurnTest, BoardClicksUnderShownHotspotsDoNothing) {
  // (5, 8) lies under the surround of the bottom keys, (1, 1) outside the
  // player panel's list: with the panel up the board is not in play.
  struct Case {
    HotspotId shown;
    int x, y;
  };
  const Case cases[] = {{HotspotId::imKeyNGSLQBG, 5, 8}, {HotspotId::imMenu, 1, 1}};
  for (const Case& c : cases) {
    g.SetBoard({"1........", ".........", ".........", ".........", ".........",
                ".........", ".........", "....2....", "........."});
    g.d.hotspot(c.shown).Visible = true;
    // A click without a movement before it: a movement over a surround
    // would hide it first.
    g.p.Press(CellLeft(c.x) + 18, CellTop(c.y) + 18);
    g.Advance(1);
    EXPECT_EQ(g.f.ui.SelX, 0) << g.d.hotspot(c.shown).name;
    g.d.hotspot(c.shown).Visible = false;
  }
}

// --- New balls ------------------------------------------------------------------

struct NewBallCase {
  const char* name;
  std::array<const char*, 9> rows;
  int placed;
  bool full;
  bool gameOver;
  int score;
};

void PrintTo(const NewBallCase& c, std::ostream* os) { *os << c.name; }

class NewBalls : public TurnTest, public ::testing::WithParamInterface<NewBallCase> {};

TEST_P(NewBalls, PlacedAnimatedAndChecked) {
  const NewBallCase& c = GetParam();
  g.SetBoard(c.rows);
  g.f.game.Next3 = {0, 1, 2, 6};
  g.f.Add3Shara();
  EXPECT_EQ(g.f.game.Next3[0], c.placed);
  EXPECT_EQ(g.f.Appearing().full, c.full);
  // The balls take the previewed colours in order.
  for (int i = 1; i <= c.placed; ++i) EXPECT_EQ(g.f.game.Pole(g.f.Appearing().cells[i][0], g.f.Appearing().cells[i][1]), g.f.game.Next3[i]);
  g.Advance(200);
  EXPECT_EQ(g.f.game.Score, c.score);
  EXPECT_EQ(g.d.timer(TimerId::tGameOver).Enabled(), c.gameOver);
  if (!c.gameOver) { EXPECT_TRUE(g.BoardMatchesPole()); }
  // A run of the new balls reaches the score slot at once.
  EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 1, g.f.slots.SlotName(1), c.score ? IntegerPrintForm(c.score) : ""));
}

// Cells with '.' are empty; the new colours are 1, 2, 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewBalls,
    ::testing::Values(
        NewBallCase{"FourEmpty", {"5672345..", "7234567.3", "345672345", "567234567", "7234.6723", "345672345", "567234567", "723456723", "345672345"}, 3, false, false, 0},
        NewBallCase{"ThreeEmpty", {"5672345..", "7234567.3", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723", "345672345"}, 3, true, true, 0},
        NewBallCase{"TwoEmpty", {"56723456.", "723456723", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723", "34567234."}, 2, true, true, 0},
        // A full board whose new ball completes a run: scored, the game goes on.
        NewBallCase{"RunOnAFullBoard", {"1111.4567", "723456723", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723", "345672345"}, 1, true, false, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTest, NewGameTwiceInARowStartsCleanEachTime) {
  g.SetBoard({"123456712", "345671234", ".........", ".........", ".........",
              ".........", ".........", ".........", "........."});
  g.f.game.Score = 77;
  for (int round = 0; round < 2; ++round) {
    g.f.NewGame();
    EXPECT_EQ(g.f.game.Score, 0);
    EXPECT_EQ(g.BallCount(), 3);
    // The balls placed have the colours the previews showed.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.f.game.Pole(g.f.Appearing().cells[i][0], g.f.Appearing().cells[i][1]), g.f.game.Next3[i]);
  }
  g.Advance(200);
  EXPECT_FALSE(g.d.timer(TimerId::tAni).Enabled());
  EXPECT_EQ(g.BallCount(), 3);
  EXPECT_TRUE(g.BoardMatchesPole());
}

// The game-over picture lies over the board: every pixel it draws is shown,
// but where the final score is laid over it.
bool ShowsGameOver(const Game& g, const Image& frame) {
  const Pixel key = PixelFromColor(kKeyColor);
  const std::vector<Rect> over = g.d.OverlayAreas();
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (g.sp.pbGameOver.At(x, y) != key && frame.At(kBoardX + x, kBoardY + y) != g.sp.pbGameOver.At(x, y) &&
          std::none_of(over.begin(), over.end(),
                       [&](const Rect& r) { return Intersection(r, Rect{kBoardX + x, kBoardY + y, 1, 1}).w > 0; }))
        return false;
  return true;
}

TEST_F(TurnTest, ThreeEmptyCellsFilledWithoutARunEndTheGame) {
  g.SetBoard({"5672345..", "7234567.3", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723", "345672345"});
  g.f.game.Next3 = {0, 1, 1, 1};
  g.f.Add3Shara();
  EXPECT_TRUE(g.f.Appearing().full);
  // The picture is put on screen at once, before the pause is even set up.
  bool shownBeforeThePause = false;
  g.p.onPresent = [&](const Image& f) {
    if (!g.d.timer(TimerId::tGameOver).Enabled() && ShowsGameOver(g, f)) shownBeforeThePause = true;
  };
  g.Advance(200);
  g.p.onPresent = nullptr;
  EXPECT_TRUE(shownBeforeThePause);
  EXPECT_TRUE(g.d.timer(TimerId::tGameOver).Enabled());
  EXPECT_TRUE(ShowsGameOver(g, g.p.frame));
  // Clicks on the covered board do nothing.
  g.ClickCell(1, 1);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 0);
  // The pause lasts two seconds from the moment the picture came.
  g.Advance(1998);
  EXPECT_TRUE(ShowsGameOver(g, g.p.frame));
  g.Advance(1);
  EXPECT_FALSE(g.d.timer(TimerId::tGameOver).Enabled());
  EXPECT_FALSE(ShowsGameOver(g, g.p.frame));
}

TEST_F(TurnTest, TwoNewBallsInOneRunScoreFiveOnce) {
  g.SetBoard({"444......", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "........."});
  g.f.game.Next3 = {0, 4, 4, 6};
  g.ScriptCells({{4, 1}, {5, 1}, {9, 9}});
  g.f.Add3Shara();
  g.Advance(200);
  EXPECT_EQ(g.f.game.Score, 5);
  EXPECT_EQ(g.f.game.Pole(4, 1), 0);
  EXPECT_EQ(g.f.game.Pole(5, 1), 0);
  EXPECT_EQ(g.BallCount(), 1);
  EXPECT_TRUE(g.BoardMatchesPole());
}

TEST_F(TurnTest, FiftyMissesFallBackToRowOrder) {
  g.SetBoard({"111111111", "111111111", "111111111", "1111.1111", "111111111",
              "111111111", "111111111", "111111111", "11111111."});
  std::int16_t x = 0, y = 0;
  for (int i = 0; i < 50; ++i) {
    g.rnd->Push(R::For(1, 9));
    g.rnd->Push(R::For(1, 9));
  }
  ASSERT_TRUE(DefFreeKoht(g.f.game.Pole, g.f.rnd(), x, y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
}

// --- Score display -------------------------------------------------------------

// The first row of the column area that differs from the background.
int ColumnTop(const Game& g, int i) {
  const int left = g.f.slots.KolonnaX[i];
  for (int y = 150; y < 420; ++y)
    for (int x = left; x < left + 91; ++x)
      if (g.d.BackImage().At(x, y) != g.sp.pbForm.At(x, y)) return y;
  return 420;
}

// The top row of pbKol that holds any drawn pixel (the capital may start
// with a row of key colour).
int FirstSolidRow(Picture kol) {
  for (int y = 0; y < kol.h; ++y)
    for (int x = 0; x < kol.w; ++x)
      if (kol.At(x, y) != PixelFromColor(kKeyColor)) return y;
  return kol.h;
}

TEST_F(TurnTest, ColumnHeightsFollowTheScoreAndTheLeader) {
  struct Case {
    std::int16_t leader, score;
    int top1, top2;  // -1: not redrawn by this update
  };
  const Case cases[] = {
      {200, 50, 292, -1},    // 0.25: 128.5 rows, rounded to 128
      {100, 100, 155, 155},  // reaching the leader: both full
      {100, 200, 155, 246},  // column 2 at 0.5: 174 rows
      {0, 0, 155, 155},      // no leader score: column 2 full
  };
  for (const Case& c : cases) {
    g.f.PaintPole();  // a fresh game: the leader not yet passed
    g.f.slots.LeaderScore = c.leader;
    g.f.game.Score = c.score;
    g.f.PaintKolonna(2, 1);
    g.f.UpdateScores();
    const int solid1 = FirstSolidRow(g.sp.pbKol[1]), solid2 = FirstSolidRow(g.sp.pbKol[2]);
    EXPECT_EQ(ColumnTop(g, 1), c.top1 + solid1) << c.leader << "/" << c.score;
    if (c.top2 >= 0) { EXPECT_EQ(ColumnTop(g, 2), c.top2 + solid2) << c.leader << "/" << c.score; }
  }
  // Each column stands on its foot, centred under it on the line y = 410..419.
  g.Advance(0);
  for (int i : {1, 2})
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 48; ++x)
        if (g.sp.pbKolNiz[i].At(x, y) != PixelFromColor(kKeyColor)) {
          ASSERT_EQ(g.p.frame.At(g.f.slots.KolonnaX[i] + 22 + x, 410 + y), g.sp.pbKolNiz[i].At(x, y)) << i;
        }
}

TEST_F(TurnTest, PreviewsReachTheScreenOneByOne) {
  // Three colours unlike the ones shown, so each preview changes.
  for (int c : {1, 2, 3}) g.rnd->Push(R::For(g.f.game.Next3[c] % 7 + 1, 7));
  std::vector<int> changed;  // how many previews differ from before, per frame
  const Image before = g.p.frame;
  g.p.onPresent = [&](const Image& f) {
    int n = 0;
    for (int i = 1; i <= 3; ++i)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
          if (f.At(g.f.slots.NextX[i] + x, g.f.slots.NextY + y) != before.At(g.f.slots.NextX[i] + x, g.f.slots.NextY + y)) {
            ++n;
            x = y = kCell;
          }
    changed.push_back(n);
  };
  g.f.DefNext3();
  g.p.onPresent = nullptr;
  EXPECT_EQ(changed, (std::vector<int>{1, 2, 3}));
}

TEST_F(TurnTest, AZeroScoreLeavesItsSlotEmpty) {
  g.f.game.Score = 120;
  g.f.UpdateScores();
  g.Advance(0);
  EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 1, "Tarvel", " 120 "));
  g.f.PrintScore(1, 0);
  g.Advance(0);
  EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 1, "Tarvel", ""));
}

TEST_F(TurnTest, TheExitDoorEndsTheProgramAtOnce) {
  g.SetBoard({"1........", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "........."});
  g.p.Click(380, 430);  // the door
  g.ClickCell(1, 1);    // already queued: must never be handled
  g.Advance(1000);
  EXPECT_TRUE(g.p.ended);
  EXPECT_TRUE(g.d.Ended());
  EXPECT_EQ(g.f.ui.SelX, 0);
  EXPECT_EQ(g.p.beeps, 0);
}

TEST_F(TurnTest, SlotTextIsDrawnWholeAndReplacedWithoutATrace) {
  struct Step {
    const char* name;
    std::int16_t score;
  };
  // Descenders, a name wider than the slot, a score under a name with
  // descenders, and back to the short name.
  const Step steps[] = {{"Peggy", 0}, {"Peggy", 5}, {"WWWWWWWWW", 5}, {"WWWWWWWWW", 123}, {"Peggy", 123},
                        {"jqy", 32767}, {"", 0}};
  for (std::int16_t i : {1, 2}) {
    for (const Step& s : steps) {
      g.f.PrintName(i, s.name);
      g.f.PrintScore(i, s.score);
      g.Advance(0);
      const std::string number = s.score > 0 ? IntegerPrintForm(s.score) : "";
      const Image want = ExpectedSlotArea(g, i, s.name, number);
      EXPECT_TRUE(g.p.frame == want) << "slot " << i << ": " << s.name << " " << s.score << ", first difference at "
                                     << FirstDifference(g.p.frame, want);
    }
  }
  // The cases matter: "Peggy" inks below its 30-pixel box, and nine capitals
  // at 20 points would reach over the board.
  const Image peggy = ExpectedSlotArea(g, 1, "Peggy", "");
  bool below = false;
  for (int y = g.f.slots.NameY + 30; y < g.f.slots.NameY + 40; ++y)
    for (int x = 20; x < 140; ++x) below |= peggy.At(x, y) != g.sp.pbForm.At(x, y);
  EXPECT_TRUE(below);
  EXPECT_GT(TextRenderer("PetersburgCTT").TextWidth("WWWWWWWWW", 20, g.d.FontBold), kBoardX - 20);
}

TEST_F(TurnTest, ClearingASlotTakesAllOfItsTextAway) {
  // Long names, capitals, descenders and wide numbers, in both slots.
  auto matchesBackground = [&] {
    for (int y = 30; y < 130; ++y) {
      for (int x = 0; x < 160; ++x)
        if (g.d.BackImage().At(x, y) != g.sp.pbForm.At(x, y)) return false;
      for (int x = 486; x < 640; ++x)
        if (g.d.BackImage().At(x, y) != g.sp.pbForm.At(x, y)) return false;
    }
    return true;
  };
  for (std::int16_t i : {1, 2}) {
    g.f.PrintName(i, "");
    g.f.PrintScore(i, 0);
  }
  ASSERT_TRUE(matchesBackground());
  for (const char* name : {"Wojciech", "Jaqueline", "MMMMMMMMM", "j"}) {
    for (std::int16_t i : {1, 2}) {
      g.f.PrintName(i, name);
      g.f.PrintScore(i, 32767);
      g.f.PrintName(i, "");
      g.f.PrintScore(i, 0);
    }
    EXPECT_TRUE(matchesBackground()) << name;
  }
}

}  // namespace
}  // namespace glomb::testing
