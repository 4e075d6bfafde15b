// SPDX-License-Identifier: GPL-3.0-or-later
// Seeing the way: the route under the pointer as the presented frame shows
// it, cell by cell, held to the cells the ball then walks through; a
// refused move's flash and low sound; and the final score over the
// game-over picture.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

int Red(Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(Pixel p) { return static_cast<int>(p & 0xFF); }
int Luma(Pixel p) { return (3 * Red(p) + 6 * Green(p) + Blue(p)) / 10; }
bool DarkInk(Pixel p) { return Luma(p) < 110 && Red(p) - Green(p) < 40; }
bool RedInk(Pixel p) { return Red(p) > Green(p) + 60 && Green(p) < 100; }

// What a cell of the presented frame shows, told from its pixels alone:
// '.' exactly what the board holds there (a bare tile or the ball at rest),
// 'o' a small dark dot in the middle, 'O' a dark ring around an untouched
// middle, 'x' a red cross (dark red middle and diagonals, untouched beside
// the middle), '?' anything else. Every mark keeps within 11 pixels of the
// cell's middle.
char Shown(const Game& g, int x, int y) {
  const Image shown = g.ShownCell(x, y);
  const Image plain = g.ExpectedCell(x, y, g.f.game.Pole(x, y), 0);
  if (shown == plain) return '.';
  for (int v = 0; v < kCell; ++v)
    for (int u = 0; u < kCell; ++u)
      if (shown.At(u, v) != plain.At(u, v) && (u - 18) * (u - 18) + (v - 18) * (v - 18) > 11 * 11) return '?';
  const auto same = [&](int u, int v) { return shown.At(u, v) == plain.At(u, v); };
  const auto at = [&](int u, int v) { return shown.At(u, v); };
  if (g.f.game.Pole(x, y) != 0) return '?';  // marks go on free cells only
  if (RedInk(at(18, 18)) && RedInk(at(23, 23)) && RedInk(at(13, 13)) && RedInk(at(23, 13)) && same(25, 18) && same(18, 11))
    return 'x';
  if (DarkInk(at(18, 18)) && DarkInk(at(17, 17)) && same(24, 18) && same(18, 12) && same(23, 23)) return 'o';
  if (same(18, 18) && same(17, 17) && DarkInk(at(27, 18)) && DarkInk(at(18, 27)) && DarkInk(at(9, 18)) &&
      DarkInk(at(18, 9)))
    return 'O';
  return '?';
}

// The whole board as nine strings of Shown().
std::array<std::string, 9> ShownBoard(const Game& g) {
  std::array<std::string, 9> rows;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) rows[y - 1] += Shown(g, x, y);
  return rows;
}

std::string Lines(const std::array<std::string, 9>& rows) {
  std::string s;
  for (const auto& r : rows) s += "\n" + r;
  return s;
}

struct Point {
  int x, y;
};

