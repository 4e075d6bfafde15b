// Draws every picture of the game into assets/ (or the directory given as
// the first argument). Run by tools/make-assets.sh; the results are committed.
#include "tools/art/common.h"

namespace art {
void DrawBackgroundArt();  // background_art.cpp: form, board, bottom keys, door, columns, cursor, icon
void DrawSpriteArt();      // sprite_art.cpp: balls, player panel, game-over overlay, name entry
}  // namespace art

int main(int argc, char** argv) {
  if (argc > 1) art::SetOutDir(argv[1]);
  art::DrawBackgroundArt();
  art::DrawSpriteArt();
  return 0;
}
