// SPDX-License-Identifier: GPL-3.0-or-later
// The font found by fontconfig, kept between starts: trusted only while
// nothing it was drawn from has changed, never when damaged, and used by a
// renderer in place of asking fontconfig again.
#include "display/font_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/unit/child_process.h"
#include "tests/unit/harness.h"

namespace glomb {
namespace {

namespace fs = std::filesystem;
using glomb::testing::ChildRun;
using glomb::testing::DataDir;
using glomb::testing::RunInChild;

// A cache kept over a small tree: a configuration file, a font directory
// with a face in it, and a path that does not exist (yet).
struct KeptCache {
  DataDir dir;
  fs::path file = dir / "cache" / "glomb" / "font";
  std::string key = FontLookupKey("PetersburgCTT");
  FontChoice choice;
  std::vector<std::string> watched;
  KeptCache() {
    dir.Write("fonts.conf", "<fontconfig/>");
    fs::create_directory(dir / "fonts");
    dir.Write("fonts/face.otf", "a face");
    choice = FontChoice{"Some Family", {(dir / "fonts/face.otf").string(), 0, false}, {}};
    watched = {(dir / "fonts.conf").string(), (dir / "fonts").string(), (dir / "user.conf").string()};
    WriteFontCache(file, key, choice, watched);
  }
};

void SetTime(const fs::path& path, long seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FontCache, KeepsTheChoiceUntilSomethingItWatchedChanges) {
  struct Case {
    const char* what;
    std::function<void(KeptCache&)> change;
    bool trusted;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](KeptCache&) {}, true},
      {"a configuration file rewritten", [](KeptCache& k) { k.dir.Write("fonts.conf", "<fontconfig></fontconfig>"); },
       false},
      {"a configuration file touched", [](KeptCache& k) { SetTime(k.dir / "fonts.conf", 1000); }, false},
      {"a configuration file removed", [](KeptCache& k) { fs::remove(k.dir / "fonts.conf"); }, false},
      {"a configuration file created where there was none",
       [](KeptCache& k) { k.dir.Write("user.conf", "<fontconfig/>"); }, false},
      {"a font added to a font directory", [](KeptCache& k) { k.dir.Write("fonts/new.otf", "x"); }, false},
      {"the face replaced by another file of the same size",
       [](KeptCache& k) {
         k.dir.Write("fonts/other.otf", "b face");
         SetTime(k.dir / "fonts/other.otf", 2000);
         fs::rename(k.dir / "fonts/other.otf", k.dir / "fonts/face.otf");
         SetTime(k.dir / "fonts", 2000);  // only the face's own inode tells
       },
       false},
      {"another family asked for", [](KeptCache& k) { k.key = FontLookupKey("Another"); }, false},
  };
  for (const Case& c : cases) {
    KeptCache k;
    for (const char* name : {"fonts", "fonts.conf", "fonts/face.otf"}) SetTime(k.dir / name, 2000);
    WriteFontCache(k.file, k.key, k.choice, k.watched);
    ASSERT_EQ(ReadFontCache(k.file, k.key), k.choice) << c.what;
    c.change(k);
    if (c.trusted)
      EXPECT_EQ(ReadFontCache(k.file, k.key), k.choice) << c.what;
    else
      EXPECT_EQ(ReadFontCache(k.file, k.key), std::nullopt) << c.what;
  }
}

TEST(FontCache, ADamagedCacheIsNotTrusted) {
  KeptCache k;
  const std::string whole = k.dir.Read("cache/glomb/font");
  ASSERT_TRUE(ReadFontCache(k.file, k.key).has_value());
  // Cut anywhere short of its end.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    k.dir.Write("cache/glomb/font", whole.substr(0, n));
    ASSERT_EQ(ReadFontCache(k.file, k.key), std::nullopt) << "cut to " << n << " bytes";
  }
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = whole;
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  for (const std::string& damaged :
       {whole + "watch - /x\n", replaced("glomb font cache 2", "glomb font cache 1"),
        replaced("regular 0 0 /", "regular 0 0 "), replaced("regular 0 0", "regular x 0"),
        replaced("regular 0 0", "regular 0 2"), replaced("bold 0 0", "italic 0 0"),
        replaced("watch ", "watch 1.0/1/1 ")}) {
    k.dir.Write("cache/glomb/font", damaged);
    EXPECT_EQ(ReadFontCache(k.file, k.key), std::nullopt) << damaged;
  }
  EXPECT_EQ(ReadFontCache(k.dir / "none", k.key), std::nullopt);
  EXPECT_EQ(ReadFontCache(fs::path(), k.key), std::nullopt);
}

