// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the board: the wave search that finds a ball's route, the run
// finder with its scoring, and the search for a free cell. Plain functions
// over the board and fixed-size work areas; no drawing, no clock, no heap.
#include "core/rules.h"

#include <algorithm>
#include <cmath>

namespace glomb {

int Board::EmptyCount() const {
  int n = 0;
  for (int x = 1; x <= kBoardCells; ++x)
    for (int y = 1; y <= kBoardCells; ++y)
      if (cells[x][y] == 0) ++n;
  return n;
}

namespace {

// Marks one neighbour of an expanded cell if the wave has not been there yet
// and no ball stands on it.
void Mark(const Board& pole, PoleWayGrid& way, int x, int y, std::int16_t Step, std::int16_t code) {
  WayCell& c = way(x, y);
  if (c.Wave == 0 && pole(x, y) == 0) {
    c.Wave = Step;
    c.Back = code;
  }
}

}  // namespace

void WayStep(const Board& pole, PoleWayGrid& way, std::int16_t y, std::int16_t x, std::int16_t Step) {
  // The order decides ties between equally short routes, so it is fixed:
  // right, down, left, up.
  if (x < kBoardCells) Mark(pole, way, x + 1, y, Step, 1);
  if (y < kBoardCells) Mark(pole, way, x, y + 1, Step, 2);
  if (x > 1) Mark(pole, way, x - 1, y, Step, 3);
  if (y > 1) Mark(pole, way, x, y - 1, Step, 4);
}

std::int16_t WaveSearch(const Board& pole, PoleWayGrid& way, std::int16_t SX, std::int16_t SY,
                        std::int16_t FX, std::int16_t FY) {
  way = PoleWayGrid{};
  way(FX, FY).Wave = 1;
  // Each sweep expands exactly the cells of layer k; what it marks carries
  // k + 1 and waits for the next sweep, so the first layer holding the ball
  // gives a shortest route. The sweep that finds the ball still finishes, so
  // the work area always holds whole layers.
  for (std::int16_t k = 1;; ++k) {
    bool found = false;
    bool changed = false;
    for (std::int16_t y = 1; y <= kBoardCells; ++y) {
      for (std::int16_t x = 1; x <= kBoardCells; ++x) {
        if (way(x, y).Wave != k) continue;
        if (x == SX && y == SY) found = true;
        WayStep(pole, way, y, x, static_cast<std::int16_t>(k + 1));
        changed = true;
      }
    }
    if (!changed) return 0;
    if (found) return k;
  }
}

void StepBack(const PoleWayGrid& way, std::int16_t& x, std::int16_t& y) {
  switch (way(x, y).Back) {
    case 1: --x; break;
    case 2: --y; break;
    case 3: ++x; break;
    case 4: ++y; break;
    default: break;  // the target itself, or a cell the wave never reached
  }
}

std::int16_t Optimize(std::int16_t L) {
  std::int16_t result = L;
  for (std::int16_t i = 6; i <= L; ++i) result = static_cast<std::int16_t>(result + (i - 5));
  return result;
}

std::int16_t InLine(Board& pole, std::int16_t x, std::int16_t y, std::int16_t SignX, std::int16_t SignY,
                    std::int16_t Cvet, Removed& removed) {
  // An earlier direction may have taken this ball off already; putting it
  // back lets every run through it count.
  pole(x, y) = Cvet;

  auto holds = [&](int cx, int cy) {
    return InPole(static_cast<std::int16_t>(cx)) && InPole(static_cast<std::int16_t>(cy)) &&
           pole(cx, cy) == Cvet;
  };

  std::int16_t n = 1;
  int cx = x, cy = y;
  while (holds(cx + SignX, cy + SignY)) {
    cx += SignX;
    cy += SignY;
    ++n;
  }
  cx = x;
  cy = y;
  while (holds(cx - SignX, cy - SignY)) {
    cx -= SignX;
    cy -= SignY;
    ++n;
  }
  if (n < 5) return 0;

  // (cx, cy) is the far ball on the -d side; take the run off from there.
  while (holds(cx, cy)) {
    pole(cx, cy) = 0;
    removed.Add(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy));
    cx += SignX;
    cy += SignY;
  }
  return n;
}

