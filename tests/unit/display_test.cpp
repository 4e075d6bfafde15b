// SPDX-License-Identifier: GPL-3.0-or-later
// The display services over the headless platform: the keyed copy, routing
// of pointer events to hotspots, timers on the virtual clock, nested event
// handling inside Delay, tooltips and cursors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/number_forms.h"
#include "layout/catalogue.h"
#include "window/game_controls.h"
#include "display/display.h"
#include "tests/unit/print_rect.h"
#include "display/platform_headless.h"
#include "display/text.h"
#include "display/transparent.h"

namespace glomb {
namespace {

const Pixel kKey = PixelFromColor(kKeyColor);

// Records every handler call as a line of text.
class RecordingSink : public EventSink {
 public:
  std::vector<std::string> log;
  std::function<void(TimerId)> onTick;  // the game's own names for the timers
  std::function<void()> onFormDown;
  std::function<void()> onActivate;
  std::function<void()> onLoad;

  void Form_Load() override {
    log.push_back("Load");
    if (onLoad) onLoad();
  }
  void Form_Activate() override {
    log.push_back("Activate");
    if (onActivate) onActivate();
  }
  void Form_Unload() override { log.push_back("Unload"); }
  void FirstFrameShown() override { log.push_back("FirstFrameShown"); }
  void FontChanged() override { log.push_back("FontChanged"); }
  void TimerTick(int t) override {
    log.push_back("Tick " + std::to_string(t));
    if (onTick) onTick(static_cast<TimerId>(t));
  }
  void HotspotMouseMove(int h, std::int16_t B, std::int16_t, float X, float Y) override {
    log.push_back("Move " + std::string(Name(h)) + " " + std::to_string(B) + " " + Fmt(X) + " " + Fmt(Y));
  }
  void HotspotMouseDown(int h, std::int16_t B, std::int16_t S, float X, float Y) override {
    log.push_back("Down " + std::string(Name(h)) + " " + std::to_string(B) + " " + std::to_string(S) + " " +
                  Fmt(X) + " " + Fmt(Y));
  }
  void Form_MouseDown(std::int16_t B, std::int16_t, float X, float Y) override {
    log.push_back("FormDown " + std::to_string(B) + " " + Fmt(X) + " " + Fmt(Y));
    if (onFormDown) onFormDown();
  }
  void Form_KeyDown(std::int16_t K, std::int16_t S) override {
    log.push_back("Key " + std::to_string(K) + " " + std::to_string(S));
  }

  Display* d = nullptr;
  const char* Name(int h) { return d->hotspot(h).name; }
  static std::string Fmt(float v) { return std::to_string(static_cast<int>(v)); }
};

struct DisplayTest : ::testing::Test {
  HeadlessPlatform p;
  Display d{p};
  RecordingSink sink;
  DisplayTest() {
    d.SetControls(InitialHotspots(), InitialIntervals(), kOverlayCount);
    sink.d = &d;
    d.Attach(sink);
    // The whole first frame, as the window's opening puts it on screen.
    d.hDC();
    d.Refresh();
  }
  void Advance(double ms) { d.RunUntil(d.Now() + ms); }
};

// --- Keyed copy -------------------------------------------------------------

Image Filled(int w, int h, Pixel p) { return Image(w, h, p); }

TEST(TransparentCopy, AllKeySourceLeavesDestinationUnchanged) {
  Image dest(20, 20);
  for (int i = 0; i < 400; ++i) dest.px[i] = static_cast<Pixel>(i * 2654435761u) & 0xFFFFFF;
  const Image before = dest;
  PaintTransparentPicture(dest, 3, 4, 10, 10, Filled(10, 10, kKey), 0, 0, kKeyColor, 0);
  EXPECT_EQ(dest, before);
}

TEST(TransparentCopy, PixelsOneChannelFromTheKeyAreCopied) {
  const Pixel nearKey[] = {MakePixel(137, 255, 0), MakePixel(139, 255, 0), MakePixel(138, 254, 0),
                           MakePixel(138, 255, 1)};
  Image src(4, 2, kKey);
  for (int i = 0; i < 4; ++i) src.At(i, 0) = nearKey[i];
  Image dest(4, 2, MakePixel(9, 9, 9));
  PaintTransparentPicture(dest, 0, 0, 4, 2, src, 0, 0, kKeyColor, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dest.At(i, 0), nearKey[i]) << i;
    EXPECT_EQ(dest.At(i, 1), MakePixel(9, 9, 9)) << i;
  }
}

TEST(TransparentCopy, WhatWasDrawnEarlierSurvivesUnderTransparentPixels) {
  // A "ball" and a line of "text" drawn earlier, then a sprite with a hole.
  Image dest(16, 16, MakePixel(50, 60, 70));
  Image ball(16, 16, kKey);
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) ball.At(x, y) = MakePixel(200, 0, 0);
  PaintTransparentPicture(dest, 0, 0, 16, 16, ball, 0, 0, kKeyColor, 0);
  for (int x = 0; x < 16; ++x) dest.At(x, 1) = 0;  // text
  const Image before = dest;

