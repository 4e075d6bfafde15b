// SPDX-License-Identifier: GPL-3.0-or-later
// Under an English or C locale the game shows exactly what it showed before
// it had translations: the panel, the key card, a notice and the plaque of
// a new best, each held to a picture recorded before the change and
// checked by eye (tests/unit/english/); the notice's picture was recorded
// again once, when its data home became a directory of each run's own,
// and differs from the first only in the path's line. GLOMB_RECORD_ENGLISH=DIR
// writes the screens there instead, to record them again on purpose.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/unit/harness.h"
#include "tests/unit/language.h"

namespace glomb::testing {
namespace {

bool SavePng(const Image& img, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      auto* px = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
      const Pixel p = img.At(x, y);
      px[0] = static_cast<std::uint8_t>(p >> 16), px[1] = static_cast<std::uint8_t>(p >> 8),
      px[2] = static_cast<std::uint8_t>(p), px[3] = 255;
    }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

struct Screen {
  const char* name;
  std::function<void(Game&)> show;
};

const Screen kScreens[] = {
    {"panel", [](Game& g) { g.Start(); }},
    {"key-card",
     [](Game& g) {
       g.Start();
       g.p.Key(kKeyF1);
     }},
    {"notice",
     [](Game& g) {
       ::testing::internal::CaptureStderr();
       g.Start();
       g.Advance(1);
       ::testing::internal::GetCapturedStderr();
     }},
    {"new-best",
     [](Game& g) {
       g.dir.Write("GlombList", " 10  Lena\r\n");
       g.dir.Write("Lena", " 0 \r\n");
       g.Start();
       g.PickPlayer(1);
       FillTheBoard(g, 50);
       g.Advance(200);
     }},
};

TEST(English, EveryScreenIsAsItWasBeforeTheTranslations) {
  const char* record = std::getenv("GLOMB_RECORD_ENGLISH");
  // "en": LANGUAGE names English, which has no catalogue; "C": no language
  // chosen at all.
  for (const char* language : {"en", "C"}) {
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::string(language) + " " + screen.name);
      const InLanguage in(language);
      const bool notice = std::string(screen.name) == "notice";
      // The notice names its data home: a directory of this run's own,
      // named the same in every run.
      std::optional<SameNamedDir> home;
      if (notice) {
        home.emplace("glomb");
        std::ofstream(home->path() / "GlombList") << "not a roster";
      }
      Game g(notice ? home->path() : std::filesystem::path());
      screen.show(g);
      g.Advance(1);
      const std::string file = std::string(screen.name) + ".png";
      if (record) {
        ASSERT_TRUE(SavePng(g.p.frame, std::string(record) + "/" + file));
        continue;
      }
      const Image want = LoadPng(std::string(GLOMB_SOURCE_DIR) + "/tests/unit/english/" + file);
      ASSERT_EQ(want.w, g.p.frame.w);
      ASSERT_EQ(want.h, g.p.frame.h);
      EXPECT_EQ(FirstDifference(g.p.frame, want), "none");
    }
  }
}

}  // namespace
}  // namespace glomb::testing