TEST(FontCache, TheKeyFollowsWhatSteersFontconfig) {
  const std::string plain = FontLookupKey("PetersburgCTT");
  EXPECT_NE(FontLookupKey("Another"), plain);
  for (const char* name : {"FONTCONFIG_FILE", "XDG_CONFIG_HOME", "HOME", "LANG"}) {
    const char* old = std::getenv(name);
    const std::string kept = old ? old : "";
    ::setenv(name, "/somewhere/else", 1);
    EXPECT_NE(FontLookupKey("PetersburgCTT"), plain) << name;
    if (old)
      ::setenv(name, kept.c_str(), 1);
    else
      ::unsetenv(name);
    EXPECT_EQ(FontLookupKey("PetersburgCTT"), plain) << name;
  }
}

TEST(FontCache, LivesUnderTheUsersCacheDirectory) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path file;
  };
  for (const Case& c : std::vector<Case>{{"/x/cache", "/home/p", "/x/cache/glomb/font"},
                                         {nullptr, "/home/p", "/home/p/.cache/glomb/font"},
                                         {"relative", "/home/p", "/home/p/.cache/glomb/font"},
                                         {"", "/home/p", "/home/p/.cache/glomb/font"},
                                         {nullptr, "relative", ""},
                                         {nullptr, nullptr, ""}})
    EXPECT_EQ(FontCacheFile(c.xdg, c.home), c.file) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
}

// The first renderer asks fontconfig and keeps its answer (here: the
// system has no such face); a later one takes what is kept without asking
// (here a family fontconfig would never name).
TEST(FontCache, ARendererKeepsItsAnswerAndALaterOneTakesIt) {
  DataDir dir;
  const fs::path file = dir / "font";
  {
    TextRenderer first("PetersburgCTT", file);
    EXPECT_FALSE(first.AskSystem());
    EXPECT_EQ(first.Family(), "Linux Libertine O");
  }
  const auto kept = ReadFontCache(file, FontLookupKey("PetersburgCTT"));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->family, "");
  EXPECT_FALSE(kept->regular.Found());

  const FontChoice changed{"Kept Family", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, false}, {}};
  WriteFontCache(file, FontLookupKey("PetersburgCTT"), changed, {});
  TextRenderer later("PetersburgCTT", file);
  EXPECT_EQ(later.Family(), "Kept Family");
  EXPECT_GT(later.TextWidth("Glomb", 20, false), 0);
  EXPECT_FALSE(later.AskSystem());
  EXPECT_EQ(later.Family(), "Kept Family");
}

// A kept answer is drawn with at once; that what it was drawn from has
// changed is found after the first frame, when the system is asked again
// and its answer (here: no such face) replaces the face and the cache.
TEST(FontCache, AKeptAnswerThatNoLongerHoldsIsCorrectedAfterTheFirstFrame) {
  DataDir dir;
  dir.Write("fonts.conf", "<fontconfig/>");
  const fs::path file = dir / "font";
  const std::string key = FontLookupKey("PetersburgCTT");
  const FontChoice kept{"Kept Family", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, false}, {}};
  WriteFontCache(file, key, kept, {(dir / "fonts.conf").string()});
  dir.Write("fonts.conf", "<fontconfig><!-- changed --></fontconfig>");
  ASSERT_FALSE(ReadFontCache(file, key).has_value());

  TextRenderer t("PetersburgCTT", file);
  EXPECT_EQ(t.Family(), "Kept Family");
  EXPECT_TRUE(t.AskSystem());
  EXPECT_EQ(t.Family(), "Linux Libertine O");
  const auto now = ReadFontCache(file, key);
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->family, "");
}

