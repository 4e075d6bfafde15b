// SPDX-License-Identifier: GPL-3.0-or-later
// Every text in every language, drawn where the game draws it, stays inside
// its box: the tooltips, the key card, the notices and the plaque of a new
// best. The ink is found in the presented frame (what differs from the
// picture under it), not taken from the layout code; a longer language is
// laid out by wrapping and growing, never by cutting, so the whole text is
// there too.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/command_line.h"
#include "core/language.h"
#include "layout/text_wrap.h"
#include "tests/unit/harness.h"
#include "tests/unit/language.h"
#include "tests/unit/tooltips.h"

namespace glomb::testing {
namespace {

bool Dark(Pixel p, int below = 100) {
  return static_cast<int>((p >> 16) & 0xFF) < below && static_cast<int>((p >> 8) & 0xFF) < below &&
         static_cast<int>(p & 0xFF) < below;
}

std::string Describe(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// The bounds of the pixels of `after` that differ from `before` (in `in`).
Rect ChangedArea(const Image& before, const Image& after, Rect in = Rect{0, 0, 640, 480}) {
  Rect area;
  for (int y = in.y; y < in.y + in.h; ++y)
    for (int x = in.x; x < in.x + in.w; ++x)
      if (before.At(x, y) != after.At(x, y)) area = Union(area, Rect{x, y, 1, 1});
  return area;
}

// Strong ink of `text` drawn alone in the face, black on white.
int InkAlone(const std::string& text, double points, bool bold) {
  TextRenderer face(Display::kFontFamily);
  Image im(face.TextWidth(text, points, bold) + 40, face.LineHeight(points, bold) + 40);
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) im.At(x, y) = MakePixel(255, 255, 255);
  face.Draw(im, 20, 20, text, points, bold, 0);
  int n = 0;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) n += Dark(im.At(x, y), 60);
  return n;
}

// The words of a text, as a reader would count them.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// --- Tooltips ------------------------------------------------------------------

TEST(Translations, EveryTooltipHoldsItsWholeText) {
  for (const std::string& lang : Languages()) {
    const InLanguage in(lang);
    for (const TooltipCase& c : kTooltips) {
      const std::string text = Tr(c.english);
      SCOPED_TRACE(lang + ": " + text);
      Game g;
      const auto [before, inside] = ShowTooltip(g, c);
      ASSERT_TRUE(g.d.TooltipShown());
      // The box: its pale inside and the line around it.
      const Rect box{inside.x - 1, inside.y - 1, inside.w + 2, inside.h + 2};
      const Rect changed = ChangedArea(before, g.p.frame);
      EXPECT_EQ(Intersection(changed, box), changed) << "drawn " << Describe(changed) << ", box " << Describe(box);
      EXPECT_EQ(Intersection(box, Rect{0, 0, 640, 480}), box) << "the box leaves the window";
      // Every glyph whole: as much strong ink as the text alone has.
      int ink = 0;
      for (int y = inside.y; y < inside.y + inside.h; ++y)
        for (int x = inside.x; x < inside.x + inside.w; ++x) ink += Dark(g.p.frame.At(x, y), 60);
      EXPECT_NEAR(ink, InkAlone(text, 9, false), InkAlone(text, 9, false) / 20 + 2);
    }
  }
}

// --- The key card --------------------------------------------------------------

// The card's texts as written; in another language each is its translation.
const char* const kCardTexts[] = {
    "How to play",
    "Line up five or more balls of one colour, across, down or either diagonal: they leave the board and score 5, "
    "7, 10, 14 or 19 points for 5 to 9 balls. A move that removes nothing brings three new balls, in the colours "
    "the previews at the top show. A full board ends the game.",
    "Mouse",
    "Click a ball", "pick it, then click a free cell: it goes there",
    "New Game key", "a new game in place of this one",
    "Menu key", "save the game, back to the players",
    "The door", "save everything and leave",
    "Click a name", "play; right-click: mark it, for Delete",
    "New, Delete", "add a player, delete the marked one",
    "Speaker, ?", "sound on or off; this card",
    "Keys",
    "Arrows, Space", "move the frame; click the framed cell",
    "Escape", "let the ball go, else Menu",
    "Ctrl+Z", "take back a move; on the panel, a deletion",
    "Ctrl+N, Ctrl+Q", "New Game; save and leave",
    "M, F1", "sound on or off; this card",
    "Up, Down, Enter", "mark a name, play it (or the last player)",
    "Insert, Delete", "add a player, delete the marked one",
    "Any key or click closes this card.",
};

// A row whose second column goes on to a line of its own reads as two.
int WrappedRows(const KeyCard::Layout& layout) {
  int wrapped = 0;
  for (const auto& l : layout.lines) wrapped += l.left.empty() && !l.right.empty();
  return wrapped;
}

// The size below which the card's type is too small to read comfortably.
constexpr double kLeastReadablePoints = 7.75;

TEST(Translations, TheKeyCardHoldsEveryWordInsideItsField) {
  const Image art = AssetPng("pbKeyCard");
  ASSERT_EQ(art.w, kKeyCardW);
  ASSERT_EQ(art.h, kKeyCardH);
  const Rect field{kKeyCardTextX, kKeyCardTextY, kKeyCardTextW, kKeyCardTextH};
  for (const std::string& lang : Languages()) {
    SCOPED_TRACE(lang);
    const InLanguage in(lang);
    Game g;
    g.Start();
    // Every word of every text, in order: nothing cut or left out.
    std::vector<std::string> want, got;
    for (const char* t : kCardTexts)
      for (const std::string& w : Words(Tr(t))) want.push_back(w);
    const KeyCard::Layout layout = g.f.keyCard.LayOut();
    for (const auto& l : layout.lines)
      for (const std::string& part : {l.left, l.right})
        for (const std::string& w : Words(part)) got.push_back(w);
    EXPECT_EQ(got, want);
    EXPECT_GE(layout.points, kLeastReadablePoints) << "too small to read";
    EXPECT_EQ(WrappedRows(layout), 0) << "at " << layout.points << " pt";
    // The text's ink, where the shown card differs from its picture, lies
    // inside the field.
    g.p.Key(kKeyF1);
    g.Advance(1);
    ASSERT_TRUE(g.f.keyCard.Shown());
    Rect ink;
    int strong = 0;
    for (int y = 0; y < art.h; ++y)
      for (int x = 0; x < art.w; ++x)
        if (g.p.frame.At(kKeyCardX + x, kKeyCardY + y) != art.At(x, y)) {
          ink = Union(ink, Rect{x, y, 1, 1});
          strong += Dark(g.p.frame.At(kKeyCardX + x, kKeyCardY + y), 60);
        }
    EXPECT_EQ(Intersection(ink, field), ink) << "ink at " << Describe(ink);
    EXPECT_GT(strong, 2000);
  }
}

// The card has room for rows still to come: with three more rows, each as
// long in both columns as the longest the language has, every language
// still reads at a comfortable size with every row on one line, inside the
// field. Without room the size would drop, or rows wrap, or the last lines
// fall below the field.
TEST(Translations, TheKeyCardHasRoomForThreeMoreRows) {
  using Kind = KeyCard::Entry::Kind;
  for (const std::string& lang : Languages()) {
    SCOPED_TRACE(lang);
    const InLanguage in(lang);
    Game g;
    g.Start();
    std::vector<KeyCard::Entry> entries = KeyCard::Entries();
    KeyCard::Entry longest{Kind::Row, "", ""};
    TextRenderer face(Display::kFontFamily);
    for (const auto& e : entries) {
      if (e.kind != Kind::Row) continue;
      if (face.TextWidth(e.left, 10, true) > face.TextWidth(longest.left, 10, true)) longest.left = e.left;
      if (face.TextWidth(e.right, 10, false) > face.TextWidth(longest.right, 10, false)) longest.right = e.right;
    }
    const auto closing = std::find_if(entries.begin(), entries.end(),
                                      [](const KeyCard::Entry& e) { return e.kind == Kind::Closing; });
    ASSERT_NE(closing, entries.end());
    entries.insert(closing, 3, longest);
    const KeyCard::Layout layout = g.f.keyCard.LayOut(entries);
    EXPECT_GE(layout.points, kLeastReadablePoints);
    EXPECT_EQ(WrappedRows(layout), 0) << "at " << layout.points << " pt";
    // Each line's ink, measured by the face alone, inside the field.
    int rows = 0;
    for (const auto& l : layout.lines) {
      rows += !l.right.empty();
      for (const auto& [part, at, bold] : {std::tuple{l.left, 0, l.bold}, std::tuple{l.right, layout.column, false}}) {
        if (part.empty()) continue;
        Rect ink = face.Extent(part, layout.points, bold);
        ink.x += at;
        ink.y += l.y;
        const Rect field{0, 0, kKeyCardTextW, kKeyCardTextH};
        EXPECT_EQ(Intersection(ink, field), ink) << part << " at " << Describe(ink);
      }
    }
    EXPECT_EQ(rows, std::count_if(entries.begin(), entries.end(),
                                  [](const KeyCard::Entry& e) { return e.kind == Kind::Row; }));
  }
}

// --- Notices -------------------------------------------------------------------

// A data home as long as a real one can be.
const std::string kHome = "/home/marie-christine.delacroix/.local/share/glomb";

struct NoticeCase {
  const char* pattern;
  std::vector<std::string> args;
};

TEST(Translations, EveryNoticeIsToldWholeOnItsTablet) {
  const Image art = AssetPng("pbNotice");
  const std::string why = "permission denied writing " + kHome + "/GlombList";
  const NoticeCase cases[] = {
      {"The player list could not be read; it is kept as %s.", {kHome + "/GlombList.bad"}},
      {"The player list could not be read, nor put aside (%s), so it is left as it is and the players of this game "
       "are not kept in it: %s.",
       {"permission denied", kHome + "/GlombList"}},
      {"%s: %s.", {"The player list was not saved", why}},
      {"%s: %s.", {"The new best score was not saved", why}},
      {"%s: %s.", {"%s's game was not saved", why}},
      {"%s: %s.", {"%s's finished game was not recorded", why}},
      {"%s's file was not written: %s.", {"Жозефина", why}},
      {"The sound stays as chosen until the game ends, but it is not remembered: %s.",
       {"a file that is not the game's stands there, and is left as it is: /home/marie-christine.delacroix/"
        ".config/glomb/settings"}},
      {"\"%s\" is a name the game keeps for itself; please choose another.", {"GlombList"}},
      {"\"%s\" is taken by a file that is not the game's: %s.", {"Anna", kHome + "/Anna"}},
      {"The players' files were not moved: %s.", {why}},
      {"The old player list could not be read (it is damaged, or not a file at all), so it is left where it is and "
       "nothing was copied: %s.",
       {"/usr/local/games/glomb-1.0/GlombList"}},
      {"There is no home directory to keep the players' files in: nothing will be saved.", {}},
      {"Nothing will be saved: the folder for the players' files cannot be made: %s.", {kHome}},
      {"Nothing will be saved: the players' files cannot be locked in %s.", {kHome}},
  };
  for (const std::string& lang : Languages()) {
    const InLanguage in(lang);
    for (const NoticeCase& c : cases) {
      // A translated phrase for the first placeholder is translated too,
      // and a name put into it.
      std::vector<std::string> args = c.args;
      if (!args.empty()) args[0] = Fill(Tr(args[0].c_str()), {"Жозефина"});
      const std::vector<std::string_view> views(args.begin(), args.end());
      const std::string text = views.empty() ? std::string(Tr(c.pattern))
                               : views.size() == 1 ? Fill(Tr(c.pattern), {views[0]})
                                                   : Fill(Tr(c.pattern), {views[0], views[1]});
      SCOPED_TRACE(lang + ": " + text);
      Game g;
      g.Start();
      g.Advance(1);
      const Image before = g.p.frame;
      ::testing::internal::CaptureStderr();
      g.f.Notify(text);
      ::testing::internal::GetCapturedStderr();
      g.Advance(1);
      const Rect tablet = ChangedArea(before, g.p.frame);
      ASSERT_EQ(tablet.w, kNoticeW);
      EXPECT_EQ(Intersection(tablet, Rect{kBoardX, kBoardY, kBoardSize, kBoardSize}), tablet)
          << "the tablet leaves the board: " << Describe(tablet);
      // The text's ink: dark where the tablet's marble (its top, or its foot
      // moved down to the tablet's bottom) is not.
      const int shift = art.h - tablet.h;
      const Rect field{kNoticeTextX, kNoticeTextY, kNoticeTextW, tablet.h - kNoticeTextY - kNoticeTextBelow};
      Rect ink;
      int strong = 0;
      for (int y = 0; y < tablet.h; ++y)
        for (int x = 0; x < tablet.w; ++x) {
          const Pixel p = g.p.frame.At(tablet.x + x, tablet.y + y);
          if (!Dark(p) || Dark(art.At(x, y), 140) || Dark(art.At(x, y + shift), 140)) continue;
          ink = Union(ink, Rect{x, y, 1, 1});
          strong += Dark(p, 60);
        }
      EXPECT_EQ(Intersection(ink, field), ink) << "ink at " << Describe(ink) << ", field " << Describe(field);
      // Wrapped, not cut: about as much ink as the text in one line.
      const int alone = InkAlone(text, kNoticePoints, true);
      EXPECT_GT(strong, alone * 9 / 10) << "of " << alone;
    }
  }
}

// --- New best ------------------------------------------------------------------

TEST(Translations, NewBestStaysOnItsPlaque) {
  // The game-over picture of a score of 50, with a best of `best` before.
  const auto gameOver = [](int best) {
    auto g = std::make_unique<Game>();
    g->dir.Write("GlombList", " " + std::to_string(best) + "  Lena\r\n");
    g->dir.Write("Lena", " 0 \r\n");
    g->Start();
    g->PickPlayer(1);
    FillTheBoard(*g, 50);
    g->Advance(200);
    EXPECT_TRUE(g->d.timer(TimerId::tGameOver).Enabled());
    return g;
  };
  std::vector<std::string> languages = Languages();
  languages.push_back(kLongTexts);  // a word too wide at the plaque's size
  for (const std::string& lang : languages) {
    SCOPED_TRACE(lang);
    const InLanguage in(lang);
    const auto best = gameOver(10), notBest = gameOver(100);
    // The plaque and its word are all that a new best adds to the board
    // (the leader's slot above tells the best too): nothing of the word,
    // nor of its shadow, beyond the plaque.
    const Rect added =
        ChangedArea(notBest->p.frame, best->p.frame, Rect{kBoardX, kBoardY, kBoardSize, kBoardSize});
    EXPECT_EQ(Intersection(added, kBestPlaque), added) << "drawn at " << Describe(added);
    // The face's ink, inside the plaque's dark edge, keeps a pixel off it.
    const Rect inside{kBestPlaque.x + 1, kBestPlaque.y + 1, kBestPlaque.w - 2, kBestPlaque.h - 2};
    const Rect within{inside.x + 1, inside.y + 1, inside.w - 2, inside.h - 2};
    Rect ink;
    int strong = 0;
    for (int y = inside.y; y < inside.y + inside.h; ++y)
      for (int x = inside.x; x < inside.x + inside.w; ++x)
        if (Dark(best->p.frame.At(x, y), 60)) {
          ink = Union(ink, Rect{x, y, 1, 1});
          ++strong;
        }
    EXPECT_EQ(Intersection(ink, within), ink) << "ink at " << Describe(ink);
    EXPECT_GT(strong, 60);
  }
}

// --- The command line ------------------------------------------------------------

TEST(Translations, HelpLinesFitATerminal) {
  for (const std::string& lang : Languages()) {
    SCOPED_TRACE(lang);
    const InLanguage in(lang);
    std::istringstream help(Help());
    for (std::string line; std::getline(help, line);) {
      std::size_t columns = 0;
      for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
      EXPECT_LE(columns, 79u) << line;
    }
  }
}

// --- Typography ------------------------------------------------------------------

// The code points of a UTF-8 text (each byte of a broken sequence as itself).
std::u32string CodePoints(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = more ? c & (0x3F >> more) : c;
    std::size_t j = i + 1;
    for (int k = 0; k < more && j < s.size(); ++k, ++j) cp = cp << 6 | (static_cast<unsigned char>(s[j]) & 0x3F);
    out.push_back(cp);
    i = j;
  }
  return out;
}

