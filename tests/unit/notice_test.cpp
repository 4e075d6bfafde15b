// SPDX-License-Identifier: GPL-3.0-or-later
// Notices as the player meets them: a tablet over the board, drawn from the
// committed picture, with the game going on under it; the next click or key
// only closes it and leaves the screen as the game drew it.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

Image NoticePng() { return AssetPng("pbNotice"); }

bool Dark(Pixel p) { return ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80; }

// The tablet's pale field, where text may go (in the tablet's pixels, for
// a tablet `h` tall); all around it is carved frame that no text touches.
Rect Field(int h) { return Rect{28, 12, 256, h - 24}; }

struct NoticeTest : ::testing::Test {
  Game g;
  const Image png = NoticePng();
  const int left = kBoardX + (kBoardSize - png.w) / 2;

  void SetUp() override {
    ASSERT_EQ(png.w, 312);
    ASSERT_EQ(png.h, kBoardSize);
    g.Start();
  }
  // The tablet on show, as tall as its text needs and centred over the
  // board: its top rows are the picture's top rows, its last 40 rows the
  // picture's last 40. Its height, found by looking; 0 when none is shown.
  int ShownHeight() const {
    for (int h = 100; h <= kBoardSize; ++h) {
      const int top = kBoardY + (kBoardSize - h) / 2;
      bool same = true;
      for (int y : {0, 5, 11, h - 1, h - 6, h - 12})
        for (int x = 0; x < png.w && same; x += 3)
          same = g.p.frame.At(left + x, top + y) == png.At(x, y < h / 2 ? y : y + kBoardSize - h);
      if (same) return h;
    }
    return 0;
  }
  int Top(int h) const { return kBoardY + (kBoardSize - h) / 2; }
  // The presented frame shows the tablet's frame as the picture holds it,
  // pixel for pixel outside its text field: the picture's top over its
  // last 40 rows, the 16 rows above those a blend of the two.
  ::testing::AssertionResult FrameShowsTablet() const {
    const int h = ShownHeight();
    if (h == 0) return ::testing::AssertionFailure() << "no tablet shown";
    const Rect field = Field(h);
    for (int y = 0; y < h; ++y) {
      if (y >= h - 56 && y < h - 40) continue;
      for (int x = 0; x < png.w; ++x)
        if (!Intersection(field, Rect{x, y, 1, 1}).w &&
            g.p.frame.At(left + x, Top(h) + y) != png.At(x, y < h - 40 ? y : y + kBoardSize - h))
          return ::testing::AssertionFailure() << "tablet pixel " << x << "," << y << " of " << h << " not shown";
    }
    return ::testing::AssertionSuccess();
  }
  // The rectangle (on the window) around the dark ink in the shown field.
  Rect ShownInk() const {
    const int h = ShownHeight();
    const Rect field = Field(h);
    Rect ink;
    for (int y = field.y; y < field.y + field.h; ++y)
      for (int x = field.x; x < field.x + field.w; ++x)
        if (Dark(g.p.frame.At(left + x, Top(h) + y))) ink = Union(ink, Rect{left + x, Top(h) + y, 1, 1});
    return ink;
  }
};

TEST_F(NoticeTest, TheTabletsFieldHoldsNoInkOfItsOwn) {
  const Rect field = Field(png.h);
  for (int y = field.y; y < field.y + field.h; ++y)
    for (int x = field.x; x < field.x + field.w; ++x) ASSERT_FALSE(Dark(png.At(x, y))) << x << "," << y;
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

// A failed write is shown while the window is up; once the program is on
// its way out there is no window to read it in, so it is one line on
// standard error, and it makes the way out a failed one. The count of
// failures starts again when leaving begins.
TEST_F(NoticeTest, AFailureWhileLeavingIsToldOnStandardErrorAloneAndCounted) {
  ::testing::internal::CaptureStderr();
  g.f.notices.ReportFailure("The player list was not saved: the disk is full.");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "glomb: The player list was not saved: the disk is full.\n");
  g.Advance(1);
  ASSERT_TRUE(g.f.NoticeShown());
  g.p.Click(20, 200);
  g.Advance(1);
  ASSERT_FALSE(g.f.NoticeShown());

  g.f.notices.BeginLeaving();
  EXPECT_FALSE(g.f.notices.Failed()) << "a failure before leaving counted for the way out";
  const Image shown = g.p.frame;
  ::testing::internal::CaptureStderr();
  g.f.notices.ReportFailure("Anna's game was not saved: the disk is full.");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "glomb: Anna's game was not saved: the disk is full.\n");
  g.Advance(1);
  EXPECT_FALSE(g.f.NoticeShown());
  EXPECT_EQ(g.p.frame, shown) << FirstDifference(g.p.frame, shown);
  EXPECT_TRUE(g.f.notices.Failed());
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
       [](Game& g) { return g.f.nameEntry.NewName() == "K"; }},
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

