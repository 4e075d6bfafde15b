// SPDX-License-Identifier: GPL-3.0-or-later
// Notices as the player meets them: a tablet over the board, drawn from the
// committed picture, with the game going on under it; the next click or key
// only closes it and leaves the screen as the game drew it.
#include <SDL.h>

#include <functional>
#include <set>

#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

Image NoticePng() { return AssetPng("pbNotice"); }

bool Dark(Pixel p) { return ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80; }

// The tablet's pale field, where text may go (in the tablet's pixels); all
// around it is carved frame that no text touches.
constexpr Rect kField{28, 12, 256, 76};

struct NoticeTest : ::testing::Test {
  Game g;
  const Image png = NoticePng();
  // The tablet lies centred over the board.
  const int left = kBoardX + (kBoardSize - png.w) / 2, top = kBoardY + (kBoardSize - png.h) / 2;

  void SetUp() override {
    ASSERT_EQ(png.w, 312);
    g.Start();
  }
  bool InField(int x, int y) const { return Intersection(kField, Rect{x, y, 1, 1}).w > 0; }
  // The presented frame shows the tablet's frame exactly as the picture
  // holds it, pixel for pixel outside its text field.
  ::testing::AssertionResult FrameShowsTablet() const {
    for (int y = 0; y < png.h; ++y)
      for (int x = 0; x < png.w; ++x)
        if (!InField(x, y) && g.p.frame.At(left + x, top + y) != png.At(x, y))
          return ::testing::AssertionFailure() << "tablet pixel " << x << "," << y << " not shown";
    return ::testing::AssertionSuccess();
  }
  // The rectangle (on the window) around the dark ink in the shown field.
  Rect ShownInk() const {
    Rect ink;
    for (int y = kField.y; y < kField.y + kField.h; ++y)
      for (int x = kField.x; x < kField.x + kField.w; ++x)
        if (Dark(g.p.frame.At(left + x, top + y))) ink = Union(ink, Rect{left + x, top + y, 1, 1});
    return ink;
  }
};

TEST_F(NoticeTest, TheTabletsFieldHoldsNoInkOfItsOwn) {
  for (int y = kField.y; y < kField.y + kField.h; ++y)
    for (int x = kField.x; x < kField.x + kField.w; ++x) ASSERT_FALSE(Dark(png.At(x, y))) << x << "," << y;
}

// A ball pulses under the notice: the back image keeps changing, the screen
// keeps the notice; the click that closes it leaves the screen showing the
// back image everywhere, the ball in its latest frame.
TEST_F(NoticeTest, ShowsOverTheBoardWhileABallPulsesUnderItAndLeavesNoTrace) {
  g.PickPlayer(1);
  g.SetBoard({".........", ".........", ".........", ".........", "....3....",
              ".........", ".........", ".........", "........."});
  g.ClickCell(5, 5);
  g.Advance(1);
  ASSERT_EQ(g.f.ui.SelX, 5);
  const Image before = g.d.BackImage();
  ::testing::internal::CaptureStderr();
  g.f.Notify("The game could not be saved: the disk is full.");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "glomb: The game could not be saved: the disk is full.\n");
  g.Advance(1);
  ASSERT_TRUE(g.f.NoticeShown());
  EXPECT_TRUE(FrameShowsTablet());
  const Rect ink = ShownInk();
  EXPECT_GT(ink.w, 100) << "no text on the notice";
  // Nothing of the notice is in the back image.
  EXPECT_EQ(g.d.BackImage(), before) << FirstDifference(g.d.BackImage(), before);

  const Image shown = g.p.frame;
  std::set<Pixel> seen;
  for (int tick = 0; tick < 4; ++tick) {
    g.Advance(300);
    seen.insert(g.d.BackImage().At(CellLeft(5) + 2, CellTop(5) + 18));  // inside the full ball, outside the small one
    EXPECT_EQ(g.p.frame, shown) << "tick " << tick << " at " << FirstDifference(g.p.frame, shown);
  }
  EXPECT_EQ(seen.size(), 2u) << "the ball did not pulse under the notice";
  EXPECT_GT(g.p.beeps, 0);

  g.Advance(150);  // the ball between two ticks
  g.p.Click(20, 200);
  g.Advance(1);
  EXPECT_FALSE(g.f.NoticeShown());
  EXPECT_EQ(g.p.frame, g.d.BackImage()) << FirstDifference(g.p.frame, g.d.BackImage());
  EXPECT_EQ(g.ShownCell(5, 5), g.ExpectedCell(5, 5, 3, 5 * g.f.ui.SelPoza));
}