// A ball selected on a board, then the pointer moved to each point in turn
// (window pixels; a leave takes it out of the window). `marks` is what the
// board must show then ('.' where it shows just the board); a route is
// then clicked and walked, and the walk must pass exactly its marked cells.
struct RouteCase {
  const char* name;
  std::array<const char*, 9> board;
  Point ball;  // cell of the selected ball
  std::vector<Point> pointer;
  bool leave;  // then the pointer leaves the window
  std::optional<std::array<const char*, 9>> marks;  // none: a tie, held to the walk alone
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

Point CellMiddle(int x, int y) { return {CellLeft(x) + 18, CellTop(y) + 18}; }

const std::array<const char*, 9> kOpen = {".........", ".........", ".........", ".........", ".2.......",
                                          ".........", ".........", ".........", "........."};
// A wall of balls down column 2, open at the bottom row.
const std::array<const char*, 9> kWall = {"31.......", ".1.......", ".1.......", ".1.......", ".1.......",
                                          ".1.......", ".1.......", ".1.......", "........."};
// The corner ball walled in.
const std::array<const char*, 9> kBoxed = {"34.......", "5........", ".........", ".........", ".........",
                                           ".........", ".........", ".........", "........."};
const std::array<const char*, 9> kNoMarks = {".........", ".........", ".........", ".........", ".........",
                                             ".........", ".........", ".........", "........."};

const RouteCase kRouteCases[] = {
    {"Straight", kOpen, {2, 5}, {CellMiddle(6, 5)}, false,
     std::array<const char*, 9>{".........", ".........", ".........", ".........", "..oooO...", ".........", ".........",
                                ".........", "........."}},
    {"Bent", kWall, {1, 1}, {CellMiddle(3, 1)}, false,
     std::array<const char*, 9>{"..O......", "o.o......", "o.o......", "o.o......", "o.o......", "o.o......", "o.o......",
                                "o.o......", "ooo......"}},
    // The pointer's last cell only: the marks of the cell before are gone.
    {"FollowsThePointer", kOpen, {2, 5}, {CellMiddle(2, 9), CellMiddle(5, 5), CellMiddle(2, 2)}, false,
     std::array<const char*, 9>{".........", ".O.......", ".o.......", ".o.......", ".........", ".........", ".........",
                                ".........", "........."}},
    // Many shortest routes: the one shown is the one walked.
    {"UpAndRight", kOpen, {2, 5}, {CellMiddle(6, 1)}, false, std::nullopt},
    {"DownAndRight", kOpen, {2, 5}, {CellMiddle(6, 9)}, false, std::nullopt},
    {"DownAndLeft", kOpen, {2, 5}, {CellMiddle(1, 8)}, false, std::nullopt},
    {"Unreachable", kBoxed, {1, 1}, {CellMiddle(6, 7)}, false,
     std::array<const char*, 9>{".........", ".........", ".........", ".........", ".........", ".........",
                                ".....x...", ".........", "........."}},
    {"OverABall", kWall, {1, 1}, {CellMiddle(3, 1), CellMiddle(2, 4)}, false, kNoMarks},
    {"OffTheBoardOntoTheMarble", kOpen, {2, 5}, {CellMiddle(6, 5), Point{100, 200}}, false, kNoMarks},
    {"OntoAKey", kOpen, {2, 5}, {CellMiddle(6, 5), Point{275, 440}}, false, kNoMarks},
    {"OutOfTheWindow", kOpen, {2, 5}, {CellMiddle(6, 5)}, true, kNoMarks},
};

struct Route : ::testing::TestWithParam<RouteCase> {
  Game g;
  void SetUp() override {
    g.Start();
    g.PickPlayer(1);
  }
};

TEST_P(Route, MarksOnTheFrameAreTheCellsTheBallWalks) {
  const RouteCase& c = GetParam();
  g.SetBoard(c.board);
  g.ClickCell(c.ball.x, c.ball.y);
  g.Advance(100);  // selected, still at rest before its first pulse
  ASSERT_EQ(g.f.ui.SelX, c.ball.x);
  for (const Point& p : c.pointer) {
    g.p.Move(p.x, p.y);
    g.Advance(1);
  }
  if (c.leave) {
    g.p.Leave();
    g.Advance(1);
  }
  const std::array<std::string, 9> shown = ShownBoard(g);
  std::set<std::pair<int, int>> marked;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      if (shown[y - 1][x - 1] == 'o' || shown[y - 1][x - 1] == 'O') marked.insert({x, y});
  if (c.marks) {
    std::array<std::string, 9> want;
    for (int y = 0; y < 9; ++y) want[y] = (*c.marks)[y];
    EXPECT_EQ(Lines(shown), Lines(want));
  } else {
    // A route all the same: one ring, dots, nothing else.
    int rings = 0;
    for (const auto& row : shown)
      for (char ch : row) {
        EXPECT_TRUE(ch == '.' || ch == 'o' || ch == 'O') << Lines(shown);
        rings += ch == 'O';
      }
    EXPECT_EQ(rings, 1) << Lines(shown);
  }
  // The marks are laid over the window, never drawn into the board.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      Image back(kCell, kCell);
      CopyRect(back, 0, 0, kCell, kCell, g.d.BackImage(), CellLeft(x), CellTop(y));
      EXPECT_EQ(back, g.ExpectedCell(x, y, g.f.game.Pole(x, y), 0)) << x << "," << y;
    }
  if (marked.empty()) return;

