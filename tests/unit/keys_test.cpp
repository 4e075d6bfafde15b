// SPDX-License-Identifier: GPL-3.0-or-later
// The keys as the pointer finds them: each lights up while the pointer is
// over it and returns to its plain look when the pointer leaves through its
// surround; the exit key draws the pointer gliding onto the door and then
// opens the door in a loop. Everything is checked in the presented frame.
#include <utility>
#include <vector>

#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

::testing::AssertionResult SamePixels(const Image& shown, const Image& want) {
  if (shown.w != want.w || shown.h != want.h) return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x)
      if (shown.At(x, y) != want.At(x, y))
        return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

// Start-up ends on the player panel over the board, nothing lit.
void StartOnPanel(Game& g) {
  g.Start();
  g.Advance(1);
}

// Moves the pointer and lets a moment pass (far less than a tooltip's delay).
void MoveTo(Game& g, int x, int y) {
  g.p.Move(x, y);
  g.Advance(1);
}
void MoveTo(Game& g, std::pair<int, int> at) { MoveTo(g, at.first, at.second); }

bool Shown(const Game& g, HotspotId h) { return g.d.hotspot(h).Visible; }

// The w x h rectangle at (x, y) of the presented frame shows that part of `sheet`.
::testing::AssertionResult Shows(const Game& g, int x, int y, int w, int h, Picture sheet, int sx, int sy) {
  return SamePixels(Crop(g.p.frame, x, y, w, h), Crop(sheet, sx, sy, w, h));
}
::testing::AssertionResult NewGamePlain(const Game& g) { return Shows(g, 235, 412, 51, 47, g.sp.pbForm, 235, 412); }
::testing::AssertionResult NewGameLit(const Game& g) { return Shows(g, 235, 412, 51, 47, g.sp.pbKeyNG, 0, 0); }
::testing::AssertionResult MenuPlain(const Game& g) { return Shows(g, 298, 412, 51, 47, g.sp.pbForm, 298, 412); }
::testing::AssertionResult MenuLit(const Game& g) { return Shows(g, 298, 412, 51, 47, g.sp.pbKeySL, 0, 0); }

// One key with its surround: where the pointer finds each, the key's frames
// and the picture its plain look comes from.
struct HoverKey {
  const char* name;
  HotspotId key, surround;
  std::pair<int, int> onKey, elsewhereOnKey, onSurroundOnly;
  Picture Sprites::*sheet;  // lit frame at (0, 0), pressed frame below it
  int w, h, litX, litY;
  Picture Sprites::*plain;
  int plainSx, plainSy, plainX, plainY;
};

const HoverKey kHoverKeys[] = {
    {"New player", HotspotId::imKeyNP, HotspotId::imKeyNPBG, {183, 237}, {170, 255}, {130, 170},
     &Sprites::pbKeyNP, 42, 55, 162, 210, &Sprites::pbMenu, 1, 139, 162, 210},
    {"Delete", HotspotId::imKeyDP, HotspotId::imKeyDPBG, {457, 237}, {440, 260}, {510, 300},
     &Sprites::pbKeyDP, 42, 55, 436, 210, &Sprites::pbMenu, 275, 139, 436, 210},
    // The confirm key lights one pixel right of where its plain look goes.
    {"Name confirm", HotspotId::imKeyEYNenter, HotspotId::imKeyEYNenterBG, {473, 207}, {456, 224}, {560, 290},
     &Sprites::pbEYNEnter, 64, 63, 443, 177, &Sprites::pbEYN, 259, 13, 442, 177},
    {"New Game", HotspotId::imKeyNG, HotspotId::imKeyNGSLQBG, {260, 435}, {240, 455}, {200, 470},
     &Sprites::pbKeyNG, 51, 47, 235, 412, &Sprites::pbForm, 235, 412, 235, 412},
    {"Menu", HotspotId::imKeySL, HotspotId::imKeyNGSLQBG, {323, 435}, {345, 414}, {200, 470},
     &Sprites::pbKeySL, 51, 47, 298, 412, &Sprites::pbForm, 298, 412, 298, 412},
};

