// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the game into assets/ (or the directory given as
// the first argument), and the desktop icons into the second argument when
// one is given; `--icons DIR` draws the desktop icons alone. Run by
// tools/make-assets.sh; the results are committed.
#include <string_view>

#include "tools/art/common.h"

namespace art {
void DrawBackgroundArt();  // background_art.cpp: form, board, bottom keys, door, columns, cursor, icon
void DrawSpriteArt();      // sprite_art.cpp: balls, player panel, game-over overlay, name entry, notice, key card
void DrawAppIcons(const std::string& dir);  // app_icon.cpp: every size, and the SVG
}  // namespace art

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--icons") {
    art::DrawAppIcons(argv[2]);
    return 0;
  }
  if (argc > 1) art::SetOutDir(argv[1]);
  // The icons come first: the SVG names its parts after how many Cairo
  // surfaces came before it, so this keeps it the same as with --icons.
  if (argc > 2) art::DrawAppIcons(argv[2]);
  art::DrawBackgroundArt();
  art::DrawSpriteArt();
  return 0;
}
