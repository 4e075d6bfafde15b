// SPDX-License-Identifier: GPL-3.0-or-later
// A translation is outside input: a catalogue made here gives every text the
// game has a translation of hundreds or thousands of characters, words and
// one long word. Whatever the length, each text the game draws into a box
// stays in it, in the presented frame: the tooltips inside the window, the
// key card inside its field, a notice inside its tablet's field, the word of
// a new best on its plaque.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/language.h"
#include "tests/unit/harness.h"
#include "tests/unit/language.h"
#include "tests/unit/scratch.h"
#include "tests/unit/tooltips.h"

namespace glomb::testing {
namespace {

std::string Describe(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

bool Dark(Pixel p, int below) {
  return static_cast<int>((p >> 16) & 0xFF) < below && static_cast<int>((p >> 8) & 0xFF) < below &&
         static_cast<int>(p & 0xFF) < below;
}

// `chars` characters: words of two-byte letters first, then one word with
// no blank in it.
std::string LongText(std::size_t chars) {
  std::string s;
  std::size_t n = 0;
  for (; n + 10 <= chars / 2; n += 10) s += "Überlänge ";  // ten characters
  for (; n < chars; ++n) s += n % 2 ? "ж" : "g";
  return s;
}

// A catalogue, compiled with msgfmt into a scratch directory, that gives
// every text of the game's template a text of `chars` characters (each
// form of a text with a number too).
class HostileCatalogue {
 public:
  explicit HostileCatalogue(std::size_t chars) {
    const std::string text = LongText(chars);
    std::ifstream in(GLOMB_POT);
    std::string po =
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n";
    std::vector<std::string> entry;  // its msgctxt, msgid and msgid_plural lines
    bool plural = false, inMsgstr = false;
    int entries = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("msgctxt", 0) == 0 || line.rfind("msgid", 0) == 0) {
        if (inMsgstr) entry.clear(), plural = false;
        inMsgstr = false;
        plural = plural || line.rfind("msgid_plural", 0) == 0;
        entry.push_back(line);
      } else if (line.rfind("msgstr", 0) == 0) {
        if (!inMsgstr && entry != std::vector<std::string>{"msgid \"\""}) {
          for (const std::string& l : entry) po += l + "\n";
          // A text that ends a line keeps ending it.
          const std::string& last = entry.back();
          const std::string said =
              text + (last.size() >= 3 && last.compare(last.size() - 3, 3, "\\n\"") == 0 ? "\\n" : "");
          if (plural)
            po += "msgstr[0] \"" + said + "\"\nmsgstr[1] \"" + said + "\"\n\n";
          else
            po += "msgstr \"" + said + "\"\n\n";
          ++entries;
        }
        inMsgstr = true;
      } else if (!line.empty() && line[0] == '"' && !inMsgstr) {
        entry.push_back(line);
      }
    }
    EXPECT_GT(entries, 30) << "the template " << GLOMB_POT << " holds too few texts";
    const std::filesystem::path messages = dir_.path() / "qaa/LC_MESSAGES";
    std::filesystem::create_directories(messages);
    std::ofstream(dir_.path() / "hostile.po") << po;
    const std::string command =
        "msgfmt -o '" + (messages / "glomb.mo").string() + "' '" + (dir_.path() / "hostile.po").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::string Directory() const { return dir_.path().string(); }

 private:
  ScratchDir dir_;
};

const std::size_t kLengths[] = {150, 10000};

TEST(LongTexts, EveryTooltipStaysInsideTheWindow) {
  for (const std::size_t chars : kLengths) {
    const HostileCatalogue catalogue(chars);
    const InLanguage in(kLongTexts, catalogue.Directory());
    for (const TooltipCase& c : kTooltips) {
      SCOPED_TRACE(std::to_string(chars) + " characters: " + c.english);
      ASSERT_EQ(std::string(Tr(c.english)), LongText(chars));
      Game g;
      const auto [before, inside] = ShowTooltip(g, c);
      ASSERT_TRUE(g.d.TooltipShown());
      // The box, by its pale inside, with the line around it; all that the
      // tooltip changed lies in it, and it in the window.
      ASSERT_FALSE(inside.Empty()) << "no tooltip in the frame";
      const Rect box{inside.x - 1, inside.y - 1, inside.w + 2, inside.h + 2};
      EXPECT_EQ(Intersection(box, Rect{0, 0, 640, 480}), box) << "the box " << Describe(box) << " leaves the window";
      Rect changed;
      int strong = 0;
      for (int y = 0; y < g.p.frame.h; ++y)
        for (int x = 0; x < g.p.frame.w; ++x)
          if (g.p.frame.At(x, y) != before.At(x, y)) {
            changed = Union(changed, Rect{x, y, 1, 1});
            strong += Dark(g.p.frame.At(x, y), 60);
          }
      EXPECT_EQ(Intersection(changed, box), changed) << "drawn " << Describe(changed) << ", box " << Describe(box);
      // The line around the box is whole: no text runs over it.
      int broken = 0;
      for (int x = box.x; x < box.x + box.w; ++x)
        for (int y : {box.y, box.y + box.h - 1}) broken += g.p.frame.At(x, y) != MakePixel(64, 64, 64);
      for (int y = box.y; y < box.y + box.h; ++y)
        for (int x : {box.x, box.x + box.w - 1}) broken += g.p.frame.At(x, y) != MakePixel(64, 64, 64);
      EXPECT_EQ(broken, 0) << "pixels of the box's line drawn over, box " << Describe(box);
      // The text reaches across the box: a long text fills the line.
      EXPECT_GT(strong, 300);
      EXPECT_GT(box.w, 500);
    }
  }
}

TEST(LongTexts, TheKeyCardKeepsItsTextInsideItsField) {
  const Image art = AssetPng("pbKeyCard");
  const Rect field{kKeyCardTextX, kKeyCardTextY, kKeyCardTextW, kKeyCardTextH};
  for (const std::size_t chars : kLengths) {
    SCOPED_TRACE(std::to_string(chars) + " characters");
    const HostileCatalogue catalogue(chars);
    const InLanguage in(kLongTexts, catalogue.Directory());
    Game g;
    g.Start();
    g.p.Key(kKeyF1);
    g.Advance(1);
    ASSERT_TRUE(g.f.keyCard.Shown());
    // The ink (black, and the headings' red) is where the shown card
    // differs from its picture.
    Rect ink;
    int inked = 0;
    for (int y = 0; y < art.h; ++y)
      for (int x = 0; x < art.w; ++x)
        if (g.p.frame.At(kKeyCardX + x, kKeyCardY + y) != art.At(x, y)) {
          ink = Union(ink, Rect{x, y, 1, 1});
          ++inked;
        }
    EXPECT_EQ(Intersection(ink, field), ink) << "ink at " << Describe(ink) << ", field " << Describe(field);
    // The field is full: text down to its last line.
    EXPECT_GT(ink.y + ink.h, field.y + field.h - 20) << "ink at " << Describe(ink);
    EXPECT_GT(inked, 10000);
  }
}

// A notice told in the catalogue's words, and one that is a single word of
// twenty thousand characters.
TEST(LongTexts, ANoticeKeepsItsTextInsideItsTabletsField) {
  const Image art = AssetPng("pbNotice");
  const HostileCatalogue catalogue(10000);
  const InLanguage in(kLongTexts, catalogue.Directory());
  const std::string texts[] = {
      Fill(Tr("The player list could not be read; it is kept as %s."), {"/tmp/glomb/GlombList.bad"}),
      std::string(20000, 'W'),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    Game g;
    g.Start();
    g.Advance(1);
    const Image before = g.p.frame;
    ::testing::internal::CaptureStderr();
    g.f.Notify(text);
    ::testing::internal::GetCapturedStderr();
    g.Advance(1);
    ASSERT_TRUE(g.f.NoticeShown());
    Rect tablet;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (before.At(x, y) != g.p.frame.At(x, y)) tablet = Union(tablet, Rect{x, y, 1, 1});
    ASSERT_EQ(tablet.w, kNoticeW);
    EXPECT_EQ(Intersection(tablet, Rect{kBoardX, kBoardY, kBoardSize, kBoardSize}), tablet)
        << "the tablet leaves the board: " << Describe(tablet);
    // The text's ink: dark where the tablet's marble (its top, or its foot
    // moved down to the tablet's bottom) is not.
    const int shift = art.h - tablet.h;
    const Rect field{kNoticeTextX, kNoticeTextY, kNoticeTextW, tablet.h - kNoticeTextY - kNoticeTextBelow};
    Rect ink;
    for (int y = 0; y < tablet.h; ++y)
      for (int x = 0; x < tablet.w; ++x)
        if (Dark(g.p.frame.At(tablet.x + x, tablet.y + y), 100) && !Dark(art.At(x, y), 140) &&
            !Dark(art.At(x, y + shift), 140))
          ink = Union(ink, Rect{x, y, 1, 1});
    EXPECT_EQ(Intersection(ink, field), ink) << "ink at " << Describe(ink) << ", field " << Describe(field);
    EXPECT_GT(ink.h, field.h - 30) << "the text does not fill the tablet";
  }
}

TEST(LongTexts, NewBestStaysOnItsPlaque) {
  for (const std::size_t chars : kLengths) {
    SCOPED_TRACE(std::to_string(chars) + " characters");
    const HostileCatalogue catalogue(chars);
    const InLanguage in(kLongTexts, catalogue.Directory());
    Game best, notBest;
    for (Game* g : {&best, &notBest}) {
      g->dir.Write("GlombList", std::string(g == &best ? " 10" : " 100") + "  Lena\r\n");
      g->dir.Write("Lena", " 0 \r\n");
      g->Start();
      g->PickPlayer(1);
      FillTheBoard(*g, 50);
      g->Advance(200);
      ASSERT_TRUE(g->d.timer(TimerId::tGameOver).Enabled());
    }
    // All a new best adds to the board is the plaque and its word.
    Rect added;
    int strong = 0;
    for (int y = kBoardY; y < kBoardY + kBoardSize; ++y)
      for (int x = kBoardX; x < kBoardX + kBoardSize; ++x)
        if (best.p.frame.At(x, y) != notBest.p.frame.At(x, y)) {
          added = Union(added, Rect{x, y, 1, 1});
          strong += Dark(best.p.frame.At(x, y), 60);
        }
    EXPECT_EQ(Intersection(added, kBestPlaque), added) << "drawn at " << Describe(added);
    EXPECT_GT(strong, 60);
    // The face's ink keeps off the plaque's dark edge, a pixel inside it:
    // the text is cut, not run over the rim.
    const Rect within{kBestPlaque.x + 2, kBestPlaque.y + 2, kBestPlaque.w - 4, kBestPlaque.h - 4};
    Rect ink;
    for (int y = kBestPlaque.y + 1; y < kBestPlaque.y + kBestPlaque.h - 1; ++y)
      for (int x = kBestPlaque.x + 1; x < kBestPlaque.x + kBestPlaque.w - 1; ++x)
        if (Dark(best.p.frame.At(x, y), 60)) ink = Union(ink, Rect{x, y, 1, 1});
    EXPECT_EQ(Intersection(ink, within), ink) << "ink at " << Describe(ink);
  }
}

}  // namespace
}  // namespace glomb::testing