// Over the key: lit, every time the pointer moves there, so a pressed frame
// left by a click gives way. Over the surround: plain, and the surround goes
// away on that first movement.
TEST(KeyHover, EachKeyLightsUnderThePointerAndGoesPlainOverItsSurround) {
  for (const HoverKey& k : kHoverKeys) {
    SCOPED_TRACE(k.name);
    Game g;
    StartOnPanel(g);
    const Picture sheet = g.sp.*k.sheet;
    const Picture plain = g.sp.*k.plain;
    ASSERT_FALSE(Crop(sheet, 0, 0, k.w, k.h) == Crop(sheet, 0, k.h, k.w, k.h)) << "lit and pressed look alike";
    // The confirm key exists only while a name is typed.
    if (k.key == HotspotId::imKeyEYNenter) g.d.hotspot(HotspotId::imKeyEYNenter).Visible = true;
    ASSERT_FALSE(Shown(g, k.surround));

    MoveTo(g, k.onKey);
    EXPECT_TRUE(Shows(g, k.litX, k.litY, k.w, k.h, sheet, 0, 0));
    EXPECT_TRUE(Shown(g, k.surround));

    // A click handler leaves the pressed frame; the next movement lights it.
    g.d.PaintPicture(sheet, k.litX, k.litY, k.w, k.h, 0, k.h);
    g.Advance(1);
    ASSERT_TRUE(Shows(g, k.litX, k.litY, k.w, k.h, sheet, 0, k.h));
    MoveTo(g, k.elsewhereOnKey);
    EXPECT_TRUE(Shows(g, k.litX, k.litY, k.w, k.h, sheet, 0, 0));

    // Pressed again, then the pointer leaves: the plain look, not the pressed one.
    g.d.PaintPicture(sheet, k.litX, k.litY, k.w, k.h, 0, k.h);
    MoveTo(g, k.onSurroundOnly);
    EXPECT_TRUE(Shows(g, k.plainX, k.plainY, k.w, k.h, plain, k.plainSx, k.plainSy));
    EXPECT_FALSE(Shown(g, k.surround));
  }
}

// The pointer may leave the window from a key without crossing its
// surround (the keys lie near the window's edges): each lit key goes plain
// all the same, and the surround goes.
TEST(KeyHover, LeavingTheWindowFromAKeyPutsItBackToPlain) {
  for (const HoverKey& k : kHoverKeys) {
    SCOPED_TRACE(k.name);
    Game g;
    StartOnPanel(g);
    if (k.key == HotspotId::imKeyEYNenter) g.d.hotspot(HotspotId::imKeyEYNenter).Visible = true;
    MoveTo(g, k.onKey);
    ASSERT_TRUE(Shows(g, k.litX, k.litY, k.w, k.h, g.sp.*k.sheet, 0, 0));
    g.p.Leave();
    g.Advance(1);
    EXPECT_TRUE(Shows(g, k.plainX, k.plainY, k.w, k.h, g.sp.*k.plain, k.plainSx, k.plainSy));
    EXPECT_FALSE(Shown(g, k.surround));
  }
}

// A quick hand goes straight from one bottom key to the other without
// touching the gap between them: only the key under the pointer is lit.
TEST(KeyHover, NewGameToMenuAndBackLightsOnlyTheKeyUnderThePointer) {
  Game g;
  StartOnPanel(g);
  struct Step {
    std::pair<int, int> at;
    bool newGameLit;
  };
  for (const Step& s : {Step{{260, 435}, true}, Step{{323, 435}, false}, Step{{262, 440}, true}}) {
    SCOPED_TRACE(::testing::Message() << "pointer at " << s.at.first << "," << s.at.second);
    MoveTo(g, s.at);
    EXPECT_EQ(bool(NewGameLit(g)), s.newGameLit);
    EXPECT_EQ(bool(NewGamePlain(g)), !s.newGameLit);
    EXPECT_EQ(bool(MenuLit(g)), !s.newGameLit);
    EXPECT_EQ(bool(MenuPlain(g)), s.newGameLit);
    EXPECT_TRUE(Shown(g, HotspotId::imKeyNGSLQBG));
  }
}

