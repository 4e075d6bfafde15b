// Glomb: opens the real window and runs the game until its exit key.
#include <cstdio>
#include <exception>

#include "game/form.h"
#include "players/files.h"
#include "screen/platform_sdl.h"

int main() {
  try {
    auto platform = glomb::MakeSdlPlatform();
    glomb::Display display(*platform);
    glomb::Sprites sprites;
    glomb::LoadSprites(sprites, display);
    glomb::Form f(display, sprites, glomb::ExecutableDirectory());
    display.Run(f);
  } catch (const std::exception& e) {
    // Every start-up failure ends here: no window (no display, say), a
    // picture missing from the executable, a directory that cannot be found.
    std::fprintf(stderr, "glomb: %s\n", e.what());
    return 1;
  }
  return 0;
}
