// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite half of the asset tool: ball strips, the player panel with its
// two keys, the game-over overlay, the name-entry panel with its key, the notice, and the key card with
// the keyboard's frame.
#include "tools/art/common.h"

namespace art {
namespace sp {
void DrawBalls();
void DrawMenu();
void DrawGameOver();
void DrawNameEntry();
void DrawNotice();
void DrawKeyCard();
}  // namespace sp

void DrawSpriteArt() {
  sp::DrawBalls();
  sp::DrawMenu();
  sp::DrawGameOver();
  sp::DrawNameEntry();
  sp::DrawNotice();
  sp::DrawKeyCard();
}

}  // namespace art