// Leaving the bottom keys through their shared surround, or straight out of
// the window, puts back both keys and the closed door, and stops the door,
// whatever was lit or running; nothing is left to wake the game.
TEST(KeyHover, LeavingTheBottomKeysRestoresThemAndStopsTheDoor) {
  struct Case {
    const char* what;
    std::pair<int, int> at;
    double stay;  // time spent over the key before leaving
  };
  const Case cases[] = {
      {"New Game lit", {260, 435}, 1},
      {"Menu lit", {323, 435}, 1},
      {"exit key gliding", {390, 430}, 60},
      {"exit door opening", {390, 430}, 560},
  };
  for (const bool outOfTheWindow : {false, true}) for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(outOfTheWindow ? "out of the window" : "through the surround");
    Game g;
    StartOnPanel(g);
    g.p.Move(c.at.first, c.at.second);
    g.Advance(c.stay);
    // The door's corner once put back: the saved background under the key,
    // then the closed door over its top-left part.
    Image door = Crop(g.p.frame, kExitDoorX, kExitDoorY, 65, 65);
    CopyRect(door, 5, 5, 60, 60, g.sp.pbExitBack, 0, 0);
    CopyRect(door, 0, 0, 36, 36, g.sp.pbExit, 0, 0);

    if (outOfTheWindow) {
      g.p.Leave();
      g.Advance(1);
    } else {
      MoveTo(g, 200, 470);
    }
    EXPECT_TRUE(NewGamePlain(g));
    EXPECT_TRUE(MenuPlain(g));
    EXPECT_TRUE(SamePixels(Crop(g.p.frame, kExitDoorX, kExitDoorY, 65, 65), door));
    EXPECT_FALSE(Shown(g, HotspotId::imKeyNGSLQBG));
    for (const TimerId t : {TimerId::tAni, TimerId::tSelAni, TimerId::tGameOver, TimerId::tExitAni, TimerId::tRefused})
      EXPECT_FALSE(g.d.timer(t).Enabled()) << "a timer still runs: " << static_cast<int>(t);
    const Image still = g.p.frame;
    g.Advance(1000);
    EXPECT_TRUE(SamePixels(g.p.frame, still)) << "the door went on moving";
  }
}

// While a name is typed the New key neither lights nor goes plain.
TEST(KeyHover, NameEntryKeepsTheNewKeyAsItIs) {
  Game g;
  StartOnPanel(g);
  const std::pair<int, int> onKey{183, 237}, onSurround{130, 170};
  g.d.hotspot(HotspotId::imKeyEYNenter).Visible = true;
  Image before = g.p.frame;
  MoveTo(g, onKey);
  EXPECT_TRUE(SamePixels(g.p.frame, before));
  EXPECT_FALSE(Shown(g, HotspotId::imKeyNPBG));

  // Lit before the entry opened: it stays lit, and so does its surround.
  g.d.hotspot(HotspotId::imKeyEYNenter).Visible = false;
  MoveTo(g, onKey.first + 1, onKey.second);
  ASSERT_TRUE(Shows(g, 162, 210, 42, 55, g.sp.pbKeyNP, 0, 0));
  g.d.hotspot(HotspotId::imKeyEYNenter).Visible = true;
  before = g.p.frame;
  MoveTo(g, onSurround);
  EXPECT_TRUE(SamePixels(g.p.frame, before));
  EXPECT_TRUE(Shown(g, HotspotId::imKeyNPBG));
}

