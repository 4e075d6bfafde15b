// SPDX-License-Identifier: GPL-3.0-or-later
// What may still be taken back: the last move with the game as it stood
// before it, and the last player deleted from the roster. Undo is there to
// put a slip right, not to try the luck again: the same move after an undo
// brings the same new balls, and any other move draws its balls from
// numbers the undone move never showed.
#pragma once

#include <cstdint>
#include <optional>

#include "core/rules.h"
#include "core/roster_rules.h"

namespace glomb {

class UndoMemory {
 public:
  // A move: the ball's cell and the cell it went to.
  struct Move {
    std::int16_t fromX = 0, fromY = 0, toX = 0, toY = 0;
    bool operator==(const Move&) const = default;
  };

  // The game `before` is to be played by `move`: after an undo, any move
  // but the one taken back draws from where that move's numbers ended.
  void DrawFor(const Move& move, GameValue& before) const;
  // `move` was played on the game `before`: it is the move to take back.
  void Remember(GameValue before, const Move& move);
  bool CanUndo() const { return before_.has_value(); }
  // `game` back as it stood before the last move; the move is remembered
  // with the random numbers as they stood after it. False when there is no
  // move to take back.
  bool TakeBack(GameValue& game);
  // No move to take back any more (a new game, a load, Menu, a game over).
  // A move just taken back has shown the numbers it drew: `game` draws
  // from beyond them, as another move right after the undo would.
  void Forget(GameValue& game);

  // The last deletion, while it may still be taken back.
  const std::optional<DeletedPlayer>& Deleted() const { return deleted_; }
  void RememberDeleted(std::optional<DeletedPlayer> gone) { deleted_ = std::move(gone); }
  // The roster changed otherwise (a player added, a game played): the
  // deletion stays.
  void ForgetDeleted() { deleted_.reset(); }

 private:
  // The move last taken back, and the random numbers as they stood after it.
  struct Undone {
    Move move;
    RandomHandle after;
  };
  std::optional<GameValue> before_;  // the game as it stood before the last move
  Move move_;                        // the move before_ would take back
  std::optional<Undone> undone_;
  std::optional<DeletedPlayer> deleted_;
};

}  // namespace glomb
