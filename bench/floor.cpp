// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the game's start-up is measured against: the least an SDL2
// program can do to put a frame like ours on screen. The same software
// surface, the same borderless 640 x 480 window centred, one fill and one
// present, then it sleeps in SDL_WaitEvent until it is asked to quit
// (SDL turns SIGTERM into SDL_QUIT). Whatever the game takes beyond this
// is its own doing.
//
// GLOMB_FLOOR_SLEEP_MS=N waits N ms before the present: a check that the
// start-up measurer sees a slower program as slower.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "glomb_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Glomb floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  if (!window) {
    std::fprintf(stderr, "glomb_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) {
    std::fprintf(stderr, "glomb_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x40, 0x60, 0x80));
  if (const char* ms = std::getenv("GLOMB_FLOOR_SLEEP_MS")) SDL_Delay(static_cast<Uint32>(std::atoi(ms)));
  SDL_UpdateWindowSurface(window);

  SDL_Event e;
  while (SDL_WaitEvent(&e))
    if (e.type == SDL_QUIT) break;
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