// The text is printed in the game's font in the field, centred both ways:
// the tablet keeps its least height for a few lines and grows with a
// longer text, never cutting it.
TEST_F(NoticeTest, TextIsCentredAndTheTabletGrowsWithIt) {
  TextRenderer text("PetersburgCTT");
  const int line = text.LineHeight(11, true);
  struct Case {
    const char* text;
    int lines;
    bool grows;
  };
  const Case cases[] = {
      {"Saved.", 1, false},
      {"The name Anna is taken by a file that is not one of the game's own.", 2, false},
      {"The roster could not be read and was kept aside as GlombList.bad; a new one was started, "
       "and every player of the old one is missing from it until it is put back by hand.", 5, true},
      {"Averyveryveryveryveryveryveryveryveryveryveryveryveryveryverylongwordwithoutanyblanks", 3, false},
      {"The player list could not be read, nor put aside (permission denied), so it is left as it is and "
       "the players of this game are not kept in it: /home/somebody/.local/share/games/glomb/GlombList. "
       "The game goes on with the default roster, and what it learns is kept in no file until the list "
       "is mended by hand or moved away.", 9, true},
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
    const int h = ShownHeight();
    EXPECT_EQ(h > 100, c.grows) << h;
    const Rect ink = ShownInk();
    ASSERT_FALSE(ink.Empty());
    // Centred in the field both ways within a few pixels (and the frame
    // around the field is the picture's: nothing drawn over it).
    const Rect field = Field(h);
    const int fieldMidX = left + field.x + field.w / 2, fieldMidY = Top(h) + field.y + field.h / 2;
    EXPECT_NEAR(ink.x + ink.w / 2.0, fieldMidX, 6);
    EXPECT_NEAR(ink.y + ink.h / 2.0, fieldMidY, line / 2.0 + 2);
    // As many lines as the text needs: the ink's height tells.
    EXPECT_GT(ink.h, (c.lines - 1) * line) << "fewer lines than " << c.lines;
    EXPECT_LE(ink.h, c.lines * line + 2) << "more lines than " << c.lines;
  }
}