// Every translation of every text, as its catalogue's source holds it.
std::vector<std::string> Translations(const std::string& lang) {
  std::ifstream in(std::string(GLOMB_SOURCE_DIR) + "/po/" + lang + ".po");
  std::vector<std::string> out;
  bool inMsgstr = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("msgstr")) {
      out.emplace_back();
      inMsgstr = true;
      line.erase(0, line.find('"'));
    } else if (!line.starts_with("\"")) {
      inMsgstr = false;
    }
    if (!inMsgstr || line.size() < 2) continue;
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
      if (line[i] == '\\' && i + 2 < line.size()) {
        ++i;
        out.back() += line[i] == 'n' ? '\n' : line[i];
      } else {
        out.back() += line[i];
      }
    }
  }
  return out;
}

// Whatever a translation writes (the arrows of the keys, the narrow space
// French puts before ; ! ?, the quotes and dashes) is drawn from the faces
// the game carries, the regular and the bold, never as an empty box.
TEST(Translations, EveryCharacterIsInBothBuiltInFaces) {
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  for (const char* path : {GLOMB_FACE_REGULAR, GLOMB_FACE_BOLD}) {
    SCOPED_TRACE(path);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(lib, path, 0, &face), 0);
    for (const std::string& lang : Languages()) {
      if (lang == "en") continue;
      const std::vector<std::string> texts = Translations(lang);
      ASSERT_GT(texts.size(), 50u) << lang;
      std::set<char32_t> missing;
      for (const std::string& text : texts)
        for (char32_t c : CodePoints(text))
          if (c >= 0x20 && FT_Get_Char_Index(face, c) == 0) missing.insert(c);
      std::string list;
      for (char32_t c : missing) {
        char code[16];
        std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
        list += code;
      }
      EXPECT_TRUE(missing.empty()) << lang << " needs" << list;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
}

// French sets a narrow no-break space before ; ! ? and a no-break space
// before : and inside « »: a line never starts with the mark, nor ends with
// an opening «, at whatever width the card's texts and the notices are
// wrapped.
TEST(Translations, FrenchMarksStayWithTheirWords) {
  const InLanguage in("fr");
  TextRenderer face(Display::kFontFamily);
  std::vector<std::string> texts;
  // (Not "Speaker, ?": that question mark names the mark beside the
  // speaker, it ends no sentence.)
  for (const char* t : kCardTexts)
    if (std::string(t) != "Speaker, ?") texts.push_back(Tr(t));
  for (const char* t : {"a file that is not the game's stands there, and is left as it is: %s",
                        "\"%s\" is a name the game keeps for itself; please choose another.", "New best!"})
    texts.push_back(Tr(t));
  ASSERT_NE(texts.back().find("\u202F!"), std::string::npos) << "the catalogue sets no narrow space";
  const TextWidthFn width10 = [&](std::string_view s) { return face.TextWidth(s, 10, false); };
  int breaks = 0;
  for (const std::string& text : texts) {
    // From the width of the widest word, which a line may hold whole (a
    // narrower line cuts a word where it must, not where it may).
    int widest = 0;
    for (const std::string& word : Words(text)) widest = std::max(widest, width10(word));
    for (int width = widest; width <= 300; width += 3) {
      const std::vector<std::string> lines = WrapText(text, width, width10);
      breaks += static_cast<int>(lines.size()) - 1;
      for (const std::string& line : lines) {
        SCOPED_TRACE(text + " at " + std::to_string(width) + ": " + line);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(std::string(";!?:").find(line[0]), std::string::npos);
        EXPECT_FALSE(line.starts_with("»"));
        EXPECT_FALSE(line.starts_with("\u202F") || line.starts_with("\u00A0"));
        EXPECT_FALSE(line.ends_with("«") || line.ends_with("\u202F") || line.ends_with("\u00A0"));
      }
    }
  }
  EXPECT_GT(breaks, 1000) << "the texts were never wrapped";
}

}  // namespace
}  // namespace glomb::testing

