// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the board rules: routes found by the wave search, runs and their
// points, and the free-cell search driven by a scripted random source.
#include "core/rules.h"

#include "window/game_random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace glomb {
namespace {

using Cell = std::pair<int, int>;  // (column, row)

std::string Show(const std::vector<Cell>& cells) {
  std::string s;
  for (const auto& [x, y] : cells) s += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return s;
}

std::vector<Cell> List(const Removed& removed) {
  std::vector<Cell> out;
  for (int i = 0; i < removed.count; ++i) out.emplace_back(removed.cells[i][0], removed.cells[i][1]);
  return out;
}

// ---------------------------------------------------------------------------
// Board basics

TEST(InPoleTest, OnlyOneToNineLieOnTheBoard) {
  const struct {
    std::int16_t xy;
    bool on;
  } cases[] = {{0, false}, {1, true}, {9, true}, {10, false}};
  for (const auto& c : cases) EXPECT_EQ(InPole(c.xy), c.on) << c.xy;
}

TEST(BoardTest, EmptyCountSeesOnlyTheNineByNineCells) {
  Board b;
  EXPECT_EQ(b.EmptyCount(), 81);
  b(1, 1) = 3;
  b(9, 9) = 7;
  b(9, 1) = 1;
  EXPECT_EQ(b.EmptyCount(), 78);
}

TEST(AddScoreTest, StopsAtTheLargestScore) {
  const struct {
    std::int16_t score, points, sum;
  } cases[] = {{0, 5, 5}, {32760, 7, 32767}, {32760, 10, 32767}, {32767, 32767, 32767}};
  for (const auto& c : cases) EXPECT_EQ(AddScore(c.score, c.points), c.sum) << c.score << " + " << c.points;
}

// ---------------------------------------------------------------------------
// Path search

// The route a ball takes: the cells after its own, read by following Back
// from the ball. Lifts the ball first, as the move does. Empty when there is
// no route.
std::vector<Cell> Route(Board pole, Cell ball, Cell target) {
  pole(ball.first, ball.second) = 0;
  PoleWayGrid way;
  const std::int16_t k = WaveSearch(pole, way, static_cast<std::int16_t>(ball.first),
                                    static_cast<std::int16_t>(ball.second),
                                    static_cast<std::int16_t>(target.first),
                                    static_cast<std::int16_t>(target.second));
  std::vector<Cell> route;
  std::int16_t x = static_cast<std::int16_t>(ball.first), y = static_cast<std::int16_t>(ball.second);
  for (int step = 1; step < k; ++step) {
    StepBack(way, x, y);
    route.emplace_back(x, y);
  }
  return route;
}

TEST(WaveSearchTest, RoutesFollowTheTieBreakStepByStep) {
  const struct {
    const char* name;
    std::vector<Cell> others;  // balls besides the one that moves
    Cell ball, target;
    std::vector<Cell> route;
  } cases[] = {
      {"right then down", {}, {1, 1}, {2, 2}, {{2, 1}, {2, 2}}},
      {"up then left", {}, {3, 3}, {1, 1}, {{3, 2}, {3, 1}, {2, 1}, {1, 1}}},
      {"around a ball", {{2, 1}}, {1, 1}, {3, 1}, {{1, 2}, {2, 2}, {3, 2}, {3, 1}}},
      {"to the lower right corner",
       {},
       {5, 5},
       {9, 9},
       {{6, 5}, {7, 5}, {8, 5}, {9, 5}, {9, 6}, {9, 7}, {9, 8}, {9, 9}}},
      {"to the lower left corner",
       {},
       {5, 5},
       {1, 9},
       {{4, 5}, {3, 5}, {2, 5}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}}},
      {"to the upper right corner",
       {},
       {5, 5},
       {9, 1},
       {{5, 4}, {5, 3}, {5, 2}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}},
      {"next to the target", {}, {4, 4}, {5, 4}, {{5, 4}}},
  };
  for (const auto& c : cases) {
    Board pole;
    for (const auto& [x, y] : c.others) pole(x, y) = 2;
    pole(c.ball.first, c.ball.second) = 5;
    EXPECT_EQ(Show(Route(pole, c.ball, c.target)), Show(c.route)) << c.name;
  }
}

