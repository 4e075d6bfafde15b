// SPDX-License-Identifier: GPL-3.0-or-later
// The sound switch: the settings file's lines, the file kept only where it
// is the game's own, M and the speaker mark turning every sound off and on,
// the choice remembered by the next start, and the mark as the player sees
// it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/settings_format.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "layout/window_areas.h"
#include "window/game_controls.h"
#include "tests/unit/child_process.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

namespace fs = std::filesystem;

// --- The file's lines -----------------------------------------------------------

struct TextCase {
  const char* what;
  std::string text;
  std::optional<bool> soundOn;  // nothing: not a settings file
};

TEST(SettingsFormat, ReadsItsLinesAndNothingElse) {
  const TextCase cases[] = {
      {"an empty file", "", true},
      {"sound off", "sound=off\n", false},
      {"sound on", "sound=on\n", true},
      {"comments, blank lines, no last newline", "# mine\n\n#sound=on\nsound=off", false},
      {"lines ended by CR LF", "# x\r\nsound=off\r\n", false},
      {"only a comment", "# nothing set\n", true},
      {"blanks around the =", "sound = off\n", std::nullopt},
      {"a capital value", "sound=OFF\n", std::nullopt},
      {"another value", "sound=maybe\n", std::nullopt},
      {"the key twice", "sound=off\nsound=on\n", std::nullopt},
      {"the key twice, the same", "sound=off\nsound=off\n", std::nullopt},
      {"another key", "volume=3\n", std::nullopt},
      {"text of another program", "[General]\nsound=off\n", std::nullopt},
      {"a NUL byte", std::string("sound=off\n\0", 11), std::nullopt},
      {"a comment after the value", "sound=off # quiet\n", std::nullopt},
      {"too long", std::string(kMaxSettingsBytes, '#') + "\nsound=off\n", std::nullopt},
  };
  for (const TextCase& c : cases) {
    const std::optional<Settings> got = ParseSettings(c.text);
    ASSERT_EQ(got.has_value(), c.soundOn.has_value()) << c.what;
    if (got) {
      EXPECT_EQ(got->soundOn, *c.soundOn) << c.what;
    }
  }
}

TEST(SettingsFormat, WhatTheGameWritesReadsBack) {
  for (bool on : {true, false}) {
    const std::string bytes = FormatSettings(Settings{on});
    EXPECT_EQ(ParseSettings(bytes), Settings{on}) << bytes;
    // A person reading the file sees the switch on a line of its own.
    EXPECT_NE(bytes.find(on ? "\nsound=on\n" : "\nsound=off\n"), std::string::npos) << bytes;
  }
}

TEST(SettingsFile, LivesInTheConfigurationHome) {
  struct Case {
    const char *xdg, *home;
    const char* want;
  } const cases[] = {
      {"/x/conf", "/h", "/x/conf/glomb/settings"},
      {"/x/conf/", "/h", "/x/conf/glomb/settings"},
      {"relative", "/h", "/h/.config/glomb/settings"},
      {"", "/h", "/h/.config/glomb/settings"},
      {nullptr, "/h", "/h/.config/glomb/settings"},
      {nullptr, "h", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SettingsFile(c.xdg, c.home), fs::path(c.want)) << (c.xdg ? c.xdg : "(unset)");
}

// --- The file on disk ------------------------------------------------------------

// How an entry stands, to see that nothing touched it: its kind, inode,
// size and time, and a link's target.
std::string Fingerprint(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return "missing";
  std::string out = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) +
                    " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  std::error_code ec;
  if (S_ISLNK(st.st_mode)) out += " -> " + fs::read_symlink(p, ec).string();
  return out;
}

struct Hostile {
  const char* what;
  std::function<void(const DataDir& dir, const fs::path& file)> make;
};