  Image frame(16, 16, kKey);
  for (int x = 0; x < 16; ++x) frame.At(x, 15) = MakePixel(1, 2, 3);  // only the bottom row is solid
  PaintTransparentPicture(dest, 0, 0, 16, 16, frame, 0, 0, kKeyColor, 0);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(dest.At(x, y), before.At(x, y)) << x << "," << y;
  for (int x = 0; x < 16; ++x) EXPECT_EQ(dest.At(x, 15), MakePixel(1, 2, 3));
}

TEST(TransparentCopy, CopiesFromTheSourcePointAndClipsAtEdges) {
  Image sheet(2, 6, kKey);
  sheet.At(1, 4) = MakePixel(1, 1, 1);  // frame 2 of a 2 x 2 strip
  Image dest(3, 3, MakePixel(5, 5, 5));
  PaintTransparentPicture(dest, 1, 1, 2, 2, sheet, 0, 4, kKeyColor, 0);
  EXPECT_EQ(dest.At(2, 1), MakePixel(1, 1, 1));
  EXPECT_EQ(dest.At(1, 1), MakePixel(5, 5, 5));
  // Partly outside the destination: no crash, the inside part is drawn.
  Image solid(4, 4, MakePixel(7, 7, 7));
  PaintTransparentPicture(dest, -2, -2, 4, 4, solid, 0, 0, kKeyColor, 0);
  EXPECT_EQ(dest.At(0, 0), MakePixel(7, 7, 7));
  EXPECT_EQ(dest.At(1, 1), MakePixel(7, 7, 7));
  EXPECT_EQ(dest.At(2, 2), MakePixel(5, 5, 5));
}

TEST(MaskedCopy, TheCursorPictureIsDrawnThroughItsMask) {
  Image arrow(3, 1);
  arrow.At(0, 0) = 0;                    // black outline
  arrow.At(1, 0) = MakePixel(255, 255, 255);
  arrow.At(2, 0) = MakePixel(0, 0, 0);   // outside the mask: never drawn
  const std::vector<std::uint8_t> mask = {1, 1, 0};
  Image dest(4, 1, MakePixel(9, 9, 9));
  CopyMasked(dest, 1, 0, 3, 1, arrow, mask, 0, 0);
  EXPECT_EQ(dest.At(0, 0), MakePixel(9, 9, 9));
  EXPECT_EQ(dest.At(1, 0), 0u);
  EXPECT_EQ(dest.At(2, 0), MakePixel(255, 255, 255));
  EXPECT_EQ(dest.At(3, 0), MakePixel(9, 9, 9));
}

// --- Routing ---------------------------------------------------------------

TEST_F(DisplayTest, PointerEventsGoToTheFrontmostShownHotspotInTwips) {
  // imKeyNG (235, 412) lies inside imKeyNGSLQBG (170, 330) and in front of it.
  d.hotspot(HotspotId::imKeyNGSLQBG).Visible = true;
  p.Move(240, 420, kLeftButton);
  p.Click(240, 420, kRightButton, kShiftMask);
  p.Move(200, 350);
  Advance(1);
  const std::vector<std::string> want = {"Move imKeyNG 1 75 120", "Down imKeyNG 2 1 75 120",
                                         "Move imKeyNGSLQBG 0 450 300"};
  std::vector<std::string> got;
  for (auto& l : sink.log)
    if (l.rfind("Move", 0) == 0 || l.rfind("Down", 0) == 0) got.push_back(l);
  // Click() sends a move before the press.
  got.erase(got.begin() + 1);
  EXPECT_EQ(got, want);
}

