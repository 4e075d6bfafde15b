// SPDX-License-Identifier: GPL-3.0-or-later
// Which face the text is drawn in: the one built into the game, held to a
// rendering of the font package's own files made here with FreeType; the
// system's "PetersburgCTT" where a fontconfig configuration offers one
// (here DejaVu renamed), from the frame after the first and from the first
// frame of the next start; the built-in face wherever the system cannot
// be asked, or its answer cannot be kept.
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "display/embedded_face.h"
#include "display/font_cache.h"
#include "display/text.h"
#include "tests/unit/child_process.h"
#include "tests/unit/harness.h"

namespace glomb {
namespace {

namespace fs = std::filesystem;
using glomb::testing::DataDir;
using glomb::testing::Game;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// `text` drawn here with FreeType alone, white on black: each character
// from the face at `path` where it has it, else from the one at
// `fallbackPath`, at the same size, on the first face's baseline (its
// ascender below y); kerning only between two glyphs of one face.
Image RenderedWithFallback(const char* path, const char* fallbackPath, std::u32string_view text, double points, int x,
                           int y, int w, int h) {
  Image out(w, h);
  FT_Library lib = nullptr;
  FT_Face faces[2] = {nullptr, nullptr};
  if (FT_Init_FreeType(&lib) != 0) return out;
  if (FT_New_Face(lib, path, 0, &faces[0]) == 0 && FT_New_Face(lib, fallbackPath, 0, &faces[1]) == 0 &&
      FT_Set_Char_Size(faces[0], 0, std::lround(points * 64), 96, 96) == 0 &&
      FT_Set_Char_Size(faces[1], 0, std::lround(points * 64), 96, 96) == 0) {
    const int ascent = static_cast<int>((faces[0]->size->metrics.ascender + 63) >> 6);
    long pen = 0;
    FT_UInt previous = 0;
    FT_Face previousFace = nullptr;
    for (char32_t ch : text) {
      FT_Face face = FT_Get_Char_Index(faces[0], ch) ? faces[0] : faces[1];
      const FT_UInt index = FT_Get_Char_Index(face, ch);
      if (previous && index && face == previousFace && FT_HAS_KERNING(face)) {
        FT_Vector kern{};
        if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += kern.x;
      }
      previous = index;
      previousFace = face;
      if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
      const FT_Bitmap& bm = face->glyph->bitmap;
      const int gx = x + static_cast<int>(pen >> 6) + face->glyph->bitmap_left;
      const int gy = y + ascent - face->glyph->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col) {
          const int px = gx + static_cast<int>(col), py = gy + static_cast<int>(row);
          if (px < 0 || py < 0 || px >= w || py >= h) continue;
          const std::uint32_t a = bm.buffer[row * bm.pitch + col];
          Pixel& p = out.px[static_cast<std::size_t>(py) * w + px];
          if (a > (p & 0xFF)) p = a << 16 | a << 8 | a;
        }
      pen += face->glyph->advance.x;
    }
  }
  for (FT_Face f : faces)
    if (f) FT_Done_Face(f);
  FT_Done_FreeType(lib);
  return out;
}

// `text` (ASCII) in the face file at `path`, white on black, drawn here with
// FreeType alone: each glyph hinted and antialiased on a baseline at the
// size's ascender below (x, y), advanced by its width and any kerning, a
// pixel covered by two glyphs taking the larger coverage.
Image RenderedHere(const char* path, const std::string& text, double points, int x, int y, int w, int h) {
  const std::u32string wide(text.begin(), text.end());
  return RenderedWithFallback(path, path, wide, points, x, y, w, h);
}

Image DrawnByTheGame(TextRenderer& t, const std::string& text, double points, bool bold, int x, int y, int w, int h) {
  Image out(w, h);
  t.Draw(out, x, y, text, points, bold, RGB(255, 255, 255));
  return out;
}

int Inked(const Image& img) {
  int n = 0;
  for (Pixel p : img.px) n += p != 0;
  return n;
}

struct Sample {
  const char* text;
  double points;
  bool bold;
};
// The panel's and the slots' texts at their sizes and weights.
const std::vector<Sample> kSamples = {
    {"Tarvel", 20, false}, {"Tarvel", 21, true}, {"1234", 20, false}, {"Glomb AVA Wij", 19.25, true},
    {"qypj", 11, true},
};

// An environment variable set for one scope.
class Env {
 public:
  Env(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~Env() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A fontconfig configuration whose only fonts are DejaVu Sans, regular and
// bold (or the one face given, of the family given), under the family name
// "PetersburgCTT".
struct PetersburgConfig {
  DataDir dir;
  fs::path file = dir / "fonts.conf";
  PetersburgConfig(const char* face = nullptr, const char* family = "DejaVu Sans") {
    fs::create_directory(dir / "fonts");
    fs::copy_file(face ? face : kDejaVu, dir / "fonts" / "a.ttf");
    if (!face) fs::copy_file(kDejaVuBold, dir / "fonts" / "b.ttf");
    dir.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + (dir / "fonts").string() +
                                "</dir>\n  <cachedir>" + (dir / "fc-cache").string() +
                                "</cachedir>\n"
                                "  <match target=\"scan\">\n"
                                "    <test name=\"family\"><string>" + family + "</string></test>\n"
                                "    <edit name=\"family\" mode=\"assign\" binding=\"same\"><string>PetersburgCTT</string></edit>\n"
                                "  </match>\n</fontconfig>\n");
  }
};

TEST(TextFace, TheBuiltInFaceDrawsAsTheFontPackagesFiles) {
  TextRenderer t("PetersburgCTT");
  EXPECT_EQ(t.Family(), "Linux Libertine O");
  // Read from the executable's file, not through pages it would keep.
  EXPECT_TRUE(t.BuiltInFromFile());
  for (const Sample& s : kSamples) {
    const Image want = RenderedHere(s.bold ? GLOMB_FACE_BOLD : GLOMB_FACE_REGULAR, s.text, s.points, 4, 3, 200, 40);
    const Image got = DrawnByTheGame(t, s.text, s.points, s.bold, 4, 3, 200, 40);
    ASSERT_GT(Inked(want), 50) << s.text;
    EXPECT_TRUE(got == want) << s.text << " at " << s.points << (s.bold ? " bold" : "") << ": first difference at "
                             << glomb::testing::FirstDifference(got, want);
  }
}

// A build for a distribution reads the face from the font package's files
// and carries none itself; the default build carries the files and names
// none to read.
TEST(TextFace, TheFaceIsBuiltInOrReadFromTheFontPackageAsConfigured) {
  const FaceFiles files = PackagedFaceFiles();
  if (GLOMB_TEST_SYSTEM_FACE) {
    EXPECT_TRUE(BuiltInRegularFace().empty());
    EXPECT_TRUE(BuiltInBoldFace().empty());
    ASSERT_TRUE(files.regular && files.bold);
    EXPECT_STREQ(files.regular, GLOMB_FACE_REGULAR);
    EXPECT_STREQ(files.bold, GLOMB_FACE_BOLD);
  } else {
    EXPECT_FALSE(BuiltInRegularFace().empty());
    EXPECT_FALSE(BuiltInBoldFace().empty());
    EXPECT_EQ(files.regular, nullptr);
    EXPECT_EQ(files.bold, nullptr);
  }
  EXPECT_EQ(FaceFilesProblem(files, kFacePackage), "") << "the face this build draws with is missing";
}

// Where the font package's files are missing, the start is refused in one
// line that names the file and the package to install.
TEST(TextFace, AMissingFaceFileIsNamedInOneLineWithItsPackage) {
  DataDir dir;
  const std::string regular = (dir / "R.otf").string(), bold = (dir / "RB.otf").string();
  fs::copy_file(GLOMB_FACE_REGULAR, regular);
  fs::copy_file(GLOMB_FACE_BOLD, bold);
  fs::create_directory(dir / "folder.otf");
  const std::string missing = (dir / "missing.otf").string(), gone = (dir / "gone.otf").string(),
                    folder = (dir / "folder.otf").string();
  struct Case {
    const char* what;
    FaceFiles files;
    std::string named;  // the file the line must name; empty: no line at all
  };
  const Case cases[] = {
      {"both files there", {regular.c_str(), bold.c_str()}, ""},
      {"no files named (built in)", {}, ""},
      {"regular missing", {missing.c_str(), bold.c_str()}, missing},
      {"bold missing", {regular.c_str(), missing.c_str()}, missing},
      {"a folder in the bold's place", {regular.c_str(), folder.c_str()}, folder},
      {"both missing", {missing.c_str(), gone.c_str()}, missing},
  };
  for (const Case& c : cases) {
    const std::string line = FaceFilesProblem(c.files, "fonts-example");
    if (c.named.empty()) {
      EXPECT_EQ(line, "") << c.what;
      continue;
    }
    EXPECT_NE(line.find(c.named), std::string::npos) << c.what << ": " << line;
    EXPECT_NE(line.find("fonts-example"), std::string::npos) << c.what << ": " << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << c.what << ": " << line;
    if (c.named == missing) {
      EXPECT_EQ(line.find(gone), std::string::npos) << "one file is named: " << line;
    }
  }
}

// A face with Latin letters and no Cyrillic, standing in for a system's
// PetersburgCTT that lacks a player's script.
constexpr const char* kLatinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";


// Where the system's face lacks a character (Cyrillic in a Latin-only face),
// it is drawn from the built-in face, at the same size on the same
// baseline, not as the system face's empty box.
TEST(TextFace, CharactersTheSystemsFaceLacksComeFromTheBuiltInFace) {
  {
    // The test means something only if the stand-in lacks what the
    // built-in face has.
    FT_Library lib = nullptr;
    FT_Face latin = nullptr, builtIn = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, kLatinOnly, 0, &latin), 0);
    ASSERT_EQ(FT_New_Face(lib, GLOMB_FACE_REGULAR, 0, &builtIn), 0);
    for (char32_t c : {U'А', U'н', U'Ж', U'Ё'}) {
      EXPECT_EQ(FT_Get_Char_Index(latin, c), 0u);
      EXPECT_NE(FT_Get_Char_Index(builtIn, c), 0u);
    }
    for (char32_t c : {U'Z', U'o', U'ë', U'ü', U'ß'}) EXPECT_NE(FT_Get_Char_Index(latin, c), 0u);
    FT_Done_Face(latin);
    FT_Done_Face(builtIn);
    FT_Done_FreeType(lib);
  }
  PetersburgConfig config(kLatinOnly, "DejaVu Math TeX Gyre");
  Env env("FONTCONFIG_FILE", config.file.string());
  TextRenderer t("PetersburgCTT");
  ASSERT_TRUE(t.AskSystem());
  ASSERT_EQ(t.Family(), "PetersburgCTT");
  struct Case {
    const char* utf8;
    std::u32string_view text;
  } cases[] = {{"Анна", U"Анна"}, {"Ivan Ёж", U"Ivan Ёж"}, {"Zoë Jürgen", U"Zoë Jürgen"}};
  for (const Case& c : cases) {
    for (double points : {20.0, 22.0}) {
      const Image want = RenderedWithFallback(kLatinOnly, GLOMB_FACE_REGULAR, c.text, points, 4, 3, 260, 48);
      const Image got = DrawnByTheGame(t, c.utf8, points, false, 4, 3, 260, 48);
      ASSERT_GT(Inked(want), 50) << c.utf8;
      EXPECT_TRUE(got == want) << c.utf8 << " at " << points << ": first difference at "
                               << glomb::testing::FirstDifference(got, want);
    }
  }
}