// A key the keyboard presses has no pointer on it to take the pressed look
// away: it goes back to plain once its action is done.
TEST(KeyHover, KeysPressedFromTheKeyboardGoBackToPlain) {
  const struct {
    const char* what;
    std::int16_t key, shift;
    bool onGame;  // the key acts on a game (else on the panel with row 2 marked)
    int x, y, w, h;
    Picture Sprites::*plain;
    int sx, sy;
    Form::Screen after;
    std::int16_t players;
  } cases[] = {
      {"Ctrl+N", 'N', kCtrlMask, true, 235, 412, 51, 47, &Sprites::pbForm, 235, 412, Form::Screen::Game, 2},
      {"Escape", kEscape, 0, true, 298, 412, 51, 47, &Sprites::pbForm, 298, 412, Form::Screen::Panel, 2},
      {"Delete", kKeyDelete, 0, false, 436, 210, 42, 55, &Sprites::pbMenu, 275, 139, Form::Screen::Panel, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    StartWith(g, " 5 Anna\r\n 3 Bob\r\n");
    if (c.onGame) {
      g.PickPlayer(1);
      ASSERT_EQ(g.f.Showing(), Form::Screen::Game);
      g.f.game.Score = 7;
    } else {
      g.ClickRow(2, kRightButton);
      g.Advance(1);
      ASSERT_EQ(g.f.roster.CurPlayer, 2);
    }
    g.p.Key(c.key, c.shift);
    g.Advance(250);
    // The key acted...
    EXPECT_EQ(g.f.Showing(), c.after);
    EXPECT_EQ(g.f.roster.PlayerCount, c.players);
    if (c.after == Form::Screen::Game) {
      EXPECT_EQ(g.f.game.Score, 0);
    }
    // ...and looks as it did before it was pressed.
    EXPECT_TRUE(Shows(g, c.x, c.y, c.w, c.h, g.sp.*c.plain, c.sx, c.sy));
  }
}

// --- The exit key ------------------------------------------------------------

constexpr int kExitL = 376, kExitT = 421;

// The exit key's corner as it must look with the arrow's tip at (gx, gy)
// from the key's corner, over the saved background.
Image ExpectedGlide(const Game& g, int gx, int gy) {
  Image want = Crop(g.sp.pbExitBack, 0, 0, 60, 60);
  CopyMasked(want, gx, gy, 32, 32, g.d.MouseIcon, g.d.MouseIconMask, 0, 0);
  return want;
}
::testing::AssertionResult ShowsGlide(const Game& g, int gx, int gy) {
  return SamePixels(Crop(g.p.frame, kExitL, kExitT, 60, 60), ExpectedGlide(g, gx, gy));
}
::testing::AssertionResult ShowsDoor(const Game& g, int frame) {
  return SamePixels(Crop(g.p.frame, kExitDoorX, kExitDoorY, 36, 36), Crop(g.sp.pbExit, 0, 36 * frame, 36, 36));
}

// The arrow glides from where the pointer came onto the key to its resting
// place on the door in five steps of 30 ms.
TEST(ExitKey, ThePointerGlidesOntoTheDoorFromWhereItCameIn) {
  struct Case {
    std::pair<int, int> enteredAt;  // from the key's corner
    std::vector<std::pair<int, int>> tips;
  };
  const Case cases[] = {
      {{0, 0}, {{3, 2}, {6, 3}, {8, 5}, {11, 6}, {14, 8}}},
      {{26, 25}, {{24, 22}, {21, 18}, {19, 15}, {16, 11}, {14, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "entered at " << c.enteredAt.first << "," << c.enteredAt.second);
    Game g;
    StartOnPanel(g);
    ASSERT_FALSE(ExpectedGlide(g, 3, 2) == ExpectedGlide(g, 4, 2)) << "the arrow leaves no mark";
    MoveTo(g, kExitL + c.enteredAt.first, kExitT + c.enteredAt.second);
    for (std::size_t step = 0; step < c.tips.size(); ++step) {
      SCOPED_TRACE(::testing::Message() << "step " << step + 1);
      const Image before = g.p.frame;
      g.Advance(step == 0 ? 28 : 29);
      EXPECT_TRUE(SamePixels(g.p.frame, before)) << "a step came early";
      g.Advance(1);
      EXPECT_TRUE(ShowsGlide(g, c.tips[step].first, c.tips[step].second));
    }
  }
}

// After the glide the door opens and closes through frames 1..15, one every
// 100 ms, and starts over at frame 1.
TEST(ExitKey, TheDoorLoopsThroughItsFramesAfterTheGlide) {
  Game g;
  StartOnPanel(g);
  g.p.Move(kExitL + 14, kExitT + 9);
  g.Advance(150);
  ASSERT_TRUE(ShowsGlide(g, 14, 8));
  std::vector<int> order;
  for (int f = 1; f <= 15; ++f) order.push_back(f);
  order.insert(order.end(), {1, 2, 3});
  for (int frame : order) {
    SCOPED_TRACE(::testing::Message() << "door frame " << frame);
    const Image before = g.p.frame;
    g.Advance(99);
    EXPECT_TRUE(SamePixels(g.p.frame, before)) << "a frame came early";
    g.Advance(1);
    EXPECT_TRUE(ShowsDoor(g, frame));
  }
}

// Once the animation runs, the pointer moving on over the key changes
// nothing: neither the glide's course nor the door's order.
TEST(ExitKey, MovingOverTheKeyWhileItRunsChangesNothing) {
  Game g;
  StartOnPanel(g);
  g.p.Move(kExitL, kExitT);
  g.Advance(60);
  ASSERT_TRUE(ShowsGlide(g, 6, 3));
  MoveTo(g, kExitL + 26, kExitT + 25);
  MoveTo(g, kExitL + 10, kExitT + 10);
  g.Advance(28);
  EXPECT_TRUE(ShowsGlide(g, 8, 5));
  g.Advance(60 + 400);  // the glide's last two steps and door frames 1..4
  ASSERT_TRUE(ShowsDoor(g, 4));
  MoveTo(g, kExitL + 3, kExitT + 3);
  g.Advance(99);
  EXPECT_TRUE(ShowsDoor(g, 5));
}

}  // namespace
}  // namespace glomb::testing