TEST_F(DisplayTest, HiddenHotspotsGetNothingAndShownOnesSwallowClicks) {
  struct Case {
    bool bgShown;
    int x, y;
    std::string want;
  };
  const Case cases[] = {
      // The board's bottom rows with the surround hidden: the window gets it.
      {false, 300, 350, "FormDown 1 300 350"},
      // The same spot with the surround shown: the surround takes the click
      // though it has nothing to do with it.
      {true, 300, 350, "Down imKeyNGSLQBG 1 0 1950 300"},
      // imMenu is hidden at start: the board click reaches the window.
      {false, 300, 200, "FormDown 1 300 200"},
  };
  for (const Case& c : cases) {
    sink.log.clear();
    d.hotspot(HotspotId::imKeyNGSLQBG).Visible = c.bgShown;
    p.Click(c.x, c.y);
    Advance(1);
    ASSERT_FALSE(sink.log.empty());
    EXPECT_EQ(sink.log.back(), c.want) << c.x << "," << c.y << " bg " << c.bgShown;
  }
}

TEST_F(DisplayTest, KeysReachTheWindow) {
  p.Key(65, kShiftMask);
  Advance(1);
  EXPECT_EQ(sink.log.back(), "Key 65 1");
}

// --- Timers ------------------------------------------------------------------

TEST_F(DisplayTest, TimersTickOncePerIntervalWhileEnabled) {
  d.timer(TimerId::tAni).SetEnabled(true);  // 40 ms
  Advance(39);
  EXPECT_TRUE(sink.log.empty());
  Advance(1);
  EXPECT_EQ(sink.log.size(), 1u);
  Advance(200);
  EXPECT_EQ(sink.log.size(), 6u);  // 40, 80, ..., 240
  d.timer(TimerId::tAni).SetEnabled(false);
  Advance(1000);
  EXPECT_EQ(sink.log.size(), 6u);
}

TEST_F(DisplayTest, ANewIntervalAppliesFromNowOn) {
  Timer& t = d.timer(TimerId::tExitAni);
  t.SetInterval(30);
  t.SetEnabled(true);
  Advance(90);
  EXPECT_EQ(sink.log.size(), 3u);
  t.SetInterval(100);
  Advance(99);
  EXPECT_EQ(sink.log.size(), 3u);
  Advance(1);
  EXPECT_EQ(sink.log.size(), 4u);
}

TEST_F(DisplayTest, TimersTickInDeadlineOrder) {
  d.timer(TimerId::tSelAni).SetEnabled(true);   // 300
  d.timer(TimerId::tAni).SetEnabled(true);      // 40
  d.timer(TimerId::tGameOver).SetEnabled(true); // 2000
  d.timer(TimerId::tAni).SetEnabled(false);
  Advance(2000);
  ASSERT_GE(sink.log.size(), 2u);
  EXPECT_EQ(sink.log.front(), "Tick 1");
  EXPECT_EQ(sink.log.back(), "Tick 2");
  EXPECT_EQ(sink.log.size(), 7u);  // six of tSelAni, one of tGameOver
}

// --- Delay --------------------------------------------------------------------

TEST_F(DisplayTest, DelayRunsOtherHandlersInsideItAndTakesItsPasses) {
  // A handler that waits with Delay(300); a click and timer ticks queued
  // meanwhile are handled inside the wait, before it returns.
  std::vector<std::string> order;
  sink.onFormDown = [&] {
    if (order.empty()) {
      order.push_back("wait");
      p.Click(10, 10);
      d.timer(TimerId::tAni).SetEnabled(true);
      const double start = d.Now();
      d.Delay(300);
      order.push_back("resumed after " + std::to_string(static_cast<int>(d.Now() - start + 0.5)) + " ms");
      d.timer(TimerId::tAni).SetEnabled(false);
    } else {
      order.push_back("nested click");
    }
  };
  sink.onTick = [&](TimerId) { order.push_back("tick"); };
  p.Click(5, 5);
  Advance(1);
  const std::vector<std::string> want = {"wait", "nested click", "resumed after 30 ms"};
  // 30 ms of passes cover no 40 ms tick.
  EXPECT_EQ(order, want);
}