TEST(TextFace, APetersburgTheSystemOffersIsDrawnOnceAskedAndFromTheStartNextTime) {
  PetersburgConfig config;
  Env env("FONTCONFIG_FILE", config.file.string());
  DataDir cache;
  const fs::path cacheFile = cache / "font";
  const auto drawsIn = [](TextRenderer& t, const char* regular, const char* bold) {
    for (const Sample& s : kSamples) {
      const Image want = RenderedHere(s.bold ? bold : regular, s.text, s.points, 4, 3, 200, 40);
      if (!(DrawnByTheGame(t, s.text, s.points, s.bold, 4, 3, 200, 40) == want))
        return ::testing::AssertionFailure() << s.text << " at " << s.points << (s.bold ? " bold" : "");
    }
    return ::testing::AssertionSuccess();
  };
  {
    TextRenderer first("PetersburgCTT", cacheFile);
    // Until the system is asked, the built-in face.
    EXPECT_TRUE(drawsIn(first, GLOMB_FACE_REGULAR, GLOMB_FACE_BOLD));
    EXPECT_TRUE(first.AskSystem());
    EXPECT_EQ(first.Family(), "PetersburgCTT");
    EXPECT_TRUE(drawsIn(first, kDejaVu, kDejaVuBold));
    EXPECT_FALSE(first.AskSystem()) << "asked once is enough";
  }
  TextRenderer next("PetersburgCTT", cacheFile);
  EXPECT_EQ(next.Family(), "PetersburgCTT");
  EXPECT_TRUE(drawsIn(next, kDejaVu, kDejaVuBold));
  EXPECT_FALSE(next.AskSystem()) << "the kept answer stands";
}