// Whatever the closing press lands on, it only closes the notice; moves
// still light the keys, and the next press acts.
TEST(Notice, TheClickOrKeyThatClosesItDoesNothingElse) {
  struct Case {
    const char* name;
    std::function<void(Game&)> setUp;
    std::function<void(Game&)> press;
    std::function<bool(Game&)> acted;
  };
  const Case cases[] = {
      {"a row of the panel", [](Game&) {}, [](Game& g) { g.ClickRow(1); },
       [](Game& g) { return g.f.roster.CurPlayer == 1 && !g.d.hotspot(HotspotId::imMenu).Visible; }},
      {"a right click on a row", [](Game&) {}, [](Game& g) { g.ClickRow(1, kRightButton); },
       [](Game& g) { return g.f.roster.CurPlayer == 1 && g.d.hotspot(HotspotId::imMenu).Visible; }},
      {"a letter in the name entry", [](Game& g) { g.p.Click(183, 237); }, [](Game& g) { g.p.Key('K'); },
       [](Game& g) { return g.f.ui.NewName == "K"; }},
      {"a free cell with a ball picked",
       [](Game& g) {
         g.PickPlayer(1);
         g.SetBoard({"2........", ".........", ".........", ".........", ".........",
                     ".........", ".........", ".........", "........."});
         g.ClickCell(1, 1);
       },
       [](Game& g) { g.ClickCell(2, 1); }, [](Game& g) { return g.f.game.Pole(2, 1) == 2; }},
      {"the New Game key",
       [](Game& g) {
         g.PickPlayer(1);
         g.f.game.Score = 7;
       },
       [](Game& g) { g.p.Click(260, 435); }, [](Game& g) { return g.f.game.Score == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.Start();
    c.setUp(g);
    g.Advance(1);
    g.f.Notify("A notice.");
    g.Advance(1);
    ASSERT_TRUE(g.f.NoticeShown());
    c.press(g);
    g.Advance(1000);
    EXPECT_FALSE(g.f.NoticeShown());
    EXPECT_FALSE(c.acted(g)) << "the closing press acted";
    if (c.acted(g)) continue;
    c.press(g);
    g.Advance(1000);
    EXPECT_TRUE(c.acted(g)) << "the next press did not act";
  }
}

// The pointer still lights the keys while a notice is up.
TEST_F(NoticeTest, KeysLightUnderThePointerWhileItIsUp) {
  g.PickPlayer(1);
  g.f.Notify("A notice.");
  g.p.Move(260, 435);  // over New Game
  g.Advance(1);
  EXPECT_TRUE(g.f.NoticeShown());
  EXPECT_TRUE(g.d.hotspot(HotspotId::imKeyNGSLQBG).Visible);
  EXPECT_EQ(g.p.frame.At(260, 435), g.sp.pbKeyNG.At(25, 23));
}

// The text is printed in the game's font in the field: short text on one
// line around the field's middle, long text on up to three lines.
TEST_F(NoticeTest, TextIsCentredAndWrappedOntoUpToThreeLines) {
  TextRenderer text("PetersburgCTT");
  const int line = text.LineHeight(11, true);
  struct Case {
    const char* text;
    int lines;
  };
  const Case cases[] = {
      {"Saved.", 1},
      {"The name Anna is taken by a file that is not one of the game's own.", 2},
      {"The roster could not be read and was kept aside as GlombList.bad; a new one was started, "
       "and every player of the old one is missing from it until it is put back by hand.", 3},
      // A word wider than a line is cut where it meets the field's edge.
      {"Averyveryveryveryveryveryveryveryveryveryveryveryveryveryverylongwordwithoutanyblanks", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g.d.FontSize = 20;  // the slots' text settings, which the notice leaves as they are
    g.d.FontBold = false;
    g.d.ForeColor = RGB(100, 100, 100);
    ::testing::internal::CaptureStderr();
    g.f.Notify(c.text);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(g.d.FontSize, 20);
    EXPECT_FALSE(g.d.FontBold);
    EXPECT_EQ(g.d.ForeColor, RGB(100, 100, 100));
    g.Advance(1);
    EXPECT_TRUE(FrameShowsTablet());
    const Rect ink = ShownInk();
    ASSERT_FALSE(ink.Empty());
    // Centred in the field both ways, within a few pixels.
    const int fieldMidX = left + kField.x + kField.w / 2, fieldMidY = top + kField.y + kField.h / 2;
    EXPECT_NEAR(ink.x + ink.w / 2.0, fieldMidX, 6);
    EXPECT_NEAR(ink.y + ink.h / 2.0, fieldMidY, line / 2.0 + 2);
    // As many lines as the text needs: the ink's height tells.
    EXPECT_GT(ink.h, (c.lines - 1) * line) << "fewer lines than " << c.lines;
    EXPECT_LE(ink.h, c.lines * line + 2) << "more lines than " << c.lines;
  }
}

// A second notice replaces the first: the screen shows the second as a
// notice given alone would be.
TEST(Notice, ASecondNoticeReplacesTheFirst) {
  Game alone, both;
  for (Game* g : {&alone, &both}) {
    g->Start();
    ::testing::internal::CaptureStderr();
    if (g == &both) g->f.Notify("The first notice, with rather more words in it than the second.");
    g->f.Notify("The second.");
    ::testing::internal::GetCapturedStderr();
    g->Advance(1);
  }
  EXPECT_EQ(both.p.frame, alone.p.frame) << FirstDifference(both.p.frame, alone.p.frame);
  both.p.Key('A');
  both.Advance(1);
  EXPECT_FALSE(both.f.NoticeShown()) << "one press closes it";
  EXPECT_EQ(both.p.frame, both.d.BackImage());
}

}  // namespace
}  // namespace glomb::testing