TEST_F(DisplayTest, DelayZeroHandlesNothing) {
  p.Click(5, 5);
  d.Delay(0);
  EXPECT_TRUE(sink.log.empty());
  d.Delay(1);
  EXPECT_EQ(sink.log.size(), 1u);
}

TEST_F(DisplayTest, ATimerDoesNotTickInsideItsOwnHandler) {
  int depth = 0, maxDepth = 0, ticks = 0;
  sink.onTick = [&](TimerId) {
    ++ticks;
    maxDepth = std::max(maxDepth, ++depth);
    d.Delay(1000);  // 100 ms of waiting, more than two intervals of tAni
    --depth;
  };
  d.timer(TimerId::tAni).SetEnabled(true);
  Advance(200);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_GE(ticks, 2);
}

// --- Tooltip and cursor ---------------------------------------------------------

TEST_F(DisplayTest, TooltipAppearsAfterRestingAndNeverEntersTheBackImage) {
  const Image back = d.BackImage();
  p.Move(250, 430);  // over imKeyNG, "New Game"
  Advance(400);
  EXPECT_FALSE(d.TooltipShown());
  Advance(150);
  ASSERT_TRUE(d.TooltipShown());
  EXPECT_EQ(d.BackImage(), back);
  EXPECT_NE(p.frame, back);  // the presented frame carries the box
  p.Move(20, 20);            // off every hotspot
  Advance(1);
  EXPECT_FALSE(d.TooltipShown());
  EXPECT_EQ(p.frame, back);
}

// Leaving the window is leaving the hotspot: a tooltip on show goes, and
// one still waiting for the pointer to rest never comes.
TEST_F(DisplayTest, NoTooltipOnceThePointerHasLeftTheWindow) {
  const Image back = d.BackImage();
  for (const double rested : {550.0, 100.0}) {
    SCOPED_TRACE(::testing::Message() << "rested " << rested << " ms");
    p.Move(250, 430);  // over imKeyNG, "New Game"
    Advance(rested);
    p.Leave();
    Advance(2000);
    EXPECT_FALSE(d.TooltipShown());
    EXPECT_EQ(p.frame, back);
  }
}

TEST_F(DisplayTest, NoTooltipOverHotspotsWithoutOne) {
  d.hotspot(HotspotId::imKeyNGSLQBG).Visible = true;
  p.Move(200, 350);
  Advance(2000);
  EXPECT_FALSE(d.TooltipShown());
}

TEST_F(DisplayTest, TheExitKeyHidesThePointer) {
  p.Move(380, 430);
  Advance(1);
  EXPECT_EQ(p.cursor, CursorKind::Blank);
  p.Move(100, 100);
  Advance(1);
  EXPECT_EQ(p.cursor, CursorKind::Arrow);
}

// --- What reaches the screen ---------------------------------------------------

// A handler draws, refreshes, then draws again: the last drawing is on screen
// when the handler returns, whatever event ran it, with nothing else to come.
TEST_F(DisplayTest, DrawingAfterTheLastRefreshIsOnScreenWhenTheHandlerReturns) {
  const Image red(10, 10, MakePixel(255, 0, 0)), blue(10, 10, MakePixel(0, 0, 255));
  auto draw = [&] {
    d.PaintPicture(red, 100, 100);
    d.Refresh();
    d.PaintPicture(blue, 100, 100);
  };
  sink.onFormDown = draw;
  sink.onTick = [&](TimerId) {
    d.timer(TimerId::tAni).SetEnabled(false);
    draw();
  };
  for (int how = 0; how < 2; ++how) {
    SCOPED_TRACE(how == 0 ? "click" : "timer");
    d.PaintPicture(Image(10, 10), 100, 100);
    d.Refresh();
    if (how == 0) {
      p.Click(500, 20);
    } else {
      d.timer(TimerId::tAni).SetInterval(40);
      d.timer(TimerId::tAni).SetEnabled(true);
    }
    Advance(100);
    ASSERT_EQ(p.frame.w, Display::kWidth);
    EXPECT_EQ(p.frame.At(105, 105), MakePixel(0, 0, 255));
    EXPECT_EQ(p.frame, d.BackImage());
  }
}

