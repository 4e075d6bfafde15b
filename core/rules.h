// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the board as plain functions over plain data: the wave search
// for a ball's route, finding and scoring runs, and finding a free cell.
// Nothing here draws, waits or reads a clock; the game window draws what
// these functions decide.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace glomb {

constexpr int kBoardCells = 9;
constexpr std::int16_t kMaxScore = 32767;

// The board `Pole`: Pole(x, y), x the column 1..9 from the left, y the row
// 1..9 from the top; 0 an empty cell, 1..7 the colour `Cvet` of a ball.
struct Board {
  std::array<std::array<std::int16_t, 10>, 10> cells{};  // [x][y], index 0 unused
  std::int16_t& operator()(int x, int y) { return cells[x][y]; }
  std::int16_t operator()(int x, int y) const { return cells[x][y]; }
  void Clear() { cells = {}; }
  int EmptyCount() const;
  bool operator==(const Board&) const = default;
};

// A cell of the board: column x and row y, 1..9.
struct Cell {
  std::int16_t x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

// True exactly when 1 <= XY <= 9.
constexpr bool InPole(std::int16_t XY) { return XY >= 1 && XY <= 9; }

// Work area of the path search: the wave number at which the search reached a
// cell (0: not reached) and the direction code 1..4 of the step from the cell
// towards the target (1: column - 1, 2: row - 1, 3: column + 1, 4: row + 1).
struct WayCell {
  std::int16_t Wave = 0;
  std::int16_t Back = 0;
};
struct PoleWayGrid {
  std::array<std::array<WayCell, 10>, 10> cells{};
  WayCell& operator()(int x, int y) { return cells[x][y]; }
  const WayCell& operator()(int x, int y) const { return cells[x][y]; }
};

// Marks the not yet reached empty neighbours of (x, y) with wave number
// Step, in the order right, down, left, up. Note the argument order: row first.
void WayStep(const Board& pole, PoleWayGrid& way, std::int16_t y, std::int16_t x, std::int16_t Step);

// Spreads the wave from the empty target (FX, FY) over empty cells, layer by
// layer, until a layer contains (SX, SY). The ball's own cell must already be
// empty in `pole`. Returns the wave number k of the ball's cell (the route has
// k - 1 steps), or 0 when the wave dies out first.
std::int16_t WaveSearch(const Board& pole, PoleWayGrid& way, std::int16_t SX, std::int16_t SY,
                        std::int16_t FX, std::int16_t FY);

// The cell one step from (x, y) along its Back code.
void StepBack(const PoleWayGrid& way, std::int16_t& x, std::int16_t& y);

// Directions of runs, read in row order by the run finder: rows 1..4 of
// (SignX, SignY); index 0 unused.
using RunSignTable = std::array<std::array<std::int16_t, 2>, 5>;
constexpr RunSignTable kRunSign = {{{0, 0}, {-1, +1}, {-1, 0}, {-1, -1}, {0, -1}}};

// The base points of a run of L balls: L + (L - 5)(L - 4) / 2.
std::int16_t Optimize(std::int16_t L);

// Cells removed by a run search, in the order they were taken off the board.
struct Removed {
  int count = 0;
  std::array<std::array<std::int16_t, 2>, 36> cells{};
  void Add(std::int16_t x, std::int16_t y) { cells[count][0] = x; cells[count][1] = y; ++count; }
};

// Measures the run of colour Cvet through (x, y) along +-(SignX, SignY). With
// five or more balls it removes the run from `pole` (starting at the -d end),
// appends the cells to `removed` and returns its length; otherwise returns 0.
// Puts Cvet into (x, y) first, so runs through a ball all count.
std::int16_t InLine(Board& pole, std::int16_t x, std::int16_t y, std::int16_t SignX, std::int16_t SignY,
                    std::int16_t Cvet, Removed& removed);

// Removes every run of colour Cvet through (x, y) in the four directions of
// `signs` and returns the points: the sum over runs of Optimize(length) to the
// power of the run's place in the order found. Stops at kMaxScore.
std::int16_t BallsOut(Board& pole, const RunSignTable& signs, std::int16_t x, std::int16_t y,
                      std::int16_t Cvet, Removed& removed);

// Adds points to a score, stopping at kMaxScore instead of wrapping.
std::int16_t AddScore(std::int16_t score, std::int16_t points);

// Uniform numbers in [0, 1). The game seeds one from the time of day; tests
// replace it with their own.
class Random {
 public:
  virtual ~Random() = default;
  virtual double Rnd() = 0;
  // A copy that hands out the same numbers from here on.
  virtual std::unique_ptr<Random> Clone() const = 0;
  // Goes back to where `saved` (a Clone of this source) stands, so that the
  // same numbers come again.
  virtual void Restore(const Random& saved) = 0;
  // A whole number 1..n: floor(r * n) + 1.
  std::int16_t Draw(int n);
};

// Finds an empty cell: up to 50 random tries (column first, then row), then
// the first empty cell in row order. False when the board is full.
bool DefFreeKoht(const Board& pole, Random& rnd, std::int16_t& x, std::int16_t& y);

// Where the three new balls went.
struct NewBalls {
  std::int16_t count = 0;                                // 0..3 balls placed
  std::array<std::array<std::int16_t, 2>, 4> cells{};    // [i] = {column, row} of ball i, 1..count
  bool full = false;                                     // no empty cell is left
};

// Puts balls of colours next[1..3] on free cells of `pole`, one after the
// other (DefFreeKoht for each), until they are placed or the board is full.
// With all three placed, one more search tells whether a cell is still free.
NewBalls PlaceNewBalls(Board& pole, const std::array<std::int16_t, 4>& next, Random& rnd);

// The new balls `placed` (colours next[1..3]) stand: each one's runs leave
// the board and score, in the order they were placed. A ball that a run of
// an earlier one took away still scores its own other runs, but does not
// come back. removed[i] gets the cells ball i's runs took. True when any
// run scored.
bool ScoreNewBalls(Board& pole, const RunSignTable& signs, const NewBalls& placed,
                   const std::array<std::int16_t, 4>& next, std::int16_t& score, std::array<Removed, 4>& removed);

// The colours of the next three balls, next[1..3], drawn in that order.
void DrawNext3(std::array<std::int16_t, 4>& next, Random& rnd);

// A copy of a random source that stays a true copy: copying clones it, and
// assigning to one that exists puts it back where the other stands (so a
// test that holds the source it handed in keeps scripting the same one).
class RandomHandle {
 public:
  RandomHandle() = default;
  explicit RandomHandle(std::unique_ptr<Random> r) : r_(std::move(r)) {}
  RandomHandle(const RandomHandle& o) : r_(o.r_ ? o.r_->Clone() : nullptr) {}
  RandomHandle& operator=(const RandomHandle& o) {
    if (this == &o) return *this;
    if (r_ && o.r_)
      r_->Restore(*o.r_);
    else
      r_ = o.r_ ? o.r_->Clone() : nullptr;
    return *this;
  }
  RandomHandle(RandomHandle&&) noexcept = default;
  RandomHandle& operator=(RandomHandle&&) noexcept = default;
  Random& operator*() const { return *r_; }
  Random* operator->() const { return r_.get(); }

 private:
  std::unique_ptr<Random> r_;
};

// The game as a value: the board, the previews, the score and the random
// numbers still to come. Undo keeps a copy, a save writes its file form,
// a load replaces it.
struct GameValue {
  Board Pole;
  std::array<std::int16_t, 4> Next3{};  // [1..3] next colours; [0] balls just placed
  std::int16_t Score = 0;
  RandomHandle Rnd;
};

}  // namespace glomb