// On many random boards the route agrees with a plain breadth-first search:
// it exists exactly when one does, is a shortest one, and every step goes to
// an empty orthogonal neighbour, ending on the target.
TEST(WaveSearchTest, RoutesAreShortestFreePathsOnRandomBoards) {
  std::uint32_t seed = 12345;
  auto next = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int trial = 0; trial < 2000; ++trial) {
    Board pole;
    const int density = 20 + next(60);  // percent of cells taken
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (next(100) < density) pole(x, y) = static_cast<std::int16_t>(1 + next(7));
    const Cell ball{1 + next(9), 1 + next(9)};
    Cell target{1 + next(9), 1 + next(9)};
    if (target == ball) continue;
    pole(ball.first, ball.second) = 1;
    pole(target.first, target.second) = 0;

    // Reference distances from the ball over empty cells.
    std::array<std::array<int, 10>, 10> dist{};
    for (auto& row : dist) row.fill(-1);
    std::vector<Cell> queue{ball};
    dist[ball.first][ball.second] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const auto [x, y] = queue[i];
      for (const auto& [dx, dy] : {Cell{1, 0}, Cell{0, 1}, Cell{-1, 0}, Cell{0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 1 || ny < 1 || nx > 9 || ny > 9 || pole(nx, ny) != 0 || dist[nx][ny] >= 0) continue;
        dist[nx][ny] = dist[x][y] + 1;
        queue.emplace_back(nx, ny);
      }
    }
    const int want = dist[target.first][target.second];
    const std::vector<Cell> route = Route(pole, ball, target);
    if (want < 0) {
      EXPECT_TRUE(route.empty()) << "trial " << trial;
      continue;
    }
    ASSERT_EQ(static_cast<int>(route.size()), want) << "trial " << trial;
    Cell at = ball;
    for (const Cell& c : route) {
      EXPECT_EQ(std::abs(c.first - at.first) + std::abs(c.second - at.second), 1) << "trial " << trial;
      EXPECT_EQ(pole(c.first, c.second), 0) << "trial " << trial;
      at = c;
    }
    EXPECT_EQ(at, target) << "trial " << trial;
  }
}

TEST(WaveSearchTest, NoRouteWhenTargetOrBallIsWalledIn) {
  const struct {
    const char* name;
    std::vector<Cell> others;
    Cell ball, target;
  } cases[] = {
      {"target in a corner", {{2, 1}, {1, 2}}, {5, 5}, {1, 1}},
      {"target in the middle", {{4, 5}, {6, 5}, {5, 4}, {5, 6}}, {1, 1}, {5, 5}},
      {"ball in a corner", {{8, 9}, {9, 8}}, {9, 9}, {1, 1}},
  };
  for (const auto& c : cases) {
    Board pole;
    for (const auto& [x, y] : c.others) pole(x, y) = 4;
    PoleWayGrid way;  // the ball is already lifted: its cell is 0
    EXPECT_EQ(WaveSearch(pole, way, static_cast<std::int16_t>(c.ball.first),
                         static_cast<std::int16_t>(c.ball.second), static_cast<std::int16_t>(c.target.first),
                         static_cast<std::int16_t>(c.target.second)),
              0)
        << c.name;
  }
}

TEST(WaveSearchTest, SweepThatReachesTheBallFinishesItsLayerAndStops) {
  Board pole;
  PoleWayGrid way;
  // Stale marks from an earlier search must not leak into this one.
  way(9, 9).Wave = 2;
  way(8, 8).Back = 1;
  ASSERT_EQ(WaveSearch(pole, way, 1, 1, 2, 2), 3);
  EXPECT_EQ(way(1, 1).Wave, 3);
  // (5, 2) lies after the ball in sweep order and is three steps out: the
  // sweep that found the ball still marked it.
  EXPECT_EQ(way(5, 2).Wave, 4);
  EXPECT_EQ(way(3, 1).Back, 1);
  int deepest = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) deepest = std::max<int>(deepest, way(x, y).Wave);
  EXPECT_EQ(deepest, 4);
  EXPECT_EQ(way(9, 9).Wave, 0);
  EXPECT_EQ(way(8, 8).Back, 0);
}

// ---------------------------------------------------------------------------
// Runs and scoring

// A board drawn as nine rows from the top: '.' empty, '1'..'7' a ball that
// must stay, 'a'..'g' a ball of colour 1..7 that must be removed.
Board FromPicture(const std::array<const char*, 9>& rows, bool afterRemoval) {
  Board b;
  for (int y = 1; y <= 9; ++y) {
    const std::string row = rows[y - 1];
    EXPECT_EQ(row.size(), 9u) << "picture row " << y;
    for (int x = 1; x <= 9 && x <= static_cast<int>(row.size()); ++x) {
      const char ch = row[x - 1];
      if (ch >= '1' && ch <= '7') b(x, y) = static_cast<std::int16_t>(ch - '0');
      if (ch >= 'a' && ch <= 'g' && !afterRemoval) b(x, y) = static_cast<std::int16_t>(ch - 'a' + 1);
    }
  }
  return b;
}