// A kept face that no longer opens as a font (say a half-written file that
// kept its old time) leaves the built-in face drawing and the system to be
// asked again, whose answer replaces the cache.
TEST(FontCache, AKeptFaceThatDoesNotOpenIsLookedUpAgain) {
  DataDir dir;
  dir.Write("broken.otf", "not a font at all");
  const fs::path file = dir / "font";
  const FontChoice broken{"Kept Family", {(dir / "broken.otf").string(), 0, false}, {}};
  WriteFontCache(file, FontLookupKey("PetersburgCTT"), broken, {});
  ASSERT_EQ(ReadFontCache(file, FontLookupKey("PetersburgCTT")), broken);

  {
    TextRenderer t("PetersburgCTT", file);
    EXPECT_EQ(t.Family(), "Linux Libertine O");
    EXPECT_GT(t.TextWidth("Glomb", 20, false), 0);
    t.AskSystem();
    EXPECT_EQ(t.Family(), "Linux Libertine O");
  }
  const auto now = ReadFontCache(file, FontLookupKey("PetersburgCTT"));
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->family, "");
}

// A kept answer naming a pipe (or a device, or a huge file) as the face is
// never read: the renderer opens without waiting, with the built-in face.
// In a child, so that a renderer that would wait cannot hang the tests.
TEST(FontCache, AKeptFaceThatIsNoFileIsNeverWaitedOn) {
  DataDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.otf").c_str(), 0644), 0);
  const fs::path file = dir / "font";
  for (const std::string& face : {(dir / "pipe.otf").string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(face);
    WriteFontCache(file, FontLookupKey("PetersburgCTT"), FontChoice{"Kept Family", {face, 0, false}, {}}, {});
    const ChildRun run = RunInChild([&] {
      ::alarm(5);
      TextRenderer t("PetersburgCTT", file);
      return t.Family() == "Linux Libertine O" ? 0 : 1;
    });
    EXPECT_EQ(run.status, 0) << run.printed;
  }
}

// A kept face whose file is larger than any face (64 MiB) is not opened,
// even when it begins as a good face: the built-in face draws. One of
// exactly that size opens. The files are sparse: a real face, then holes.
TEST(FontCache, AKeptFaceLargerThanAnyFaceIsNotOpened) {
  DataDir dir;
  const fs::path file = dir / "font";
  constexpr std::uintmax_t kBound = std::uintmax_t{64} << 20;
  for (const auto& [size, opens] : {std::pair{kBound, true}, std::pair{kBound + 1, false}}) {
    SCOPED_TRACE(size);
    const fs::path face = dir / "padded.ttf";
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", face, fs::copy_options::overwrite_existing);
    fs::resize_file(face, size);
    WriteFontCache(file, FontLookupKey("PetersburgCTT"), FontChoice{"Kept Family", {face.string(), 0, false}, {}}, {});
    TextRenderer t("PetersburgCTT", file);
    EXPECT_EQ(t.Family(), opens ? "Kept Family" : "Linux Libertine O");
  }
}

// A configuration of the player's own, written after the answer was kept,
// makes the next start ask fontconfig again.
TEST(FontCache, ANewUserConfigurationIsNoticed) {
  DataDir dir;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string kept = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const fs::path file = dir / "font";
  {
    TextRenderer t("PetersburgCTT", file);
    t.AskSystem();
  }
  const std::string key = FontLookupKey("PetersburgCTT");
  const bool keptBefore = ReadFontCache(file, key).has_value();
  fs::create_directories(dir / "config" / "fontconfig");
  dir.Write("config/fontconfig/fonts.conf", "<fontconfig/>");
  const bool keptAfter = ReadFontCache(file, key).has_value();
  if (old)
    ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(keptBefore);
  EXPECT_FALSE(keptAfter);
}

}  // namespace
}  // namespace glomb
