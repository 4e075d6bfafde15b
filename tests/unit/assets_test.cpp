// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the executable carries: sizes, frame grids and the key-colour
// rules that the drawing code relies on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "layout/catalogue.h"
#include "layout/embedded_pixels.h"

namespace glomb {
namespace {

const Pixel kKey = PixelFromColor(kKeyColor);

bool NearKey(Pixel p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return p != kKey && std::abs(r - 138) <= 40 && std::abs(g - 255) <= 40 && std::abs(b - 0) <= 40;
}

int CountKey(Picture img, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += img.At(x, y) == kKey;
  return n;
}

class Sheet : public ::testing::TestWithParam<SheetSpec> {};

TEST_P(Sheet, SizeFramesAndKeyColour) {
  const SheetSpec& spec = GetParam();
  const Picture img = EmbeddedPicture(spec.file);
  ASSERT_EQ(img.w, spec.width);
  ASSERT_EQ(img.h, spec.height);
  EXPECT_EQ(img.h % spec.frameHeight, 0);
  const int keys = CountKey(img, 0, 0, img.w, img.h);
  if (!spec.keyed) {
    EXPECT_EQ(keys, 0) << "an opaque sheet holds the key colour";
    return;
  }
  EXPECT_GT(keys, 0);
  // A keyed sheet's soft edges blend toward what lies behind it in the game,
  // never toward the key: no pixel is a near miss of the key colour.
  int fringe = 0;
  for (Pixel p : img.Pixels()) fringe += NearKey(p);
  EXPECT_EQ(fringe, 0);
}

INSTANTIATE_TEST_SUITE_P(All, Sheet, ::testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.file); });

TEST(Pictures, BallFramesStayInsideTheirCellWithKeyAround) {
  for (int c = 1; c <= 7; ++c) {
    const Picture strip = EmbeddedPicture("pbShar" + std::to_string(c));
    for (int f = 0; f < 6; ++f) {
      const int top = 36 * f;
      // Corners of every frame are transparent; frame 0 shows a ball across
      // the middle row and frame 5 keeps within pixels 3..31.
      for (auto [x, y] : {std::pair{0, 0}, {35, 0}, {0, 35}, {35, 35}})
        EXPECT_EQ(strip.At(x, top + y), kKey) << c << "/" << f;
      if (f == 0) { EXPECT_NE(strip.At(18, top + 18), kKey) << c; }
      if (f == 5) {
        for (int i = 0; i < 36; ++i) {
          for (int edge : {0, 1, 2, 32, 33, 34, 35}) {
            EXPECT_EQ(strip.At(i, top + edge), kKey) << c << " row " << edge;
            EXPECT_EQ(strip.At(edge, top + i), kKey) << c << " column " << edge;
          }
        }
      }
    }
  }
}

TEST(Pictures, AppearanceFramesFillInFromTheirSide) {
  // The side each colour fills in from, as a direction (dx, dy) pointing to it.
  const int side[8][2] = {{0, 0}, {0, -1}, {1, -1}, {-1, -1}, {0, 1}, {-1, 0}, {1, 1}, {1, 0}};
  for (int c = 1; c <= 7; ++c) {
    const Picture strip = EmbeddedPicture("pbShar" + std::to_string(c));
    int previous = 0;
    for (int f = 1; f <= 4; ++f) {
      const int top = 36 * f;
      int count = 0;
      double mx = 0, my = 0;
      for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x)
          if (strip.At(x, top + y) != kKey) {
            ++count;
            mx += x - 17.5;
            my += y - 17.5;
          }
      ASSERT_GT(count, previous) << "colour " << c << " frame " << f << " does not grow";
      previous = count;
      if (f == 2 || f == 3) {
        // The drawn part leans toward its side.
        const double lean = (mx * side[c][0] + my * side[c][1]) / count;
        EXPECT_GT(lean, 1.0) << "colour " << c << " frame " << f;
      }
    }
  }
}

TEST(Pictures, ExitDoorRestsAsTheBackgroundShowsIt) {
  const Picture form = EmbeddedPicture("pbForm"), exit = EmbeddedPicture("pbExit");
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) ASSERT_EQ(exit.At(x, y), form.At(371 + x, 416 + y)) << x << "," << y;
}

TEST(Pictures, FixedRegionsOfThePanelsAndTheBoardSquare) {
  const Picture form = EmbeddedPicture("pbForm");
  EXPECT_EQ(form.At(161, 71), MakePixel(3, 3, 3));
  EXPECT_EQ(form.At(484, 394), MakePixel(3, 3, 3));
  const Picture eyn = EmbeddedPicture("pbEYN");
  EXPECT_EQ(CountKey(eyn, 259, 13, 64, 63), 0);
  EXPECT_EQ(CountKey(eyn, 27, 90, 225, 18), 225 * 18);
  const Picture over = EmbeddedPicture("pbGameOver");
  const Pixel dark = MakePixel(11, 17, 2);
  int checker = 0;
  for (int y = 0; y < 323; ++y)
    for (int x = 0; x < 323; ++x)
      if (over.At(x, y) == kKey) checker += over.At(x + 1, y) == dark || over.At(x, y + 1) == dark;
  EXPECT_GT(checker, 324 * 324 / 4);
}

TEST(Pictures, SecondColumnMirrorsTheFirst) {
  const Picture a = EmbeddedPicture("pbKol1"), b = EmbeddedPicture("pbKol2");
  for (int y = 0; y < 265; ++y)
    for (int x = 0; x < 91; ++x) ASSERT_EQ(a.At(x, y), b.At(90 - x, y)) << x << "," << y;
}

// The build decodes assets/*.png into the executable; each picture there
// must be its file's pixels, found under its own name, and nothing else.
TEST(Pictures, EveryEmbeddedPictureIsItsPngPixelForPixel) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GLOMB_ASSETS_DIR)) {
    if (entry.path().extension() != ".png") continue;
    ++files;
    const std::string name = entry.path().stem().string();
    SDL_Surface* raw = IMG_Load(entry.path().c_str());
    ASSERT_NE(raw, nullptr) << name;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr) << name;
    const Picture pic = EmbeddedPicture(name);
    ASSERT_EQ(pic.w, s->w) << name;
    ASSERT_EQ(pic.h, s->h) << name;
    int wrong = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const auto* px = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
        wrong += pic.At(x, y) != MakePixel(px[0], px[1], px[2]);
      }
    EXPECT_EQ(wrong, 0) << name;
    SDL_FreeSurface(s);
  }
  EXPECT_EQ(static_cast<std::size_t>(files), kEmbeddedPictureCount);
  EXPECT_TRUE(EmbeddedPicture("no such picture").Empty());
}

TEST(Pictures, CursorIsTwoColoursAndIconSixteen) {
  const Picture cursor = EmbeddedPicture("cursor");
  for (Pixel p : cursor.Pixels()) EXPECT_TRUE(p == kKey || p == 0xFFFFFF || p == 0) << std::hex << p;
  EXPECT_EQ(cursor.At(0, 0), 0u);  // the tip is the hot spot
  const Picture icon = EmbeddedPicture("icon");
  ASSERT_EQ(icon.w, 32);
  ASSERT_EQ(icon.h, 32);
  EXPECT_LE(std::set<Pixel>(icon.Pixels().begin(), icon.Pixels().end()).size(), 16u);
}

}  // namespace
}  // namespace glomb