// The cells of the 'a'..'g' balls, ordered by column, then row.
std::vector<Cell> MarkedForRemoval(const std::array<const char*, 9>& rows) {
  std::vector<Cell> out;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if (rows[y - 1][x - 1] >= 'a' && rows[y - 1][x - 1] <= 'g') out.emplace_back(x, y);
  return out;
}

TEST(BallsOutTest, PicturesOfRunsAndTheirPoints) {
  const struct {
    const char* name;
    std::array<const char*, 9> rows;
    std::int16_t x, y, Cvet, points;
  } cases[] = {
      {"horizontal 5 and vertical 5",
       {".........", ".........", "....a....", "....a....", "..aaaaa..", "....a....", "....a....", ".........",
        "........."},
       5, 5, 1, 5 + 25},
      {"diagonal 6 and horizontal 5",
       {".........", ".......a.", "......a..", ".....a...", "..aaaaa..", "...a.....", "..a......", ".........",
        "........."},
       5, 5, 1, 7 + 25},
      {"diagonal 5 and horizontal 6",
       {".........", ".........", "......a..", ".....a...", "..aaaaaa.", "...a.....", "..a......", ".........",
        "........."},
       5, 5, 1, 5 + 49},
      {"three runs of 5",
       {".........", ".........", "..a...a..", "...a.a...", "..aaaaa..", "...a.a...", "..a...a..", ".........",
        "........."},
       5, 5, 1, 5 + 25 + 125},
      {"four runs of 5",
       {".........", ".........", "..a.a.a..", "...aaa...", "..aaaaa..", "...aaa...", "..a.a.a..", ".........",
        "........."},
       5, 5, 1, 5 + 25 + 125 + 625},
      {"four runs, the vertical one of 7",
       {".........", "....a....", "..a.a.a..", "...aaa...", "..aaaaa..", "...aaa...", "..a.a.a..", "....a....",
        "........."},
       5, 5, 1, 5 + 25 + 125 + 10000},
      {"four runs, the vertical one of 8: clamped",
       {"....a....", "....a....", "..a.a.a..", "...aaa...", "..aaaaa..", "...aaa...", "..a.a.a..", "....a....",
        "........."},
       5, 5, 1, kMaxScore},
      {"four runs, the vertical one of 9: clamped",
       {"....a....", "....a....", "..a.a.a..", "...aaa...", "..aaaaa..", "...aaa...", "..a.a.a..", "....a....",
        "....a...."},
       5, 5, 1, kMaxScore},
      {"only four in a row",
       {".........", ".........", ".........", ".........", "..1111...", ".........", ".........", ".........",
        "........."},
       5, 5, 1, 0},
      {"another colour ends the run",
       {".........", ".........", ".........", ".........", "..1111211", ".........", ".........", ".........",
        "........."},
       5, 5, 1, 0},
      {"an empty cell ends the run",
       {".........", ".........", ".........", ".........", "1111.1...", ".........", ".........", ".........",
        "........."},
       4, 5, 1, 0},
      {"the right edge ends the run, the next row does not continue it",
       {".........", ".........", ".........", ".........", ".....1111", "111......", ".........", ".........",
        "........."},
       9, 5, 1, 0},
      {"the bottom edge ends the run, the next column does not continue it",
       {".....3...", ".....3...", ".........", ".........", ".........", "....3....", "....3....", "....3....",
        "....3...."},
       5, 9, 3, 0},
      {"a run ending at the edge",
       {".........", ".........", ".........", ".........", "....aaaaa", "1........", ".........", ".........",
        "........."},
       9, 5, 1, 5},
      {"a run of another colour next to the ball stays",
       {".....2...", ".....2...", ".....2...", ".....2...", "aaaaa2...", "22222....", ".........", ".........",
        "........."},
       5, 5, 1, 5},
  };
  for (const auto& c : cases) {
    Board pole = FromPicture(c.rows, false);
    Removed removed;
    EXPECT_EQ(BallsOut(pole, kRunSign, c.x, c.y, c.Cvet, removed), c.points) << c.name;
    EXPECT_EQ(pole, FromPicture(c.rows, true)) << c.name;
    if (c.points == 0) {
      EXPECT_EQ(pole(c.x, c.y), c.Cvet) << c.name;
    }

    std::vector<Cell> taken = List(removed);
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    EXPECT_EQ(Show(taken), Show(MarkedForRemoval(c.rows))) << c.name;
  }
}

