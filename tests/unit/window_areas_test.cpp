// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the window's drag handles, of window pixels read back at a
// scale, and of the choice of scale from the command line, the desktop and
// the display's size.
#include "layout/window_areas.h"
#include "display/window_scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "layout/catalogue.h"
#include "window/game_controls.h"

namespace glomb {

// Checks, in game pixels, which window points count as drag handles and which belong to the game,
// how window pixels map back to game pixels at a whole-number scale, and how the scale is chosen
// and Xft.dpi read from resource text. AreaAt is always given the InitialHotspots list, so the
// expected areas hold for that starting set of keys and slots. The scale tests pass the command
// line, GDK_SCALE, Xft.dpi and the usable display size straight to ChooseScale, with no
// environment or display involved. PrintTo makes gtest name WindowArea values in failure messages.
void PrintTo(WindowArea a, std::ostream* os) { *os << (a == WindowArea::Draggable ? "Draggable" : "Normal"); }

namespace {

// One probe: a point in game pixels, the area expected there, and a label printed when it fails.
struct PointCase {
  int x, y;
  WindowArea area;
  const char* what;
};

// Short names so the table below stays one line per case.
constexpr WindowArea D = WindowArea::Draggable, N = WindowArea::Normal;

TEST(WindowAreasTest, MarbleDragsAndTheGamesPartsDoNot) {
  // Edges are probed in pairs, one pixel in and one out: the board's inside spans x 161..484 and y
  // 71..394, so x 160 and 485 drag. Key surrounds over the marble still drag, while the name key
  // counts as Normal even when hidden.
  const PointCase cases[] = {
      {0, 0, D, "top left corner"},
      {639, 0, D, "top right corner"},
      {0, 479, D, "bottom left corner"},
      {639, 479, D, "bottom right corner"},
      {600, 300, D, "marble right of the right column"},
      {-1, 0, N, "left of the window"},
      {640, 10, N, "right of the window"},
      {10, 480, N, "below the window"},
      // The board, its edges on both sides.
      {161, 71, N, "board top left"},
      {484, 394, N, "board bottom right"},
      {300, 200, N, "board middle"},
      {160, 71, D, "left of the board"},
      {485, 394, D, "right of the board"},
      {300, 70, D, "above the board"},
      {300, 395, D, "below the board"},
      // Keys shown below the board.
      {235, 412, N, "New Game key top left"},
      {285, 458, N, "New Game key bottom right"},
      {234, 412, D, "left of New Game"},
      {286, 412, D, "between New Game and Menu"},
      {298, 412, N, "Menu key top left"},
      {348, 458, N, "Menu key bottom right"},
      {349, 440, D, "right of Menu"},
      {376, 421, N, "exit key top left"},
      {402, 446, N, "exit key bottom right"},
      {375, 421, D, "left of the exit key"},
      {403, 446, D, "right of the exit key"},
      {390, 420, D, "above the exit key"},
      {390, 447, D, "below the exit key"},
      // The surrounds of the keys reach out over the marble; they are no keys.
      {200, 400, D, "under the New Game key's surround"},
      {495, 250, D, "under the name key's surround"},
      {490, 200, N, "the name key (hidden) where it reaches past the board"},
      {150, 200, D, "under the New key's surround"},
      // Name and score slots.
      {20, 48, N, "player's slot top left"},
      {140, 106, N, "player's slot bottom right"},
      {19, 48, D, "left of the player's slot"},
      {141, 106, D, "right of the player's slot"},
      {20, 47, D, "above the player's slot"},
      {20, 107, D, "below the player's slot"},
      {502, 48, N, "best player's slot top left"},
      {622, 106, N, "best player's slot bottom right"},
      {501, 48, D, "left of the best player's slot"},
      {623, 106, D, "right of the best player's slot"},
      // The coming balls.
      {242, 25, N, "first coming ball"},
      {401, 61, N, "last coming ball, bottom right"},
      {241, 25, D, "left of the coming balls"},
      {402, 61, D, "right of the coming balls"},
      {300, 24, D, "above the coming balls"},
      // The columns.
      {44, 150, N, "left column top left"},
      {135, 420, N, "left column bottom right"},
      {43, 150, D, "left of the left column"},
      {136, 420, D, "right of the left column"},
      {44, 149, D, "above the left column"},
      {44, 421, D, "below the left column"},
      {506, 150, N, "right column top left"},
      {597, 420, N, "right column bottom right"},
      {505, 300, D, "left of the right column"},
      {598, 300, D, "right of the right column"},
  };
  // The same hotspot list is passed for every point, so a case depends only on the point.
  for (const PointCase& c : cases)
    EXPECT_EQ(AreaAt(c.x, c.y, InitialHotspots()), c.area) << c.what << " (" << c.x << ", " << c.y << ")";
}

// Every key the game may show keeps its clicks, wherever it lies.
TEST(WindowAreasTest, EveryKeyIsNormalAllOver) {
  for (const Hotspot& h : InitialHotspots()) {
    const std::string_view name = h.name;
    // Names ending in "BG" are surrounds, which the table expects to drag where they cover marble;
    // imMenu is left out too, so only the other hotspots are swept.
    if (name.ends_with("BG") || name == "imMenu") continue;
    // Every pixel from Left to Left+Width-1 and Top to Top+Height-1 must be Normal, which catches
    // an off-by-one at the right or bottom edge.
    for (int y = h.Top; y < h.Top + h.Height; ++y)
      for (int x = h.Left; x < h.Left + h.Width; ++x)
        ASSERT_EQ(AreaAt(x, y, InitialHotspots()), N) << name << " at (" << x << ", " << y << ")";
  }
}

TEST(WindowAreasTest, WindowPixelsToGamePixels) {
  struct Case {
    // The expected values are floor division, not division rounded toward zero: -1 at scale 2
    // gives -1, -3 gives -2, and -4 at scale 3 gives -2. Window pixel 1280 at scale 2 gives 640,
    // one past the game's last column.
    int window, k, game;
  } const cases[] = {
      {0, 1, 0},     {639, 1, 639},  {-1, 1, -1},   {0, 2, 0},    {1, 2, 0},     {2, 2, 1},
      {1279, 2, 639}, {1280, 2, 640}, {-1, 2, -1},  {-2, 2, -1},  {-3, 2, -2},   {8, 3, 2},
      {9, 3, 3},     {-4, 3, -2},    {1919, 3, 639},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToGamePixel(c.window, c.k), c.game) << c.window << " at scale " << c.k;
}

TEST(WindowAreasTest, ChoiceOfScale) {
  struct Case {
    // Zero means no scale was asked for on the command line.
    int asked;
    // The GDK_SCALE text, or null when it is unset.
    const char* gdk;
    // dpi zero means no Xft.dpi; w and h are the usable area, both zero when unknown.
    int dpi, w, h, scale;
    const char* what;
  } const cases[] = {
      {0, nullptr, 0, 1920, 1080, 1, "nothing said: 1"},
      {2, nullptr, 0, 1920, 1080, 2, "asked"},
      {2, "3", 288, 3840, 2160, 2, "asked beats the desktop"},
      {1, "2", 192, 3840, 2160, 1, "asked 1 beats the desktop"},
      {0, "2", 0, 3840, 2160, 2, "GDK_SCALE"},
      {0, "3", 96, 3840, 2160, 3, "GDK_SCALE beats Xft.dpi"},
      {0, "1", 288, 3840, 2160, 1, "GDK_SCALE 1 beats Xft.dpi"},
      {0, "0", 192, 3840, 2160, 2, "GDK_SCALE 0 is no scale: Xft.dpi"},
      {0, "1.5", 192, 3840, 2160, 2, "GDK_SCALE not whole: Xft.dpi"},
      {0, "2x", 0, 3840, 2160, 1, "GDK_SCALE not a number"},
      {0, "-2", 0, 3840, 2160, 1, "GDK_SCALE negative"},
      {0, "", 288, 3840, 2160, 3, "GDK_SCALE empty: Xft.dpi"},
      {0, nullptr, 192, 3840, 2160, 2, "Xft.dpi 192"},
      {0, nullptr, 191, 3840, 2160, 1, "Xft.dpi rounded down"},
      {0, nullptr, 144, 3840, 2160, 1, "Xft.dpi 144"},
      {0, nullptr, 95, 3840, 2160, 1, "Xft.dpi below 96: still 1"},
      {0, nullptr, 480, 3840, 2160, 4, "Xft.dpi 480 but only four fit in height"},
      {3, nullptr, 0, 1920, 1080, 2, "three do not fit in 1080 lines"},
      {3, nullptr, 0, 3840, 2160, 3, "three fit"},
      {2, nullptr, 0, 1280, 960, 2, "exactly fits"},
      {2, nullptr, 0, 1279, 2000, 1, "one column short"},
      {2, nullptr, 0, 2000, 959, 1, "one line short"},
      {2, nullptr, 0, 600, 400, 1, "nothing fits: still 1"},
      {4, nullptr, 0, 0, 0, 4, "usable area unknown"},
  };
  // Expected order: the asked scale, else a whole positive GDK_SCALE, else dpi/96 rounded down,
  // else 1. The result is then lowered until 640k by 480k fits w by h, but not below 1. Example:
  // dpi 480 gives 5, yet 2160/480 allows only 4; asked 3 on 1920x1080 drops to 2.
  for (const Case& c : cases)
    EXPECT_EQ(ChooseScale(c.asked, c.gdk, c.dpi, c.w, c.h), c.scale) << c.what;
}

TEST(WindowAreasTest, XftDpiFromResources) {
  struct Case {
    // Resource text as the X server might hand it over, or null.
    const char* resources;
    // Zero when no valid Xft.dpi line is found.
    int dpi;
  } const cases[] = {
      {nullptr, 0},
      {"", 0},
      {"Xft.dpi:\t192\n", 192},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 96.0", 96},
      {"Xft.dpi:\t120.5\n", 120},
      {"Xft.dpi :\t192\n", 192},
      {"  Xft.dpi:\t192\r\n", 192},
      {"Emacs.Xft.dpi:\t200\nXft.dpi:\t192\n", 192},
      {"Xft.dpiX:\t192\n", 0},
      {"Xft.dpi\t192\n", 0},
      {"Xft.dpi:\tlarge\n", 0},
      {"Xft.dpi:\t\nXterm.dpi: 200\n", 0},
      {"Xft.dpi:\t192abc\n", 0},
      {"*dpi:\t192\n", 0},
  };
  // A null pointer is printed as "(none)", since streaming a null char pointer is undefined.
  for (const Case& c : cases)
    EXPECT_EQ(XftDpiFrom(c.resources), c.dpi) << (c.resources ? c.resources : "(none)");
}

}  // namespace
}  // namespace glomb