  // Walk to the ring: every cell the ball is drawn in on its way, and no
  // mark left on the board while it walks.
  const Point last = c.pointer.back();
  std::int16_t tx = 0, ty = 0;
  ASSERT_TRUE(CellAt(static_cast<float>(last.x), static_cast<float>(last.y), tx, ty));
  const std::int16_t colour = g.f.game.Pole(c.ball.x, c.ball.y);
  std::set<std::pair<int, int>> walked;
  bool markDuringWalk = false;
  g.p.onPresent = [&](const Image&) {
    if (!g.f.turn.Walking) return;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        if (g.ShownCell(x, y) == g.ExpectedCell(x, y, colour, 0) && !(x == c.ball.x && y == c.ball.y))
          walked.insert({x, y});
        const Image cell = g.ShownCell(x, y);
        if (!(cell == g.ExpectedCell(x, y, 0, 0)) && !(cell == g.ExpectedCell(x, y, g.f.game.Pole(x, y), 0)) &&
            !(cell == g.ExpectedCell(x, y, colour, 0)) && !(cell == g.ExpectedCell(x, y, colour, 5)))
          markDuringWalk = true;
      }
  };
  const std::set<std::pair<int, int>> standing = [&] {
    std::set<std::pair<int, int>> s;
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        if (g.f.game.Pole(x, y) == colour) s.insert({x, y});
    return s;
  }();
  g.p.Press(last.x, last.y);
  g.Advance(300 * static_cast<double>(marked.size()) + 50);
  g.p.onPresent = nullptr;
  for (const auto& s : standing) walked.erase(s);
  EXPECT_EQ(g.f.game.Pole(tx, ty), colour);
  EXPECT_EQ(walked, marked);
  EXPECT_FALSE(markDuringWalk);
  EXPECT_EQ(g.p.lowBeeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, Route, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RouteTest : ::testing::Test {
  Game g;
  void SetUp() override {
    g.Start();
    g.PickPlayer(1);
  }
};

// Nothing to show where no ball is selected, and the marks go with the
// selection when the board is replaced under a pointer that stays on it
// (New Game reached without the mouse, as a key would reach it).
TEST_F(RouteTest, NoSelectionNoMarks) {
  g.SetBoard(kOpen);
  g.p.Move(CellMiddle(6, 5).x, CellMiddle(6, 5).y);
  g.Advance(1);
  EXPECT_EQ(Lines(ShownBoard(g)), Lines({".........", ".........", ".........", ".........", ".........", ".........",
                                         ".........", ".........", "........."}));
  g.ClickCell(2, 5);
  g.p.Move(CellMiddle(4, 5).x, CellMiddle(4, 5).y);
  g.Advance(1);
  EXPECT_EQ(ShownBoard(g)[4], "..oO.....");
  g.ScriptCells({{9, 9}, {8, 9}, {7, 9}});
  g.f.imKeyNG_MouseDown(kLeftButton, 0, 0, 0);
  g.Advance(300);
  EXPECT_EQ(g.f.ui.SelX, 0);
  EXPECT_TRUE(g.BoardMatchesPole());
  EXPECT_TRUE(g.d.OverlayAreas().empty());
}

// The keyboard's frame and the pointer: the route goes to whichever moved
// last. The frame's own cell carries the frame over its mark, so only the
// frame's cell is read apart from the rest.
TEST_F(RouteTest, TheRouteGoesToTheFrameOrThePointerWhicheverMovedLast) {
  g.SetBoard(kOpen);
  const auto arrows = [&](std::int16_t key, int times) {
    for (int i = 0; i < times; ++i) g.p.Key(key);
    g.Advance(1);
  };
  // Frame from the middle cell to the ball, which Space picks.
  arrows(kKeyLeft, 1);  // shows the frame on (5, 5)
  arrows(kKeyLeft, 3);
  g.p.Key(kSpace);
  g.Advance(100);
  ASSERT_EQ(g.f.ui.SelX, 2);
  // Then to (5, 5): dots on (3, 5) and (4, 5), the ring under the frame.
  arrows(kKeyRight, 3);
  const auto ringUnderTheFrame = [&](int x, int y) {
    const Image shown = g.ShownCell(x, y), plain = g.ExpectedCell(x, y, 0, 0);
    return shown.At(18, 18) == plain.At(18, 18) && DarkInk(shown.At(27, 18)) && DarkInk(shown.At(9, 18)) &&
           DarkInk(shown.At(18, 27)) && DarkInk(shown.At(18, 9));
  };
  std::array<std::string, 9> rows = ShownBoard(g);
  EXPECT_EQ(rows[4].substr(0, 4), "..oo") << Lines(rows);
  EXPECT_EQ(rows[4].substr(5), "....") << Lines(rows);
  EXPECT_TRUE(ringUnderTheFrame(5, 5));
  for (int y : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(rows[y], ".........") << Lines(rows);

  // The pointer moves onto the board: the frame goes, the route is the pointer's.
  g.p.Move(CellMiddle(7, 5).x, CellMiddle(7, 5).y);
  g.Advance(1);
  EXPECT_EQ(Lines(ShownBoard(g)), Lines({".........", ".........", ".........", ".........", "..ooooO..", ".........",
                                         ".........", ".........", "........."}));
  // An arrow shows the frame again where it was, and the route is the frame's.
  arrows(kKeyUp, 1);
  rows = ShownBoard(g);
  EXPECT_EQ(rows[4].substr(0, 4), "..oo") << Lines(rows);
  EXPECT_EQ(rows[4].substr(5), "....") << Lines(rows);
  EXPECT_TRUE(ringUnderTheFrame(5, 5));
}

// A refused move ends the selection at once and says so: the cell flashes
// red for a moment, a low sound plays; board and score stay as they were,
// and a click during the flash acts as ever.
TEST_F(RouteTest, ARefusedMoveFlashesAndSoundsLow) {
  g.SetBoard(kBoxed);
  g.f.game.Score = 12;
  const Board before = g.f.game.Pole;
  g.ClickCell(1, 1);
  g.Advance(100);
  g.ClickCell(6, 7);
  g.Advance(1);
  const double refusedAt = g.d.Now() - 1;
  EXPECT_EQ(g.f.ui.SelX, 0);
  EXPECT_FALSE(g.d.timer(TimerId::tSelAni).Enabled());
  EXPECT_EQ(g.f.game.Pole, before);
  EXPECT_EQ(g.f.game.Score, 12);
  EXPECT_EQ(g.p.lowBeeps, 1);
  // The flash: the cell reddened all over, a red cross on it.
  const auto flashing = [&] {
    const Image cell = g.ShownCell(6, 7), tile = g.ExpectedCell(6, 7, 0, 0);
    for (auto [u, v] : {std::pair{3, 3}, {32, 3}, {3, 32}, {32, 32}, {18, 4}})
      if (!(Red(cell.At(u, v)) - Green(cell.At(u, v)) > 60 && Red(tile.At(u, v)) - Green(tile.At(u, v)) < 20))
        return false;
    return RedInk(cell.At(18, 18)) && RedInk(cell.At(24, 24)) && RedInk(cell.At(12, 24));
  };
  EXPECT_TRUE(flashing());
  // The ball is at rest and every other cell as the board holds it.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      if (!(x == 6 && y == 7)) {
        EXPECT_EQ(g.ShownCell(x, y), g.ExpectedCell(x, y, g.f.game.Pole(x, y), 0)) << x << "," << y;
      }
  // Input goes on during the flash: another ball is picked at once.
  g.ClickCell(1, 2);
  g.Advance(1);
  EXPECT_EQ(g.f.ui.SelX, 1);
  EXPECT_EQ(g.f.ui.SelY, 2);
  g.Advance(refusedAt + 190 - g.d.Now());
  EXPECT_TRUE(flashing());
  g.Advance(refusedAt + 250 - g.d.Now());
  EXPECT_EQ(g.ShownCell(6, 7), g.ExpectedCell(6, 7, 0, 0));
  EXPECT_TRUE(g.d.OverlayAreas().empty());
  EXPECT_EQ(g.p.lowBeeps, 1);
}

// The pixels of `text` that the face covers whole, black on the window
// when drawn at the given size in bold, as an independent rendering has them.
std::vector<std::pair<int, int>> SolidInk(const std::string& text, double points) {
  TextRenderer text_("PetersburgCTT");
  Image white(400, 100, MakePixel(255, 255, 255));
  text_.Draw(white, 20, 20, text, points, true, 0);
  std::vector<std::pair<int, int>> solid;
  for (int y = 0; y < white.h; ++y)
    for (int x = 0; x < white.w; ++x)
      if (white.At(x, y) == 0) solid.push_back({x, y});
  return solid;
}

// Whether `area` of the frame shows `text` black at `points`, somewhere
// with its middle within 4 pixels of (cx, cy).
bool ShowsText(const Image& frame, const std::string& text, double points, int cx, int cy) {
  const auto solid = SolidInk(text, points);
  if (solid.empty()) return false;
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (auto [x, y] : solid) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int ox = cx + dx - (minX + maxX) / 2, oy = cy + dy - (minY + maxY) / 2;
      bool all = true;
      for (auto [x, y] : solid)
        if (frame.At(ox + x, oy + y) != 0) {
          all = false;
          break;
        }
      if (all) return true;
    }
  return false;
}