// One run of L balls in each direction, with the arriving ball at either end
// or third from the start (c c _ c c c ...). A ball of another colour stops
// each shorter run and must stay.
TEST(BallsOutTest, SingleRunPointsByLength) {
  const std::int16_t points[10] = {0, 0, 0, 0, 0, 5, 7, 10, 14, 19};
  const struct {
    int dx, dy;
    Cell start;
  } lines[] = {{1, 0, {1, 5}}, {0, 1, {5, 1}}, {1, 1, {1, 1}}, {1, -1, {1, 9}}};
  for (const auto& line : lines) {
    for (int L = 5; L <= 9; ++L) {
      for (int at : {0, 2, L - 1}) {
        Board pole;
        for (int t = 0; t < L; ++t) pole(line.start.first + t * line.dx, line.start.second + t * line.dy) = 6;
        Board after;
        if (L < 9) {
          const int sx = line.start.first + L * line.dx, sy = line.start.second + L * line.dy;
          pole(sx, sy) = 2;
          after(sx, sy) = 2;
        }
        const auto x = static_cast<std::int16_t>(line.start.first + at * line.dx);
        const auto y = static_cast<std::int16_t>(line.start.second + at * line.dy);
        Removed removed;
        const std::string what = "direction (" + std::to_string(line.dx) + "," + std::to_string(line.dy) +
                                 ") length " + std::to_string(L) + " ball at " + std::to_string(at);
        EXPECT_EQ(BallsOut(pole, kRunSign, x, y, 6, removed), points[L]) << what;
        EXPECT_EQ(removed.count, L) << what;
        EXPECT_EQ(pole, after) << what;
      }
    }
  }
}

TEST(InLineTest, RemovesFromTheMinusEndThroughTheBall) {
  // A run of five centred on (5, 5) along each row of the direction table,
  // listed in the order the balls must come off.
  const std::vector<Cell> order[5] = {
      {},
      {{7, 3}, {6, 4}, {5, 5}, {4, 6}, {3, 7}},
      {{7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}},
      {{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}},
      {{5, 7}, {5, 6}, {5, 5}, {5, 4}, {5, 3}},
  };
  for (int k = 1; k <= 4; ++k) {
    Board pole;
    for (const auto& [x, y] : order[k]) pole(x, y) = 3;
    pole(5, 5) = 0;  // InLine puts the colour in itself
    Removed removed;
    EXPECT_EQ(InLine(pole, 5, 5, kRunSign[k][0], kRunSign[k][1], 3, removed), 5) << "row " << k;
    EXPECT_EQ(Show(List(removed)), Show(order[k])) << "row " << k;
    EXPECT_EQ(pole.EmptyCount(), 81) << "row " << k;
  }
}

TEST(BallsOutTest, RemovalOrderFollowsTheDirectionTable) {
  // Horizontal (row 2) is taken first, right end first; then the vertical
  // run, bottom first. The ball's cell comes off once for each run.
  Board pole;
  for (int i = 3; i <= 7; ++i) {
    pole(i, 5) = 4;
    pole(5, i) = 4;
  }
  Removed removed;
  EXPECT_EQ(BallsOut(pole, kRunSign, 5, 5, 4, removed), 30);
  EXPECT_EQ(Show(List(removed)), Show({{7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5},
                                       {5, 7}, {5, 6}, {5, 5}, {5, 4}, {5, 3}}));
  EXPECT_EQ(pole.EmptyCount(), 81);
}

// ---------------------------------------------------------------------------
// Random draws and the free-cell search

// A number in [0, 1) that Draw(9) turns into v.
double Nine(int v) { return ScriptedRandom::For(v, 9); }

TEST(RandomTest, DrawCoversOneToN) {
  const double almostOne = std::nextafter(1.0, 0.0);
  const struct {
    double r;
    int n;
    std::int16_t drawn;
  } cases[] = {{0.0, 9, 1}, {almostOne, 9, 9}, {almostOne, 7, 7}, {0.5, 7, 4}, {Nine(6), 9, 6}};
  for (const auto& c : cases) {
    ScriptedRandom rnd({c.r});
    EXPECT_EQ(rnd.Draw(c.n), c.drawn) << c.r << " of " << c.n;
  }
}