const Hostile kHostile[] = {
    {"a link to a settings file",
     [](const DataDir& dir, const fs::path& file) {
       dir.Write("elsewhere", "sound=off\n");
       fs::create_symlink(dir / "elsewhere", file);
     }},
    {"a link to nowhere", [](const DataDir& dir, const fs::path& file) { fs::create_symlink(dir / "nowhere", file); }},
    {"a pipe", [](const DataDir&, const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
    {"a directory", [](const DataDir&, const fs::path& file) { fs::create_directory(file); }},
    {"a huge file",
     [](const DataDir&, const fs::path& file) {
       std::ofstream(file) << "sound=off\n" << std::string(1 << 20, '#') << "\n";
     }},
    {"someone else's text", [](const DataDir&, const fs::path& file) { std::ofstream(file) << "volume=11\n"; }},
};

TEST(SettingsFile, WhatIsNotTheGamesIsReadAsSoundOnAndNeverWritten) {
  for (const Hostile& h : kHostile) {
    DataDir dir;
    const fs::path file = dir / "settings";
    h.make(dir, file);
    const std::string before = Fingerprint(file), elsewhere = dir.Read("elsewhere");
    const SettingsOnDisk read = ReadSettingsFile(file);
    EXPECT_EQ(read.kind, SettingsOnDisk::Kind::Foreign) << h.what;
    EXPECT_TRUE(read.settings.soundOn) << h.what;
    std::string failure;
    EXPECT_FALSE(WriteSettingsFile(file, Settings{false}, failure)) << h.what;
    EXPECT_NE(failure.find("not the game's stands there, and is left as it is: " + file.string()), std::string::npos)
        << h.what << ": " << failure;
    EXPECT_EQ(Fingerprint(file), before) << h.what;
    EXPECT_EQ(dir.Read("elsewhere"), elsewhere) << h.what;
    // Nothing was left beside it.
    for (const auto& e : fs::directory_iterator(dir.path))
      EXPECT_TRUE(e.path() == file || e.path().filename() == "elsewhere" || e.path().filename() == "nowhere")
          << h.what << ": " << e.path();
  }
}

TEST(SettingsFile, AMissingFileAndItsDirectoriesAreMadeAndTheGamesOwnIsReplaced) {
  DataDir dir;
  const fs::path file = dir / "config/glomb/settings";
  EXPECT_EQ(ReadSettingsFile(file).kind, SettingsOnDisk::Kind::Missing);
  std::string failure;
  ASSERT_TRUE(WriteSettingsFile(file, Settings{false}, failure)) << failure;
  EXPECT_EQ(fs::status(dir / "config/glomb").permissions() & fs::perms::all, fs::perms::owner_all);
  SettingsOnDisk read = ReadSettingsFile(file);
  EXPECT_EQ(read.kind, SettingsOnDisk::Kind::Ours);
  EXPECT_FALSE(read.settings.soundOn);
  // A file the player edited by hand, in the file's own lines, is still the game's.
  std::ofstream(file) << "# keep it quiet\nsound=off\n";
  ASSERT_TRUE(WriteSettingsFile(file, Settings{true}, failure)) << failure;
  read = ReadSettingsFile(file);
  EXPECT_EQ(read.kind, SettingsOnDisk::Kind::Ours);
  EXPECT_TRUE(read.settings.soundOn);
}

// A directory the player may not write in (checked as nobody: root writes
// anywhere): the write fails, says why, and leaves the old file.
TEST(SettingsFile, AnUnwritableDirectoryFailsAndKeepsTheOldFile) {
  DataDir dir;
  fs::permissions(dir.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  fs::create_directories(dir / "glomb");
  fs::permissions(dir / "glomb", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const fs::path file = dir / "glomb/settings";
  std::ofstream(file) << "sound=off\n";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const ChildRun run = RunInChild(
      [&] {
        const SettingsOnDisk read = ReadSettingsFile(file);
        if (read.kind != SettingsOnDisk::Kind::Ours || read.settings.soundOn) return 1;
        std::string failure;
        if (WriteSettingsFile(file, Settings{true}, failure)) return 2;
        std::printf("%s\n", failure.c_str());
        return 0;
      },
      true);
  ASSERT_NE(run.status, kCannotDropRoot);
  EXPECT_EQ(run.status, 0) << run.printed;
  EXPECT_NE(run.printed.find("permission denied writing " + file.string()), std::string::npos)
      << run.printed;
  EXPECT_EQ(dir.Read("glomb/settings"), "sound=off\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "glomb"), fs::directory_iterator()), 1);
}

// --- The switch in the game ------------------------------------------------------

// A game whose settings live in `config` (which outlives it, as the
// player's home outlives one start), on the first player's board with one
// ball at (5, 5).
struct SoundGame {
  Game g;
  fs::path file;
  explicit SoundGame(const DataDir& config) : file(config / "glomb/settings") {
    g.f.UseSettingsFile(file);
    g.Start();
    g.PickPlayer(1);
    g.SetBoard({".........", ".........", ".........", ".........", "....1....",
                ".........", ".........", ".........", "........."});
    g.Advance(1);
  }
  // Beeps heard while the ball at (5, 5) stays selected for `ms`.
  int BeepsWhileSelected(double ms) {
    if (g.f.ui.SelX == 0) g.ClickCell(5, 5);
    g.Advance(1);
    EXPECT_EQ(g.f.ui.SelX, 5);
    const int before = g.p.beeps;
    g.Advance(ms);
    return g.p.beeps - before;
  }
  void PressM(std::int16_t shift = 0) {
    g.p.Key('M', shift);
    g.Advance(1);
  }
};

// The speaker mark as the player sees it, and as it must look: frame 0 of
// its sheet with the sound on, frame 1 with it off.
Image ShownMark(const Game& g) {
  return Crop(g.p.frame, kSoundMark.x, kSoundMark.y, kSoundMark.w, kSoundMark.h);
}
Image MarkLooking(const Game& g, bool on) {
  return Crop(g.sp.pbSound, 0, on ? 0 : kSoundMark.h, kSoundMark.w, kSoundMark.h);
}

std::optional<bool> SoundInFile(const fs::path& file) {
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) return std::nullopt;
  const std::optional<Settings> s = ParseSettings(*text);
  if (!s) return std::nullopt;
  return s->soundOn;
}

TEST(SoundSwitch, TheTwoLooksOfTheMarkDifferAndStandOutOfTheMarble) {
  Game g;
  const Image on = MarkLooking(g, true), off = MarkLooking(g, false);
  const Image marble = Crop(g.sp.pbForm, kSoundMark.x, kSoundMark.y, kSoundMark.w, kSoundMark.h);
  EXPECT_FALSE(on == off);
  EXPECT_FALSE(on == marble);
  EXPECT_FALSE(off == marble);
}

TEST(SoundSwitch, MSilencesThePulseAndTheNextStartStaysSilent) {
  DataDir config;
  {
    SoundGame s(config);
    EXPECT_EQ(ShownMark(s.g), MarkLooking(s.g, true));
    EXPECT_EQ(s.BeepsWhileSelected(900), 3);
    // Nothing is written while nothing was chosen.
    EXPECT_EQ(Fingerprint(s.file), "missing");

    s.PressM();
    EXPECT_FALSE(s.g.d.SoundOn());
    EXPECT_FALSE(s.g.p.soundOn) << "the platform keeps its audio device";
    EXPECT_EQ(s.BeepsWhileSelected(900), 0);
    EXPECT_EQ(s.g.f.ui.SelX, 5) << "the ball stays selected and pulsing";
    EXPECT_EQ(ShownMark(s.g), MarkLooking(s.g, false));
    EXPECT_EQ(SoundInFile(s.file), false);
    EXPECT_FALSE(s.g.f.NoticeShown());
  }
  {
    SoundGame s(config);
    EXPECT_FALSE(s.g.p.soundOn);
    EXPECT_EQ(ShownMark(s.g), MarkLooking(s.g, false));
    EXPECT_EQ(s.BeepsWhileSelected(900), 0);
    s.PressM();
    EXPECT_TRUE(s.g.p.soundOn);
    EXPECT_EQ(ShownMark(s.g), MarkLooking(s.g, true));
    EXPECT_EQ(s.BeepsWhileSelected(900), 3);
    EXPECT_EQ(SoundInFile(s.file), true);
  }
}

// The refused move's low tone is a sound like the pulse's: the switch
// silences it too.
TEST(SoundSwitch, TheRefusedMovesToneIsSilencedToo) {
  DataDir config;
  SoundGame s(config);
  // The corner ball walled in: a click on any free cell is refused.
  s.g.SetBoard({"34.......", "5........", ".........", ".........", ".........",
                ".........", ".........", ".........", "........."});
  s.g.Advance(1);
  const auto refusedTones = [&] {
    const int before = s.g.p.lowBeeps;
    s.g.ClickCell(1, 1);
    s.g.Advance(1);
    s.g.ClickCell(6, 7);
    s.g.Advance(300);
    EXPECT_EQ(s.g.f.ui.SelX, 0) << "the move was not refused";
    return s.g.p.lowBeeps - before;
  };
  EXPECT_EQ(refusedTones(), 1);
  s.PressM();
  EXPECT_EQ(refusedTones(), 0);
  s.PressM();
  EXPECT_EQ(refusedTones(), 1);
}

// The platform hears the switch before the window opens, so a sound that is
// off never opens the audio device.
TEST(SoundSwitch, TheSettingReachesThePlatformBeforeTheWindowOpens) {
  DataDir config;
  config.Write("settings", "sound=off\n");
  Game g;
  g.f.UseSettingsFile(config / "settings");
  EXPECT_FALSE(g.p.shown);
  EXPECT_FALSE(g.p.soundOn);
}

TEST(SoundSwitch, TheMarkTogglesAsMDoesAndLeavesTheGameAlone) {
  DataDir config;
  SoundGame s(config);
  s.g.ClickCell(5, 5);
  s.g.Advance(1);
  const Board board = s.g.f.game.Pole;
  const int cx = kSoundMark.x + kSoundMark.w / 2, cy = kSoundMark.y + kSoundMark.h / 2;
  for (std::int16_t button : {kLeftButton, kRightButton}) {
    s.g.p.Click(cx, cy, button);
    s.g.Advance(1);
    EXPECT_FALSE(s.g.d.SoundOn());
    EXPECT_EQ(ShownMark(s.g), MarkLooking(s.g, false));
    s.g.p.Click(kSoundMark.x, kSoundMark.y + kSoundMark.h - 1, button);
    s.g.Advance(1);
    EXPECT_TRUE(s.g.d.SoundOn());
    EXPECT_EQ(ShownMark(s.g), MarkLooking(s.g, true));
  }
  EXPECT_EQ(s.g.f.ui.SelX, 5);
  EXPECT_EQ(s.g.f.game.Pole, board);
  // Just outside the mark is marble: a click there changes nothing.
  for (auto [x, y] : {std::pair{kSoundMark.x - 1, cy}, std::pair{kSoundMark.x + kSoundMark.w, cy},
                      std::pair{cx, kSoundMark.y - 1}, std::pair{cx, kSoundMark.y + kSoundMark.h}}) {
    s.g.p.Click(x, y);
    s.g.Advance(1);
    EXPECT_TRUE(s.g.d.SoundOn()) << x << "," << y;
  }
}

// M is a letter in the name entry; with Ctrl or Alt it is not the switch.
TEST(SoundSwitch, MTypesInTheNameEntryAndWithCtrlOrAltDoesNothing) {
  DataDir config;
  Game g;
  g.f.UseSettingsFile(config / "glomb/settings");
  g.Start();
  for (std::int16_t shift : {kCtrlMask, kAltMask}) {
    g.p.Key('M', shift);
    g.Advance(1);
    EXPECT_TRUE(g.d.SoundOn());
  }
  g.p.Click(180, 235);  // the New key
  g.Advance(1);
  ASSERT_EQ(g.f.Showing(), Form::Screen::NameEntry);
  g.p.Key('M');
  g.p.Key('M');
  g.Advance(1);
  EXPECT_EQ(g.f.nameEntry.NewName(), "Mm");
  EXPECT_TRUE(g.d.SoundOn());
  EXPECT_EQ(ShownMark(g), MarkLooking(g, true));
  g.p.Key(27);  // Escape
  g.p.Key('M', kShiftMask);
  g.Advance(1);
  EXPECT_FALSE(g.d.SoundOn());
  EXPECT_EQ(SoundInFile(config / "glomb/settings"), false);
}

TEST(SoundSwitch, ADamagedOrForeignFileMeansSoundOnAndIsNeverWritten) {
  for (const Hostile& h : kHostile) {
    DataDir config;
    fs::create_directory(config / "glomb");
    const fs::path file = config / "glomb/settings";
    h.make(config, file);
    const std::string before = Fingerprint(file);
    SoundGame s(config);
    EXPECT_TRUE(s.g.d.SoundOn()) << h.what;
    EXPECT_EQ(ShownMark(s.g), MarkLooking(s.g, true)) << h.what;
    EXPECT_EQ(s.BeepsWhileSelected(600), 2) << h.what;
    s.PressM();
    // The switch works for this run, and the player hears why it is not kept.
    EXPECT_FALSE(s.g.d.SoundOn()) << h.what;
    EXPECT_EQ(s.BeepsWhileSelected(600), 0) << h.what;
    EXPECT_TRUE(s.g.f.NoticeShown()) << h.what;
    s.g.p.Key(32);  // closes the notice
    s.g.Advance(1);
    s.PressM();
    EXPECT_TRUE(s.g.d.SoundOn()) << h.what;
    EXPECT_FALSE(s.g.f.NoticeShown()) << h.what << ": told only once";
    EXPECT_EQ(Fingerprint(file), before) << h.what;
  }
}

// Written only when the choice differs from what the file holds: a file
// the player wrote by hand stays byte for byte until the switch is used.
TEST(SoundSwitch, TheFileIsWrittenOnlyWhenTheChoiceChanges) {
  DataDir config;
  fs::create_directory(config / "glomb");
  config.Write("glomb/settings", "# by hand\nsound=on\n");
  const std::string before = Fingerprint(config / "glomb/settings");
  {
    SoundGame s(config);
    s.BeepsWhileSelected(600);
    s.g.p.Quit();
    s.g.Advance(1);
    EXPECT_TRUE(s.g.d.Ended());
  }
  EXPECT_EQ(Fingerprint(config / "glomb/settings"), before);
  EXPECT_EQ(config.Read("glomb/settings"), "# by hand\nsound=on\n");
  SoundGame s(config);
  s.PressM();
  s.PressM();
  EXPECT_EQ(SoundInFile(config / "glomb/settings"), true);
  EXPECT_NE(config.Read("glomb/settings"), "# by hand\nsound=on\n");
}

// --- The mark on the window ------------------------------------------------------

// The mark takes its own rectangle from the marble's drag handle and
// nothing else; it stands clear of every other part of the game.
TEST(SoundSwitch, TheMarkStandsAloneOnTheMarble) {
  const Rect m = kSoundMark;
  for (int y = m.y - 3; y < m.y + m.h + 3; ++y)
    for (int x = m.x - 3; x < m.x + m.w + 3; ++x) {
      const bool inside = x >= m.x && y >= m.y && x < m.x + m.w && y < m.y + m.h;
      EXPECT_EQ(AreaAt(x, y, InitialHotspots()), inside ? WindowArea::Normal : WindowArea::Draggable) << x << "," << y;
    }
  const std::pair<const char*, Rect> others[] = {
      {"the player's slot", {10, 30, 143, 100}},
      {"the leader's slot", {486, 30, 154, 100}},
      {"the coming balls", {226, 10, 190, 60}},
      {"the board and its frame", {145, 60, 356, 350}},
      {"the left column", {44, 150, 91, 270}},
      {"the right column", {506, 150, 91, 270}},
      {"the exit key's saved background", {376, 421, kExitBackSize, kExitBackSize}},
  };
  for (const auto& [what, r] : others) EXPECT_EQ(Intersection(m, r).w * Intersection(m, r).h, 0) << what;
  for (const Hotspot& h : InitialHotspots()) {
    if (std::string_view(h.name) == "imSound") continue;
    const Rect r{h.Left, h.Top, h.Width, h.Height};
    EXPECT_EQ(Intersection(m, r).w * Intersection(m, r).h, 0) << h.name;
  }
}

}  // namespace
}  // namespace glomb::testing