struct FinalScoreCase {
  const char* name;
  std::int16_t best, score;
  bool newBest;
};

void PrintTo(const FinalScoreCase& c, std::ostream* os) { *os << c.name; }

struct FinalScore : ::testing::TestWithParam<FinalScoreCase> {};

// The ring of the game-over picture, on the window, and the place below it
// where a new best is told.
constexpr int kRingX = kBoardX + 162, kRingY = kBoardY + 162;
constexpr Rect kBelowRing{kBoardX + 100, kBoardY + 244, 124, 40};

TEST_P(FinalScore, ToldOverThePictureForThePause) {
  const FinalScoreCase& c = GetParam();
  Game g;
  g.dir.Write("GlombList", " " + std::to_string(c.best) + "  Lena\r\n");
  g.dir.Write("Lena", " 0 \r\n");
  g.Start();
  g.PickPlayer(1);
  g.SetBoard({"5672345..", "7234567.3", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723",
              "345672345"});
  g.f.game.Score = c.score;
  g.f.game.Next3 = {0, 1, 1, 1};
  g.f.Add3Shara();
  g.Advance(200);
  ASSERT_TRUE(g.d.timer(TimerId::tGameOver).Enabled());
  const std::string number = std::to_string(c.score);
  EXPECT_TRUE(ShowsText(g.p.frame, number, 18, kRingX, kRingY)) << number;
  EXPECT_FALSE(ShowsText(g.p.frame, std::to_string(c.score + 1), 18, kRingX, kRingY));
  EXPECT_EQ(ShowsText(g.p.frame, "New best!", 14, kBelowRing.x + 62, kBelowRing.y + 19), c.newBest);
  if (!c.newBest) {
    for (int y = kBelowRing.y; y < kBelowRing.y + kBelowRing.h; ++y)
      for (int x = kBelowRing.x; x < kBelowRing.x + kBelowRing.w; ++x) {
        ASSERT_EQ(g.p.frame.At(x, y), g.d.BackImage().At(x, y)) << x << "," << y;
      }
  }
  // The picture itself is in the window as ever, under the words.
  const Pixel key = PixelFromColor(kKeyColor);
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (g.sp.pbGameOver.At(x, y) != key) {
        ASSERT_EQ(g.d.BackImage().At(kBoardX + x, kBoardY + y), g.sp.pbGameOver.At(x, y));
      }
  // Still there late in the pause, gone with it.
  g.Advance(1700);
  EXPECT_TRUE(g.d.timer(TimerId::tGameOver).Enabled());
  EXPECT_TRUE(ShowsText(g.p.frame, number, 18, kRingX, kRingY));
  g.Advance(300);
  EXPECT_FALSE(g.d.timer(TimerId::tGameOver).Enabled());
  EXPECT_TRUE(g.d.OverlayAreas().empty());
  EXPECT_EQ(g.p.frame, g.d.BackImage());
  EXPECT_EQ(g.f.roster.Players[1].BestScore, std::max(c.best, c.score));
}

INSTANTIATE_TEST_SUITE_P(Games, FinalScore,
                         ::testing::Values(FinalScoreCase{"NewBest", 40, 61, true}, FinalScoreCase{"BelowTheBest", 90, 61, false},
                                           FinalScoreCase{"EqualToTheBest", 61, 61, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glomb::testing