// Only what was drawn travels to the screen: each rectangle as drawn, clipped
// to the window, one inside another sent once, and a crowd merged into the
// one rectangle around them all.
TEST_F(DisplayTest, APresentSendsTheRectanglesDrawnIn) {
  struct Case {
    const char* name;
    std::vector<Rect> drawn, sent;
  };
  const Case cases[] = {
      {"one cell", {{200, 100, 36, 36}}, {{200, 100, 36, 36}}},
      {"two cells apart", {{161, 71, 36, 36}, {449, 359, 36, 36}}, {{161, 71, 36, 36}, {449, 359, 36, 36}}},
      {"a cell inside the board", {{161, 71, 324, 324}, {197, 107, 36, 36}}, {{161, 71, 324, 324}}},
      {"the board over a cell", {{197, 107, 36, 36}, {161, 71, 324, 324}}, {{161, 71, 324, 324}}},
      {"off the top-left corner", {{-10, -20, 36, 36}}, {{0, 0, 26, 16}}},
      {"off the bottom-right corner", {{630, 470, 36, 36}}, {{630, 470, 10, 10}}},
      {"wholly outside", {{700, 10, 36, 36}}, {}},
      {"nine apart", {{0, 0, 2, 2}, {10, 0, 2, 2}, {20, 0, 2, 2}, {30, 0, 2, 2}, {40, 0, 2, 2},
                      {50, 0, 2, 2}, {60, 0, 2, 2}, {70, 0, 2, 2}, {0, 90, 5, 5}},
       {{0, 0, 72, 95}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = p.presents;
    for (const Rect& r : c.drawn) d.PaintPicture(Image(r.w, r.h, MakePixel(9, 99, 199)), r.x, r.y);
    d.Refresh();
    if (c.sent.empty()) {
      EXPECT_EQ(p.presents, before) << "nothing to show, nothing sent";
      continue;
    }
    EXPECT_EQ(p.presents, before + 1);
    EXPECT_EQ(p.lastChanged, c.sent);
    EXPECT_EQ(p.frame, d.BackImage());
  }
}

// A tooltip that the pointer carried along leaves nothing where it stood.
TEST_F(DisplayTest, ATooltipMovedByThePointerLeavesNoTrace) {
  const Image back = d.BackImage();
  auto diffBox = [&] {
    Rect box;
    for (int y = 0; y < back.h; ++y)
      for (int x = 0; x < back.w; ++x)
        if (p.frame.At(x, y) != back.At(x, y)) box = Union(box, Rect{x, y, 1, 1});
    return box;
  };
  p.Move(250, 430);  // over imKeyNG, "New Game"
  Advance(600);
  ASSERT_TRUE(d.TooltipShown());
  const Rect first = diffBox();
  ASSERT_FALSE(first.Empty());
  p.Move(270, 415);  // still over the key
  Advance(1);
  d.PaintPicture(Image(1, 1), 0, 0);  // anything that sends a frame
  d.Refresh();
  ASSERT_TRUE(d.TooltipShown());
  // Pixel (0, 0) was drawn black; the rest differs only under the tooltip.
  Image expected = back;
  expected.At(0, 0) = 0;
  Rect box;
  for (int y = 0; y < back.h; ++y)
    for (int x = 0; x < back.w; ++x)
      if (p.frame.At(x, y) != expected.At(x, y)) box = Union(box, Rect{x, y, 1, 1});
  EXPECT_EQ(box, (Rect{first.x + 20, first.y - 15, first.w, first.h}));
}

// --- Overlays ----------------------------------------------------------------

std::string FirstDifference(const Image& a, const Image& b) {
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (a.At(x, y) != b.At(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "none";
}

// An overlay is seen on every frame over whatever is drawn under it, and
// never found in the back image; when it goes, the screen is the back
// image everywhere, what was drawn under it meanwhile included.
TEST_F(DisplayTest, AnOverlayLiesOverLiveDrawingAndLeavesNoTrace) {
  const Pixel red = MakePixel(255, 0, 0), blue = MakePixel(0, 0, 255), green = MakePixel(0, 200, 0);
  const Image back = d.BackImage();
  d.ShowOverlay(OverlayId::Notice, 100, 100, Image(40, 30, red));
  d.Refresh();
  ASSERT_TRUE(d.OverlayShown(OverlayId::Notice));
  // All of it appears, and only there does the screen leave the back image.
  EXPECT_EQ(d.BackImage(), back);
  for (int y = 0; y < back.h; ++y)
    for (int x = 0; x < back.w; ++x) {
      const bool inside = x >= 100 && x < 140 && y >= 100 && y < 130;
      ASSERT_EQ(p.frame.At(x, y), inside ? red : back.At(x, y)) << x << "," << y;
    }
  // Drawing partly under it: the covered part stays red on screen, the part
  // outside shows, and the back image holds the drawing.
  d.PaintPicture(Image(20, 20, blue), 130, 120);
  d.Refresh();
  EXPECT_EQ(p.frame.At(135, 125), red);
  EXPECT_EQ(p.frame.At(145, 135), blue);
  EXPECT_EQ(d.BackImage().At(135, 125), blue);
  // Drawing elsewhere sends only what was drawn.
  d.PaintPicture(Image(5, 5, green), 10, 10);
  d.Refresh();
  EXPECT_EQ(p.lastChanged, (std::vector<Rect>{{10, 10, 5, 5}}));
  EXPECT_EQ(p.frame.At(120, 110), red);
  d.HideOverlay(OverlayId::Notice);
  d.Refresh();
  EXPECT_FALSE(d.OverlayShown(OverlayId::Notice));
  EXPECT_EQ(p.frame, d.BackImage());
  EXPECT_EQ(p.frame.At(135, 125), blue);
}

// Shown again, an overlay takes its new picture and place; where it stood
// shows the back image again.
TEST_F(DisplayTest, AnOverlayShownAgainMovesWithoutATrace) {
  const Image back = d.BackImage();
  d.ShowOverlay(OverlayId::Notice, 100, 100, Image(40, 30, MakePixel(255, 0, 0)));
  d.Refresh();
  d.ShowOverlay(OverlayId::Notice, 300, 200, Image(10, 10, MakePixel(0, 0, 255)));
  d.Refresh();
  Image want = back;
  CopyRect(want, 300, 200, 10, 10, Image(10, 10, MakePixel(0, 0, 255)), 0, 0);
  EXPECT_EQ(p.frame, want) << FirstDifference(p.frame, want);
  EXPECT_EQ(d.BackImage(), back);
}

// A tooltip over an overlay is drawn on top, and both go without a trace.
TEST_F(DisplayTest, ATooltipOverAnOverlayLeavesBothUntouched) {
  const Image back = d.BackImage();
  const Pixel red = MakePixel(255, 0, 0);
  d.ShowOverlay(OverlayId::Notice, 200, 400, Image(200, 60, red));
  p.Move(250, 430);  // over imKeyNG, "New Game", inside the overlay
  Advance(600);
  ASSERT_TRUE(d.TooltipShown());
  EXPECT_EQ(d.BackImage(), back);
  EXPECT_EQ(p.frame.At(395, 405), red);  // the overlay, clear of the tooltip
  EXPECT_EQ(p.frame.At(252, 452), MakePixel(64, 64, 64));  // the tooltip's top-left corner over it
  p.Move(20, 20);
  Advance(1);
  d.HideOverlay(OverlayId::Notice);
  d.Refresh();
  EXPECT_EQ(d.BackImage(), back);
  EXPECT_EQ(p.frame, back) << FirstDifference(p.frame, back);
}

// The press that closes an overlay reaches no handler, whatever lies under
// the pointer; moves go on as usual, and the next press acts.
TEST_F(DisplayTest, ThePressThatClosesAnOverlayDoesNothingElse) {
  struct Case {
    const char* name;
    std::function<void()> press;
    std::string handled;  // what the next such press does
  };
  const Case cases[] = {
      {"click on a hotspot", [&] { p.Press(250, 430); }, "Down imKeyNG 1 0 225 270"},
      {"right click on the window", [&] { p.Press(500, 20, kRightButton); }, "FormDown 2 500 20"},
      {"key", [&] { p.Key('A'); }, "Key 65 0"},
  };
  const Image back = d.BackImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.ShowOverlay(OverlayId::Notice, 100, 100, Image(40, 30, MakePixel(255, 0, 0)), Display::Closes::OnNextPress);
    Advance(1);
    sink.log.clear();
    p.Move(260, 430);
    c.press();
    Advance(1);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"Move imKeyNG 0 375 270"}));
    EXPECT_FALSE(d.OverlayShown(OverlayId::Notice));
    EXPECT_EQ(p.frame, back) << FirstDifference(p.frame, back);
    sink.log.clear();
    c.press();
    Advance(1);
    EXPECT_EQ(sink.log, (std::vector<std::string>{c.handled}));
  }
  // An overlay that its owner closes lets presses through.
  d.ShowOverlay(OverlayId::Notice, 100, 100, Image(40, 30, MakePixel(255, 0, 0)));
  sink.log.clear();
  p.Key('B');
  Advance(1);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"Key 66 0"}));
  EXPECT_TRUE(d.OverlayShown(OverlayId::Notice));
}

