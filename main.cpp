// SPDX-License-Identifier: GPL-3.0-or-later
// Glomb: reads the command line, opens the real window, finds the players'
// files (and makes sure no other copy of the game has them), and runs the
// game until its exit key.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/command_line.h"
#include "core/language.h"
#include "files/catalogues.h"
#include "window/form.h"
#include "files/files.h"
#include "files/old_files.h"
#include "core/roster_format.h"
#include "files/settings_file.h"
#include "display/embedded_face.h"
#include "display/font_cache.h"
#include "platform/platform_sdl.h"
#include "display/text.h"

namespace {

// The desktop entry's name without ".desktop". Docks match a window to its
// entry (and so to its icon) by the X11 class or the Wayland app id, which
// this SDL reads from these two variables when its video starts; SDL has no
// hint for them.
constexpr const char* kAppId = "io.github.glomb.Glomb";

}  // namespace

int main(int argc, char** argv) {
  // What the game prints is a courtesy: a log reader that has gone (a
  // launcher's pipe, a dropped ssh link) must not end the game, least of
  // all on its way out with a game to save. Writes to a closed pipe fail
  // quietly instead.
  ::signal(SIGPIPE, SIG_IGN);
  // The player's language, before the first word is printed.
  {
    std::filesystem::path exeDir;
    try {
      exeDir = glomb::ExecutableDirectory();
    } catch (const std::exception&) {
      // Without its own folder the game still plays, in English.
    }
    if (!exeDir.empty())
      glomb::UseThePlayersLanguage(glomb::CatalogueDirectory(exeDir, glomb::InstalledCatalogues()));
  }
  const auto parsed = glomb::ParseCommandLine(argc, argv);
  if (const auto* done = std::get_if<glomb::Exit>(&parsed)) {
    std::fputs(done->text.c_str(), done->toStderr ? stderr : stdout);
    return done->code;
  }
  // --scale K draws the window K times its size; without it, the desktop's scale.
  const glomb::Options options = std::get<glomb::Options>(parsed);

  // A build that reads its face from the font package cannot draw a word
  // without it: better one line saying what to install than a window
  // without text.
  if (const std::string missing = glomb::FaceFilesProblem(glomb::PackagedFaceFiles(), glomb::kFacePackage);
      !missing.empty()) {
    std::fprintf(stderr, "glomb: %s\n", missing.c_str());
    return 1;
  }

  ::setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 1);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 1);

  try {
    // The display first: without one nothing is written at all.
    auto platform = glomb::MakeSdlPlatform(options.scale);

    // One game per data directory: a second start brings the first one's
    // window to the front and leaves without touching a file.
    const std::optional<std::filesystem::path> home =
        glomb::DataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::string noSaving;
    std::optional<glomb::HomeLock> lock;
    if (!home) {
      noSaving = glomb::Tr("There is no home directory to keep the players' files in: nothing will be saved.");
    } else if (!glomb::MakePrivateDirectories(*home)) {
      noSaving = glomb::Fill(glomb::Tr("Nothing will be saved: the folder for the players' files cannot be made: %s."),
                             {home->string()});
    } else {
      lock.emplace(*home);
      if (lock->state() == glomb::HomeLock::State::HeldElsewhere) {
        // On X the game's window is found and brought up from here;
        // elsewhere the game is asked to come forward itself. Only a holder
        // known to be the game: any other program that holds the lock (a
        // script, a backup) is neither raised nor signalled, and the player
        // is told instead.
        const long game = glomb::HomeLock::Game(*home);
        if (!(game > 0 && (glomb::BringWindowOfProcessToFront(game) || glomb::AskToComeForward(game))) &&
            !glomb::ShowMessageBox(glomb::Tr("Glomb is already running.")))
          std::fprintf(stderr, "glomb: %s\n", glomb::Tr("Glomb is already running"));
        return 0;
      }
      if (lock->state() == glomb::HomeLock::State::Unavailable)
        noSaving = glomb::Fill(glomb::Tr("Nothing will be saved: the players' files cannot be locked in %s."), {home->string()});
    }
    // This copy is the game from here on. It listens for a second start
    // before its note lets one find it.
    glomb::ListenForComeForward();
    if (lock && lock->state() == glomb::HomeLock::State::Held) lock->Note();

    const std::filesystem::path settingsFile =
        glomb::SettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const std::filesystem::path fontCache = glomb::FontCacheFile(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    std::string moved;
    if (noSaving.empty()) {
      // What a save cut short left behind, in every directory the game
      // writes, now that no other copy can be saving.
      glomb::RemoveLeftTemporaries(*home);
      for (const std::filesystem::path& file : {settingsFile, fontCache})
        if (!file.empty()) glomb::RemoveLeftTemporaries(file.parent_path());
      moved = glomb::CopyOldFiles(glomb::ExecutableDirectory(), *home);
    }

    // Text is drawn with the built-in face from the first frame; whether
    // the system has the game's own face is asked after it, and the answer
    // kept for the next start, which then draws with it from the first frame.
    auto text = std::make_unique<glomb::TextRenderer>(glomb::Display::kFontFamily, fontCache);
    glomb::Display display(*platform, std::move(text));
    glomb::Sprites sprites;
    glomb::LoadSprites(sprites, display);
    glomb::Form f(display, sprites, home.value_or(std::filesystem::path()));
    if (!noSaving.empty()) f.PlayWithoutSaving(noSaving);
    if (!moved.empty()) f.NoticeAtStart(moved);
    // Before the window opens: a sound switched off never opens the audio device.
    f.UseSettingsFile(settingsFile);
    // A logout or a crash of the X server still saves the game.
    glomb::WhenDisplayLost([&f] { return f.SaveEverything() ? 0 : 1; });
    display.Run(f);
  } catch (const glomb::NoDisplay& e) {
    std::fprintf(stderr, "glomb: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    // Every other start-up failure ends here: a picture missing from the
    // executable, a directory that cannot be found.
    std::fprintf(stderr, "glomb: %s\n", e.what());
    return 1;
  }
  return 0;
}
