// SPDX-License-Identifier: GPL-3.0-or-later
// A turn played as a value: small boards with scripted random numbers, each
// result worked out by hand from the rules (the route's ties, the order runs
// are taken off, which number places which ball and which draws a preview).
#include "core/turn.h"

#include "window/game_random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace glomb {
namespace {

Board BoardOf(const std::array<const char*, 9>& rows) {
  Board b;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      b(x, y) = rows[y - 1][x - 1] == '.' ? 0 : static_cast<std::int16_t>(rows[y - 1][x - 1] - '0');
  return b;
}

std::string Show(const std::vector<Cell>& cells) {
  std::string s;
  for (const Cell& c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
  return s;
}
std::vector<Cell> List(const Removed& removed) {
  std::vector<Cell> out;
  for (int i = 0; i < removed.count; ++i) out.push_back({removed.cells[i][0], removed.cells[i][1]});
  return out;
}

// Random numbers that place a ball at a cell, or draw a colour.
void PushCell(std::deque<double>& s, int x, int y) {
  s.push_back(ScriptedRandom::For(x, 9));
  s.push_back(ScriptedRandom::For(y, 9));
}
double Colour(int c) { return ScriptedRandom::For(c, 7); }
// A number no rule turns into a cell or colour by chance: marks where the
// turn's draws must have stopped.
constexpr double kSentinel = 0.123;

GameValue ValueOf(const std::array<const char*, 9>& rows, std::array<std::int16_t, 4> next, std::int16_t score,
                  std::deque<double> script) {
  GameValue v;
  v.Pole = BoardOf(rows);
  v.Next3 = next;
  v.Score = score;
  v.Rnd = RandomHandle(std::make_unique<ScriptedRandom>(std::move(script)));
  return v;
}

// The number a value's random source hands out next, without using it up.
double NextNumber(const GameValue& v) { return v.Rnd->Clone()->Rnd(); }

TEST(PlayTurn, AnArrivingBallCompletingARunScoresAndBringsNothing) {
  const GameValue before = ValueOf({"3333.....", ".........", ".........", ".........", "1.......2", ".........",
                                    ".........", "....3....", "........."},
                                   {0, 3, 4, 5}, 44, {kSentinel});
  const TurnResult t = PlayTurn(before, kRunSign, {5, 8}, {5, 1});
  ASSERT_FALSE(t.refused);
  EXPECT_EQ(t.cvet, 3);
  EXPECT_EQ(Show(t.path), "(5,7)(5,6)(5,5)(5,4)(5,3)(5,2)(5,1)");
  // Taken off from the far end of the row the ball went along.
  EXPECT_EQ(Show(List(t.removed)), "(5,1)(4,1)(3,1)(2,1)(1,1)");
  EXPECT_EQ(t.points, 5);
  EXPECT_FALSE(t.newBalls);
  EXPECT_FALSE(t.gameOver);
  const Board done = BoardOf({".........", ".........", ".........", ".........", "1.......2", ".........",
                              ".........", ".........", "........."});
  EXPECT_EQ(t.arrived, done);
  EXPECT_EQ(t.after.Pole, done);
  EXPECT_EQ(t.after.Score, 49);
  EXPECT_EQ(t.after.Next3, (std::array<std::int16_t, 4>{0, 3, 4, 5}));
  // No random number was drawn.
  EXPECT_EQ(NextNumber(t.after), kSentinel);
  EXPECT_EQ(NextNumber(before), kSentinel);
}

TEST(PlayTurn, NewBallsComeStandScoreTheirRunThenThePreviewsAreDrawn) {
  // The cells of the three new balls, the search for a free cell after
  // them, then three preview colours.
  std::deque<double> script;
  PushCell(script, 3, 9);
  PushCell(script, 1, 5);
  PushCell(script, 2, 5);
  PushCell(script, 5, 5);
  for (int c : {7, 1, 3}) script.push_back(Colour(c));
  script.push_back(kSentinel);
  const GameValue before = ValueOf({"1........", ".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", "44.44...."},
                                   {0, 4, 2, 6}, 10, script);
  const TurnResult t = PlayTurn(before, kRunSign, {1, 1}, {3, 3});
  ASSERT_FALSE(t.refused);
  // Of the equally short routes, the wave's ties send the ball along the
  // top row first.
  EXPECT_EQ(Show(t.path), "(2,1)(3,1)(3,2)(3,3)");
  EXPECT_EQ(t.points, 0);
  ASSERT_TRUE(t.newBalls);
  ASSERT_EQ(t.placed.count, 3);
  EXPECT_FALSE(t.placed.full);
  EXPECT_EQ(Show({{t.placed.cells[1][0], t.placed.cells[1][1]},
                  {t.placed.cells[2][0], t.placed.cells[2][1]},
                  {t.placed.cells[3][0], t.placed.cells[3][1]}}),
            "(3,9)(1,5)(2,5)");
  EXPECT_EQ(t.colours, (std::array<std::int16_t, 4>{0, 4, 2, 6}));
  EXPECT_EQ(t.standing, BoardOf({".........", ".........", "..1......", ".........", "26.......", ".........",
                                 ".........", ".........", "44444...."}));
  // The first new ball completes the bottom row; the others complete nothing.
  EXPECT_TRUE(t.newScored);
  EXPECT_EQ(t.newPoints, 5);
  EXPECT_EQ(Show(List(t.newRemoved[1])), "(5,9)(4,9)(3,9)(2,9)(1,9)");
  EXPECT_EQ(t.newRemoved[2].count + t.newRemoved[3].count, 0);
  EXPECT_TRUE(t.drewNext);
  EXPECT_FALSE(t.gameOver);
  EXPECT_EQ(t.after.Pole, BoardOf({".........", ".........", "..1......", ".........", "26.......", ".........",
                                   ".........", ".........", "........."}));
  EXPECT_EQ(t.after.Score, 15);
  EXPECT_EQ(t.after.Next3, (std::array<std::int16_t, 4>{3, 7, 1, 3}));
  // Every scripted number was used, none more; the value before is untouched.
  EXPECT_EQ(NextNumber(t.after), kSentinel);
  EXPECT_EQ(NextNumber(before), script.front());
  EXPECT_EQ(before.Pole(1, 1), 1);
}

// The new balls take the last free cells: the game is over, unless one of
// them completes a run, which frees cells again and the game goes on.
TEST(PlayTurn, NewBallsFillingTheBoardEndTheGameUnlessTheyScore) {
  const struct {
    const char* name;
    std::array<const char*, 9> rows;
    std::array<std::int16_t, 4> next;
    std::array<const char*, 9> after;
    bool gameOver;
    std::int16_t score;
    std::array<std::int16_t, 4> nextAfter;
  } cases[] = {
      {"no run: the game is over",
       {"5672345..", "7234567.3", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723", "345672345"},
       {0, 1, 1, 1},
       {"567234513", "723456711", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723", "345672345"},
       true, 30, {3, 1, 1, 1}},
      {"the second ball completes a row: the game goes on",
       {"5672345..", "7236666.3", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723", "345672345"},
       {0, 1, 6, 1},
       {"567234513", "723.....1", "345672345", "567234567", "723456723", "345672345", "567234567", "723456723", "345672345"},
       false, 35, {3, 2, 5, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<double> script;
    PushCell(script, 8, 1);
    PushCell(script, 8, 2);
    PushCell(script, 9, 2);
    // The search for one more free cell: fifty tries that miss, then a scan
    // of a full board.
    for (int i = 0; i < 100; ++i) script.push_back(ScriptedRandom::For(1, 9));
    for (int col : {2, 5, 7}) script.push_back(Colour(col));
    const GameValue before = ValueOf(c.rows, c.next, 30, script);
    const TurnResult t = PlayTurn(before, kRunSign, {9, 2}, {9, 1});
    ASSERT_FALSE(t.refused);
    EXPECT_EQ(Show(t.path), "(9,1)");
    EXPECT_EQ(t.placed.count, 3);
    EXPECT_TRUE(t.placed.full);
    EXPECT_EQ(t.gameOver, c.gameOver);
    EXPECT_EQ(t.drewNext, !c.gameOver);
    EXPECT_EQ(t.after.Pole, BoardOf(c.after));
    EXPECT_EQ(t.after.Score, c.score);
    EXPECT_EQ(t.after.Next3, c.nextAfter);
    // A game over draws no previews: the colours are still to come.
    if (c.gameOver) {
      EXPECT_EQ(NextNumber(t.after), Colour(2));
    } else {
      EXPECT_EQ(Show(List(t.newRemoved[2])), "(8,2)(7,2)(6,2)(5,2)(4,2)");
    }
  }
}

TEST(PlayTurn, AMoveWithNoWayIsRefusedAndChangesNothing) {
  const std::array<const char*, 9> rows = {"12.......", "3........", ".........", ".........", ".........",
                                           ".........", ".........", ".........", "........."};
  const struct {
    const char* name;
    Cell from, to;
  } cases[] = {
      {"the ball is walled in", {1, 1}, {5, 5}},
      {"the cell holds a ball", {2, 1}, {1, 2}},
      {"no ball to move", {5, 5}, {6, 6}},
      {"a cell off the board", {2, 1}, {2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GameValue before = ValueOf(rows, {0, 1, 2, 3}, 7, {0.5, 0.25});
    const TurnResult t = PlayTurn(before, kRunSign, c.from, c.to);
    EXPECT_TRUE(t.refused);
    EXPECT_TRUE(t.path.empty());
    EXPECT_FALSE(t.newBalls);
    EXPECT_EQ(t.after.Pole, BoardOf(rows));
    EXPECT_EQ(t.after.Next3, (std::array<std::int16_t, 4>{0, 1, 2, 3}));
    EXPECT_EQ(t.after.Score, 7);
    EXPECT_EQ(NextNumber(t.after), 0.5);
    EXPECT_EQ(NextNumber(before), 0.5);
  }
}

// A new game's first balls: three on the empty board, then the previews.
TEST(NewBallsTurn, ThreeBallsComeOntoTheBoardAsItStands) {
  std::deque<double> script;
  PushCell(script, 9, 9);
  PushCell(script, 9, 9);  // taken by the first: one more try
  PushCell(script, 1, 1);
  PushCell(script, 4, 6);
  PushCell(script, 2, 2);
  for (int c : {5, 5, 6}) script.push_back(Colour(c));
  script.push_back(kSentinel);
  GameValue before = ValueOf({".........", ".........", ".........", ".........", ".........", ".........",
                              ".........", ".........", "........."},
                             {0, 1, 2, 3}, 0, script);
  const TurnResult t = NewBallsTurn(before, kRunSign);
  EXPECT_TRUE(t.path.empty());
  EXPECT_EQ(t.placed.count, 3);
  EXPECT_EQ(t.standing, BoardOf({"2........", ".........", ".........", ".........", ".........", "...3.....",
                                 ".........", ".........", "........1"}));
  EXPECT_EQ(t.after.Pole, t.standing);
  EXPECT_FALSE(t.newScored);
  EXPECT_EQ(t.after.Next3, (std::array<std::int16_t, 4>{3, 5, 5, 6}));
  EXPECT_EQ(NextNumber(t.after), kSentinel);
}

}  // namespace
}  // namespace glomb
