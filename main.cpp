// Glomb: opens the real window and runs the game until its exit key.
#include "game/form.h"
#include "screen/platform_sdl.h"

int main() {
  auto platform = glomb::MakeSdlPlatform();
  glomb::Display display(*platform);
  glomb::Sprites sprites;
  glomb::LoadSprites(sprites, display);
  glomb::Form f(display, sprites);
  display.Run(f);
  return 0;
}