// A notice names a damaged roster and where it is kept, in a data home
// whose path is 60 characters long: the tablet holds the whole text, the
// path broken after its '/' and the kept file's name whole. What is shown
// is held to the expected lines drawn here straight from the face. The
// data home is this run's own, named the same in every run.
TEST(Notice, ADamagedRosterInALongDataHomeIsToldWhole) {
  const SameNamedDir dir("notices.d/home/lena-mariah/.local/share/glomb");
  const std::filesystem::path& home = dir.path();
  ASSERT_EQ(home.string(), "/proc/self/cwd/notices.d/home/lena-mariah/.local/share/glomb");
  std::ofstream(home / "GlombList") << "not a roster";
  {
    Game g(home);
    ::testing::internal::CaptureStderr();
    g.Start();
    g.Advance(1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "glomb: The player list could not be read; it is kept as " + home.string() + "/GlombList.bad.\n");
    ASSERT_TRUE(g.f.NoticeShown());
    const std::vector<std::string> lines = {
        "The player list could not be read; it",
        "is kept as /proc/self/cwd/notices.d/",
        "home/lena-mariah/.local/share/",
        "glomb/GlombList.bad.",
    };
    // The expected lines, each centred in a 244-pixel line, a line apart.
    TextRenderer text("PetersburgCTT");
    const int lineHeight = text.LineHeight(11, true);
    Image want(400, lineHeight * static_cast<int>(lines.size()) + 20);
    for (int y = 0; y < want.h; ++y)
      for (int x = 0; x < want.w; ++x) want.At(x, y) = MakePixel(255, 255, 255);
    for (std::size_t i = 0; i < lines.size(); ++i)
      text.Draw(want, 10 + (244 - text.TextWidth(lines[i], 11, true)) / 2, 10 + lineHeight * static_cast<int>(i),
                lines[i], 11, true, 0);
    // The ink of both, each from the corner of its strongest ink: the
    // strong ink of each lies within the other's (the tablet's marble is
    // a little darker than white, so the faint edges differ).
    auto inkFrom = [](const Image& im, Rect area, int darkBelow, Rect corner) {
      std::set<std::pair<int, int>> dark;
      for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
          const Pixel p = im.At(x, y);
          if (static_cast<int>((p >> 16) & 0xFF) < darkBelow && static_cast<int>((p >> 8) & 0xFF) < darkBelow &&
              static_cast<int>(p & 0xFF) < darkBelow)
            dark.insert({x - corner.x, y - corner.y});
        }
      return dark;
    };
    auto corner = [&](const Image& im, Rect area) {
      Rect ink;
      for (const auto& [x, y] : inkFrom(im, area, 40, Rect{}))
        ink = Union(ink, Rect{x, y, 1, 1});
      return ink;
    };
    const Rect shownArea{kBoardX + 6 + 28, kBoardY + 112 + 12, 256, 76};  // four lines fit the least tablet
    const Rect wantArea{0, 0, want.w, want.h};
    const Rect shownCorner = corner(g.p.frame, shownArea), wantCorner = corner(want, wantArea);
    EXPECT_EQ(shownCorner.w, wantCorner.w);
    EXPECT_EQ(shownCorner.h, wantCorner.h);
    const auto wantStrong = inkFrom(want, wantArea, 40, wantCorner), wantAny = inkFrom(want, wantArea, 200, wantCorner);
    const auto shownStrong = inkFrom(g.p.frame, shownArea, 40, shownCorner),
               shownAny = inkFrom(g.p.frame, shownArea, 160, shownCorner);
    EXPECT_GT(wantStrong.size(), 500u);
    EXPECT_TRUE(std::includes(shownAny.begin(), shownAny.end(), wantStrong.begin(), wantStrong.end()))
        << "ink of the expected lines is missing";
    EXPECT_TRUE(std::includes(wantAny.begin(), wantAny.end(), shownStrong.begin(), shownStrong.end()))
        << "ink shown that the expected lines do not have";
  }
}