// Names come from a file that anyone may edit: text is read as UTF-8, and a
// byte that is no part of a whole character draws as one replacement
// character instead of being skipped or read past the end.
TEST(Text, BytesThatAreNoWholeCharacterDrawAsTheReplacementCharacter) {
  TextRenderer t(Display::kFontFamily);
  const int a = t.TextWidth("A", 20, false);
  const int replaced = t.TextWidth("A\xEF\xBF\xBD", 20, false);  // U+FFFD written out
  ASSERT_GT(replaced, a);
  for (const char* odd : {"A\xC3", "A\xE2\x82", "A\xFF", "A\x80", "A\xF0\x9F\x98"})
    EXPECT_EQ(t.TextWidth(odd, 20, false), replaced) << odd;
  EXPECT_EQ(t.TextWidth("A\xC3\xA9", 20, false), t.TextWidth("A\u00E9", 20, false));
  EXPECT_GT(t.TextWidth("A\xC3\xA9", 20, false), a);
}

// A window that lends its pixels, and the display run over it by Run.
struct CanvasTest : ::testing::Test {
  HeadlessPlatform p;
  Display d{p};
  RecordingSink sink;
  CanvasTest() {
    p.lendCanvas = true;
    sink.d = &d;
    d.SetControls(InitialHotspots(), InitialIntervals(), kOverlayCount);
  }
};