// The window's text at start-up (the panel's rows and the leader's slot),
// and the key card, are drawn again once the system's face turns up, and
// then look as the next start draws them from its first frame; a key card
// shown again later is in the new face too.
TEST(TextFace, TheWindowsTextIsDrawnAgainInTheSystemsFace) {
  struct Case {
    const char* what;
    std::function<void(Game&)> show;  // after start-up, before the face turns up
  } cases[] = {
      {"the panel and the slots", [](Game&) {}},
      {"the key card", [](Game& g) { g.p.Key(kKeyF1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PetersburgConfig config;
    Env env("FONTCONFIG_FILE", config.file.string());
    DataDir cache;
    Image before, after, later, next;
    {
      Game g({}, cache / "font");
      g.Start();
      c.show(g);
      g.Advance(0);
      before = g.p.frame;
      g.d.TakeSystemFont();
      g.Advance(0);
      after = g.p.frame;
      // Away and back: shown again, not as it was kept.
      g.p.Key(kEscape);
      c.show(g);
      g.Advance(0);
      later = g.p.frame;
    }
    {
      Game g({}, cache / "font");
      g.Start();
      c.show(g);
      g.Advance(0);
      next = g.p.frame;
    }
    EXPECT_FALSE(before == after) << "the text was not drawn again";
    EXPECT_TRUE(after == next) << "first difference at " << glomb::testing::FirstDifference(after, next);
    EXPECT_TRUE(later == next) << "first difference at " << glomb::testing::FirstDifference(later, next);
  }
}

// Asks, in a child that is not root (so a read-only directory stops it),
// with the environment `set`, and reports on what the text is drawn in:
// 0 the built-in face, 1 another face, 2 the answer was kept, higher a
// failure of the child itself.
int AskInAChild(const std::vector<std::pair<const char*, std::string>>& set) {
  const glomb::testing::ChildRun run = glomb::testing::RunInChild(
      [&] {
        for (const auto& [name, value] : set) ::setenv(name, value.c_str(), 1);
        const fs::path cacheFile = FontCacheFile(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
        TextRenderer t("PetersburgCTT", cacheFile);
        t.AskSystem();
        for (const Sample& s : kSamples) {
          const Image want =
              RenderedHere(s.bold ? GLOMB_FACE_BOLD : GLOMB_FACE_REGULAR, s.text, s.points, 4, 3, 200, 40);
          if (!(DrawnByTheGame(t, s.text, s.points, s.bold, 4, 3, 200, 40) == want)) return 1;
        }
        return fs::exists(cacheFile) ? 2 : 0;
      },
      true);
  return run.status < 0 ? 99 : run.status;
}

TEST(TextFace, WhereTheSystemCannotBeAskedOrItsAnswerKeptTheBuiltInFaceDraws) {
  DataDir dir;
  fs::create_directory(dir / "home");
  fs::create_directory(dir / "cache");
  fs::permissions(dir.path, fs::perms::all);  // the child, not root, gets in
  dir.Write("empty.conf", "<?xml version=\"1.0\"?>\n<fontconfig/>\n");
  fs::permissions(dir / "home", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  fs::permissions(dir / "cache", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> set;
  };
  const std::vector<Case> cases = {
      {"home and cache empty and unwritable",
       {{"HOME", (dir / "home").string()}, {"XDG_CACHE_HOME", (dir / "cache").string()}}},
      {"fontconfig's configuration empty", {{"FONTCONFIG_FILE", (dir / "empty.conf").string()},
                                            {"XDG_CACHE_HOME", (dir / "cache").string()}}},
  };
  for (const Case& c : cases) EXPECT_EQ(AskInAChild(c.set), 0) << c.what;
}

}  // namespace
}  // namespace glomb
