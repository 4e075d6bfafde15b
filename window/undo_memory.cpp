// SPDX-License-Identifier: GPL-3.0-or-later
// The last move and the last deletion, kept to be taken back.
#include "window/undo_memory.h"

#include <utility>

namespace glomb {

void UndoMemory::DrawFor(const Move& move, GameValue& before) const {
  if (undone_ && undone_->move != move) before.Rnd = undone_->after;
}

void UndoMemory::Remember(GameValue before, const Move& move) {
  undone_.reset();
  before_ = std::move(before);
  move_ = move;
}

bool UndoMemory::TakeBack(GameValue& game) {
  if (!before_) return false;
  undone_ = Undone{move_, game.Rnd};
  game = *before_;
  before_.reset();
  return true;
}

void UndoMemory::Forget(GameValue& game) {
  if (undone_) game.Rnd = std::move(undone_->after);
  before_.reset();
  undone_.reset();
}

}  // namespace glomb