std::int16_t BallsOut(Board& pole, const RunSignTable& signs, std::int16_t x, std::int16_t y,
                      std::int16_t Cvet, Removed& removed) {
  // Each further run through the same ball raises its base points to one
  // more power. Four long runs overshoot a 16-bit score, so the sum is kept
  // in double and stops at the largest score instead of wrapping.
  double total = 0;
  int r = 0;
  for (int k = 1; k <= 4; ++k) {
    const std::int16_t n = InLine(pole, x, y, signs[k][0], signs[k][1], Cvet, removed);
    if (n > 0) {
      ++r;
      total = std::pow(static_cast<double>(Optimize(n)), r) + total;
    }
  }
  // The last direction put the colour back even if it removed nothing.
  if (total > 0) pole(x, y) = 0;
  return static_cast<std::int16_t>(std::min(total, static_cast<double>(kMaxScore)));
}

std::int16_t AddScore(std::int16_t score, std::int16_t points) {
  const int sum = static_cast<int>(score) + static_cast<int>(points);
  return static_cast<std::int16_t>(std::clamp(sum, -32768, static_cast<int>(kMaxScore)));
}

std::int16_t Random::Draw(int n) {
  // A generator may round up to exactly 1.0 now and then; that is n as well.
  return static_cast<std::int16_t>(std::min(static_cast<int>(std::floor(Rnd() * n)) + 1, n));
}

NewBalls PlaceNewBalls(Board& pole, const std::array<std::int16_t, 4>& next, Random& rnd) {
  NewBalls placed;
  for (int i = 1; i <= 3; ++i) {
    std::int16_t x = 0, y = 0;
    if (!DefFreeKoht(pole, rnd, x, y)) {
      placed.full = true;
      return placed;
    }
    placed.count = static_cast<std::int16_t>(i);
    pole(x, y) = next[i];
    placed.cells[i] = {x, y};
  }
  // The search draws from the random source whether or not it is needed, so
  // the next balls come from the same place in the sequence either way.
  std::int16_t x = 0, y = 0;
  placed.full = !DefFreeKoht(pole, rnd, x, y);
  return placed;
}

bool DefFreeKoht(const Board& pole, Random& rnd, std::int16_t& x, std::int16_t& y) {
  // Random tries keep new balls scattered; the scan afterwards guarantees an
  // answer on a crowded board, where random tries mostly miss.
  for (int i = 0; i < 50; ++i) {
    x = rnd.Draw(kBoardCells);
    y = rnd.Draw(kBoardCells);
    if (pole(x, y) == 0) return true;
  }
  for (std::int16_t row = 1; row <= kBoardCells; ++row) {
    for (std::int16_t col = 1; col <= kBoardCells; ++col) {
      if (pole(col, row) == 0) {
        x = col;
        y = row;
        return true;
      }
    }
  }
  x = 0;
  y = 0;
  return false;
}

bool ScoreNewBalls(Board& pole, const RunSignTable& signs, const NewBalls& placed,
                   const std::array<std::int16_t, 4>& next, std::int16_t& score, std::array<Removed, 4>& removed) {
  bool scored = false;
  for (int i = 1; i <= placed.count; ++i) {
    const std::int16_t x = placed.cells[i][0], y = placed.cells[i][1];
    const bool alreadyRemoved = pole(x, y) == 0;
    const std::int16_t n = BallsOut(pole, signs, x, y, next[i], removed[i]);
    if (alreadyRemoved) pole(x, y) = 0;
    if (n > 0) {
      score = AddScore(score, n);
      scored = true;
    }
  }
  return scored;
}

void DrawNext3(std::array<std::int16_t, 4>& next, Random& rnd) {
  for (int i = 1; i <= 3; ++i) next[i] = rnd.Draw(7);
}

}  // namespace glomb