// No tooltip comes over a notice or the key card: the pointer resting on
// the panel's list (whose tooltip is "Click") leaves the frame as it is
// while either is up, and the tooltip comes only once it has gone.
TEST(Notice, NoTooltipOverANoticeOrTheKeyCard) {
  for (const bool card : {false, true}) {
    SCOPED_TRACE(card ? "key card" : "notice");
    Game g;
    g.Start();
    g.p.Move(300, 130);  // on row 2 of the list
    g.Advance(700);
    ASSERT_TRUE(g.d.TooltipShown());
    ::testing::internal::CaptureStderr();
    if (card)
      g.p.Key(kKeyF1);
    else
      g.f.Notify("A notice with some words in it.");
    ::testing::internal::GetCapturedStderr();
    g.Advance(1);
    EXPECT_FALSE(g.d.TooltipShown()) << "the tooltip shown went";
    const Image shown = g.p.frame;
    g.Advance(2000);
    EXPECT_FALSE(g.d.TooltipShown());
    EXPECT_EQ(g.p.frame, shown) << FirstDifference(g.p.frame, shown);
    g.p.Key(kSpace);
    g.Advance(100);
    EXPECT_FALSE(g.d.TooltipShown()) << "the tooltip waits its while again";
    g.Advance(1000);
    EXPECT_TRUE(g.d.TooltipShown());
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

// Whether `frame` shows `lines` on the least tablet: each line centred in a
// 244-pixel line, a line apart, as drawn here straight from the face. The
// ink of both is taken from the corner of its strongest ink; the strong
// ink of each lies within the other's (the tablet's marble is a little
// darker than white, so the faint edges differ).
::testing::AssertionResult ShowsLines(const Image& frame, const std::vector<std::string>& lines) {
  TextRenderer text("PetersburgCTT");
  const int lineHeight = text.LineHeight(11, true);
  Image want(400, lineHeight * static_cast<int>(lines.size()) + 20);
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x) want.At(x, y) = MakePixel(255, 255, 255);
  for (std::size_t i = 0; i < lines.size(); ++i)
    text.Draw(want, 10 + (244 - text.TextWidth(lines[i], 11, true)) / 2, 10 + lineHeight * static_cast<int>(i),
              lines[i], 11, true, 0);
  auto inkFrom = [](const Image& im, Rect area, int darkBelow, Rect corner) {
    std::set<std::pair<int, int>> dark;
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x)
        if (const Pixel p = im.At(x, y); static_cast<int>((p >> 16) & 0xFF) < darkBelow &&
                                         static_cast<int>((p >> 8) & 0xFF) < darkBelow &&
                                         static_cast<int>(p & 0xFF) < darkBelow)
          dark.insert({x - corner.x, y - corner.y});
    return dark;
  };
  auto corner = [&](const Image& im, Rect area) {
    Rect ink;
    for (const auto& [x, y] : inkFrom(im, area, 40, Rect{})) ink = Union(ink, Rect{x, y, 1, 1});
    return ink;
  };
  const Rect shownArea{kBoardX + 6 + 28, kBoardY + 112 + 12, 256, 76};
  const Rect wantArea{0, 0, want.w, want.h};
  const Rect shownCorner = corner(frame, shownArea), wantCorner = corner(want, wantArea);
  if (shownCorner.w != wantCorner.w || shownCorner.h != wantCorner.h)
    return ::testing::AssertionFailure() << "the ink shown is " << shownCorner.w << "x" << shownCorner.h
                                         << ", the lines' " << wantCorner.w << "x" << wantCorner.h;
  const auto wantStrong = inkFrom(want, wantArea, 40, wantCorner), wantAny = inkFrom(want, wantArea, 200, wantCorner);
  const auto shownStrong = inkFrom(frame, shownArea, 40, shownCorner),
             shownAny = inkFrom(frame, shownArea, 160, shownCorner);
  if (wantStrong.size() < 300) return ::testing::AssertionFailure() << "the lines have too little ink";
  if (!std::includes(shownAny.begin(), shownAny.end(), wantStrong.begin(), wantStrong.end()))
    return ::testing::AssertionFailure() << "ink of the expected lines is missing";
  if (!std::includes(wantAny.begin(), wantAny.end(), shownStrong.begin(), shownStrong.end()))
    return ::testing::AssertionFailure() << "ink shown that the expected lines do not have";
  return ::testing::AssertionSuccess();
}

// A path is broken after a '/' only where a part of it stays on the line:
// where only its leading '/' would fit, the whole path starts the next line.
TEST(Notice, APathIsNeverBrokenAfterItsLeadingSlashAlone) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Nothing will be saved: the folder for the players' files cannot be made: /proc/1/glomb.",
       {"Nothing will be saved: the folder for", "the players' files cannot be made:", "/proc/1/glomb."}},
      {"« Mmmmmmmmm » est déjà pris par un fichier étranger au jeu : /tmp/glomb-notice-test.d/Mmmmmmmmm.",
       {"« Mmmmmmmmm » est déjà pris", "par un fichier étranger au jeu :", "/tmp/glomb-notice-test.d/",
        "Mmmmmmmmm."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Game g;
    g.Start();
    ::testing::internal::CaptureStderr();
    g.f.Notify(c.text);
    ::testing::internal::GetCapturedStderr();
    g.Advance(1);
    ASSERT_TRUE(g.f.NoticeShown());
    EXPECT_TRUE(ShowsLines(g.p.frame, c.lines));
  }
}

}  // namespace
}  // namespace glomb::testing
