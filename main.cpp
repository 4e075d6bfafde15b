// SPDX-License-Identifier: GPL-3.0-or-later
// Glomb: reads the command line, then opens the real window and runs the
// game until its exit key.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <variant>

#include "game/command_line.h"
#include "game/form.h"
#include "players/files.h"
#include "screen/font_cache.h"
#include "screen/platform_sdl.h"
#include "screen/text.h"

namespace {

// The desktop entry's name without ".desktop". Docks match a window to its
// entry (and so to its icon) by the X11 class or the Wayland app id, which
// this SDL reads from these two variables when its video starts; SDL has no
// hint for them.
constexpr const char* kAppId = "io.github.glomb.Glomb";

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && v[0] != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = glomb::ParseCommandLine(argc, argv);
  if (const auto* done = std::get_if<glomb::Exit>(&parsed)) {
    std::fputs(done->text.c_str(), done->toStderr ? stderr : stdout);
    return done->code;
  }
  // --scale K draws the window K times its size; without it, the desktop's scale.
  const glomb::Options options = std::get<glomb::Options>(parsed);

  // Without a display SDL falls back to drawing off screen, and the game
  // would run unseen for ever. A driver chosen by hand is left to SDL.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
    std::fputs("glomb: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n", stderr);
    return 1;
  }

  ::setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 1);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 1);

  try {
    // The font is looked for on a thread of its own while the window opens.
    // Not earlier: beside SDL's own start-up the two slow each other down
    // more than they gain (measured by bench/run.sh).
    auto platform = glomb::MakeSdlPlatform(options.scale);
    // Fontconfig's answer is kept for the next start, which then need not
    // start fontconfig at all.
    auto text = std::make_unique<glomb::TextRenderer>(
        glomb::Display::kFontFamily, glomb::FontCacheFile(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")));
    glomb::Display display(*platform, std::move(text));
    glomb::Sprites sprites;
    glomb::LoadSprites(sprites, display);
    glomb::Form f(display, sprites,
                  glomb::ChooseDataDirectory(glomb::ExecutableDirectory(), std::getenv("XDG_DATA_HOME"),
                                             std::getenv("HOME")));
    display.Run(f);
  } catch (const std::exception& e) {
    // Every start-up failure ends here: no window (the display refused us,
    // say), a picture missing from the executable, a directory that cannot
    // be found.
    std::fprintf(stderr, "glomb: %s\n", e.what());
    return 1;
  }
  return 0;
}