// Where the window lends its own pixels, the back image is drawn straight
// into them: a present copies nothing, the tooltip reaches the screen but
// never stays in those pixels, and when the window takes them back (a
// resize) the picture moves into pixels of its own, whole.
TEST_F(CanvasTest, TheBackImageLivesInTheWindowsPixelsUntilTheyAreTakenBack) {
  Image background(Display::kWidth, Display::kHeight);
  for (std::size_t i = 0; i < background.px.size(); ++i) background.px[i] = static_cast<Pixel>(i * 40503u) & 0xFFFFFF;
  Image expected = background;
  auto square = [&](int x, Pixel colour) {
    const Image sq(10, 10, colour);
    d.PaintPicture(sq, x, 10);
    CopyRect(expected, x, 10, 10, 10, sq, 0, 0);
  };
  sink.onActivate = [&] {
    d.PaintPicture(background, 0, 0);
    d.timer(TimerId::tAni).SetEnabled(true);
  };
  int ticks = 0;
  sink.onTick = [&](TimerId) {
    switch (++ticks) {
      case 1:
        ASSERT_TRUE(d.OnCanvas());
        EXPECT_EQ(d.BackImage().px.data(), p.canvas.data());
        EXPECT_EQ(p.frame, background);
        p.Move(250, 430);  // over the New Game key, which has a tooltip
        break;
      case 20:  // 760 ms later: the tooltip is on screen
        ASSERT_TRUE(d.TooltipShown());
        EXPECT_NE(p.frame, background);
        EXPECT_EQ(d.BackImage(), background);
        EXPECT_TRUE(std::equal(p.canvas.begin(), p.canvas.end(), background.px.begin()));
        square(10, MakePixel(255, 0, 0));
        break;
      case 21:
        p.takeCanvasBack = true;
        square(30, MakePixel(0, 0, 255));
        break;
      case 22:
        EXPECT_FALSE(d.OnCanvas());
        std::fill(p.canvas.begin(), p.canvas.end(), 0);  // the old pixels are gone
        square(50, MakePixel(0, 255, 0));
        break;
      case 23:
        EXPECT_EQ(d.BackImage(), expected);
        p.Move(20, 300);  // off every hotspot: the tooltip goes
        break;
      case 24:
        EXPECT_FALSE(d.TooltipShown());
        EXPECT_EQ(p.frame, expected);
        d.End();
    }
  };
  d.Run(sink);
  EXPECT_EQ(ticks, 24);
}

