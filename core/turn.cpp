// SPDX-License-Identifier: GPL-3.0-or-later
// A turn played on a copy of the game value, step by step with the rules of
// core/rules.h, each step's outcome written down for whoever shows it.
#include "core/turn.h"

namespace glomb {
namespace {

bool OnBoard(Cell c) { return InPole(c.x) && InPole(c.y); }

// The new balls come onto `now`, stand, and their runs score; then the next
// previews are drawn, or the full board ends the game.
void NewBallsCome(TurnResult& t, GameValue now, const RunSignTable& signs) {
  t.newBalls = true;
  t.colours = now.Next3;
  t.placed = PlaceNewBalls(now.Pole, now.Next3, *now.Rnd);
  now.Next3[0] = t.placed.count;
  t.standing = now.Pole;
  // No cell was free for even one ball: nothing appears and nothing more
  // happens (a move always leaves its ball's old cell free, so only a
  // board filled by hand gets here).
  if (t.placed.count > 0) {
    const std::int16_t scoreBefore = now.Score;
    t.newScored = ScoreNewBalls(now.Pole, signs, t.placed, now.Next3, now.Score, t.newRemoved);
    t.newPoints = static_cast<std::int16_t>(now.Score - scoreBefore);
    if (!t.newScored && t.placed.full) {
      t.gameOver = true;
    } else {
      DrawNext3(now.Next3, *now.Rnd);
      t.drewNext = true;
    }
  }
  t.after = std::move(now);
}

}  // namespace

std::vector<Cell> WalkPath(const Board& pole, Cell from, Cell to) {
  Board lifted = pole;
  lifted(from.x, from.y) = 0;  // the wave may enter the ball's own cell
  PoleWayGrid way;
  const std::int16_t k = WaveSearch(lifted, way, from.x, from.y, to.x, to.y);
  std::vector<Cell> path;
  // From the ball towards the target, one step back along the wave each.
  Cell at = from;
  for (int step = 1; step < k; ++step) {
    StepBack(way, at.x, at.y);
    path.push_back(at);
  }
  return path;
}

TurnResult PlayTurn(const GameValue& before, const RunSignTable& signs, Cell from, Cell to) {
  TurnResult t;
  t.from = from;
  t.to = to;
  if (OnBoard(from) && OnBoard(to) && before.Pole(from.x, from.y) != 0 && before.Pole(to.x, to.y) == 0)
    t.path = WalkPath(before.Pole, from, to);
  if (t.path.empty()) {
    t.refused = true;
    t.after = before;
    return t;
  }

  GameValue now = before;
  t.cvet = now.Pole(from.x, from.y);
  now.Pole(from.x, from.y) = 0;
  now.Pole(to.x, to.y) = t.cvet;
  t.points = BallsOut(now.Pole, signs, to.x, to.y, t.cvet, t.removed);
  t.arrived = now.Pole;
  if (t.points > 0) {
    now.Score = AddScore(now.Score, t.points);
    t.after = std::move(now);
    return t;
  }
  NewBallsCome(t, std::move(now), signs);
  return t;
}

TurnResult NewBallsTurn(const GameValue& before, const RunSignTable& signs) {
  TurnResult t;
  t.arrived = before.Pole;
  NewBallsCome(t, before, signs);
  return t;
}

}  // namespace glomb