TEST(DefFreeKohtTest, RandomTriesThenRowOrderScan) {
  // Full except four cells. (3, 4) is empty but (4, 3) is not, so a try that
  // read the row first would land elsewhere. The scan must find (9, 2) (row 2)
  // before (1, 3), which a column-first scan would find.
  Board pole;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) pole(x, y) = 1;
  for (const auto& [x, y] : std::vector<Cell>{{9, 2}, {1, 3}, {5, 7}, {3, 4}}) pole(x, y) = 0;

  const std::vector<Cell> fifty(50, Cell{1, 1});
  std::vector<Cell> hitOnFiftieth(49, Cell{1, 1});
  hitOnFiftieth.emplace_back(5, 7);

  const struct {
    const char* name;
    std::vector<Cell> tries;  // (column, row) drawn by each try, in order
    Cell found;
    int draws;
  } cases[] = {
      {"first try hits", {{3, 4}}, {3, 4}, 2},
      {"second try hits", {{4, 3}, {5, 7}}, {5, 7}, 4},
      {"fiftieth try hits", hitOnFiftieth, {5, 7}, 100},
      {"fifty misses, then the scan", fifty, {9, 2}, 100},
  };
  for (const auto& c : cases) {
    std::vector<double> seq;
    for (const auto& [x, y] : c.tries) {
      seq.push_back(Nine(x));
      seq.push_back(Nine(y));
    }
    // Spare numbers that would hit an empty cell, to show a try too many.
    for (int i = 0; i < 4; ++i) seq.push_back(Nine(i % 2 == 0 ? 3 : 4));
    ScriptedRandom rnd(std::deque<double>(seq.begin(), seq.end()));
    std::int16_t x = 0, y = 0;
    EXPECT_TRUE(DefFreeKoht(pole, rnd, x, y)) << c.name;
    EXPECT_EQ(Show({{x, y}}), Show({c.found})) << c.name;
    EXPECT_EQ(rnd.draws, c.draws) << c.name;
  }
}

TEST(DefFreeKohtTest, FullBoardHasNoFreeCell) {
  Board pole;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) pole(x, y) = static_cast<std::int16_t>(1 + (x + y) % 7);
  ScriptedRandom rnd(std::deque<double>(100, 0.3));
  std::int16_t x = 0, y = 0;
  EXPECT_FALSE(DefFreeKoht(pole, rnd, x, y));
  EXPECT_EQ(rnd.draws, 100);
}

// Three new balls on a board with `empty` free cells: how many are placed,
// where, and whether the board is full afterwards. The free cells are
// found by the row-order scan (the random tries all miss).
TEST(PlaceNewBallsTest, PlacedUntilTheBoardIsFull) {
  const struct {
    const char* name;
    std::vector<Cell> empty;
    int count;
    bool full;
  } cases[] = {
      {"plenty of room", {{9, 2}, {1, 3}, {5, 7}, {3, 4}, {6, 6}}, 3, false},
      {"exactly four free: one left", {{9, 2}, {1, 3}, {5, 7}, {3, 4}}, 3, false},
      {"exactly three free: full", {{9, 2}, {1, 3}, {5, 7}}, 3, true},
      {"two free: two placed, full", {{9, 2}, {5, 7}}, 2, true},
      {"none free", {}, 0, true},
  };
  for (const auto& c : cases) {
    Board pole;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) pole(x, y) = 1;
    for (const auto& [x, y] : c.empty) pole(x, y) = 0;
    // Every random try lands on (1, 1), which is taken.
    ScriptedRandom rnd(std::deque<double>(2000, Nine(1)));
    const NewBalls placed = PlaceNewBalls(pole, {0, 5, 6, 7}, rnd);
    EXPECT_EQ(placed.count, c.count) << c.name;
    EXPECT_EQ(placed.full, c.full) << c.name;
    EXPECT_EQ(pole.EmptyCount(), static_cast<int>(c.empty.size()) - c.count) << c.name;
    // In row order, each with its own colour.
    std::vector<Cell> inRowOrder = c.empty;
    std::sort(inRowOrder.begin(), inRowOrder.end(), [](Cell a, Cell b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    for (int i = 1; i <= placed.count; ++i) {
      EXPECT_EQ(Show({{placed.cells[i][0], placed.cells[i][1]}}), Show({inRowOrder[i - 1]})) << c.name << " ball " << i;
      EXPECT_EQ(pole(placed.cells[i][0], placed.cells[i][1]), 4 + i) << c.name << " ball " << i;
    }
  }
}

}  // namespace
}  // namespace glomb