// What is drawn before the window opens, and even refreshed to no window,
// goes along into the window's pixels.
TEST_F(CanvasTest, DrawingBeforeTheWindowOpensIsKept) {
  const Pixel red = MakePixel(255, 0, 0);
  sink.onLoad = [&] {
    d.PaintPicture(Image(10, 10, red), 5, 5);
    d.Refresh();
  };
  sink.onActivate = [&] { d.timer(TimerId::tAni).SetEnabled(true); };
  bool checked = false;
  sink.onTick = [&](TimerId) {
    EXPECT_TRUE(d.OnCanvas());
    EXPECT_EQ(d.BackImage().At(7, 7), red);
    EXPECT_EQ(d.BackImage().At(20, 20), 0u);
    EXPECT_EQ(p.frame, d.BackImage());
    checked = true;
    d.End();
  };
  d.Run(sink);
  EXPECT_TRUE(checked);
}

// Inside a handler, a Delay puts what was drawn so far on screen before it
// waits: a walking ball's erased cell shows during the pause.
TEST_F(DisplayTest, ADelayPutsPendingDrawingOnScreenBeforeItWaits) {
  const Image green(10, 10, MakePixel(0, 255, 0));
  std::vector<Pixel> seen;
  sink.onFormDown = [&] {
    d.PaintPicture(green, 50, 50);
    p.onPresent = [&](const Image& f) { seen.push_back(f.At(55, 55)); };
    d.Delay(3);
    p.onPresent = nullptr;
  };
  p.Click(500, 20);
  Advance(1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), MakePixel(0, 255, 0));
}

TEST_F(DisplayTest, PointerMovesThatDrawNothingPresentNothing) {
  d.Refresh();
  const int before = p.presents;
  for (int i = 0; i < 5; ++i) p.Move(10 + i, 10);
  Advance(1);
  EXPECT_EQ(p.presents, before);
}

// --- Text ----------------------------------------------------------------------

TEST_F(DisplayTest, PrintLeavesPixelsBetweenGlyphsAndMovesDown) {
  Image& back = d.hDC();
  std::fill(back.px.begin(), back.px.end(), MakePixel(10, 200, 30));
  d.CurrentX = 20;
  d.CurrentY = 20;
  d.FontSize = 20;
  d.ForeColor = RGB(255, 0, 0);
  d.Print("H I");
  int red = 0, background = 0;
  for (int y = 20; y < 50; ++y)
    for (int x = 20; x < 70; ++x) {
      if (back.At(x, y) == MakePixel(255, 0, 0)) ++red;
      if (back.At(x, y) == MakePixel(10, 200, 30)) ++background;
    }
  EXPECT_GT(red, 20);          // solid glyph strokes in the fore colour
  EXPECT_GT(background, 500);  // the space and the counters keep their colour
  EXPECT_EQ(back.At(19, 20), MakePixel(10, 200, 30));
  EXPECT_EQ(d.CurrentX, 0);
  EXPECT_GT(d.CurrentY, 40);
}

TEST(NumberForms, SignBlankAndTrailingBlank) {
  EXPECT_EQ(IntegerPrintForm(125), " 125 ");
  EXPECT_EQ(IntegerPrintForm(-3), "-3 ");
  EXPECT_EQ(NumberTextForm(0), " 0");
  EXPECT_EQ(PlainForm(-3), "-3");
}

}  // namespace
}  // namespace glomb
