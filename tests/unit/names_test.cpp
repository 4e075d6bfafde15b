// SPDX-License-Identifier: GPL-3.0-or-later
// Names in the player's own letters: typed text taken letter by letter with
// its case made by the name's rule, the key that typed it told apart from an
// input method's commit, the roster and the player's file in UTF-8, a
// hand-written roster line that is not UTF-8 still played, and nine wide
// letters kept inside the field, the panel's rows and the slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_name.h"
#include "display/key_text.h"
#include "display/text.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

// --- The name's rules on their own ------------------------------------------------

TEST(PlayerName, TypedTextIsTakenByTheNamesRules) {
  struct Case {
    const char* what;
    const char* name;  // before
    const char* text;
    bool modifier;
    const char* after;
  } cases[] = {
      {"first letter titlecase", "", "анна", false, "Анна"},
      {"a modifier keeps the first small", "", "Анна", true, "анна"},
      {"later letters small", "А", "ННА", false, "Анна"},
      {"later letters small with a modifier too", "Z", "OË", true, "Zoë"},
      {"a digraph's titlecase", "", "ǆǆ", false, "ǅǆ"},
      {"letters without case as they are", "", "ゆき", false, "ゆき"},
      {"ß has no capital of its own", "", "ßa", false, "ßa"},
      {"a mark joins its letter", "Zo", "e\u0308", false, "Zo\u00EB"},
      {"a mark counts once when it composes", "Abcdefghe", "\u0308", false, "Abcdefgh\u00EB"},
      {"a mark after a digit is passed over", "R2", "\u0308", false, "R2"},
      {"a mark on an empty name is passed over", "", "\u0301a", false, "A"},
      {"the tenth code point refused", "Абвгдежзи", "кл", false, "Абвгдежзи"},
      {"punctuation, symbols, digits and blanks passed over", "", ".!€5 ½", false, ""},
      {"not UTF-8: nothing", "", "J\xFCrgen", false, ""},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    const bool changed = TypeText(name, c.text, c.modifier);
    EXPECT_EQ(name, c.after) << c.what;
    EXPECT_EQ(changed, name != c.name) << c.what;
  }
}

TEST(PlayerName, LengthAndBackspaceGoByCodePoints) {
  EXPECT_EQ(NameLength("Жжжжжжжжж"), 9u);
  EXPECT_EQ(NameLength("Ren\xE9"), 4u);  // a stray byte is one character
  std::string name = "Zoë";
  DropLastCharacter(name);
  EXPECT_EQ(name, "Zo");
  name = "Ren\xE9";
  DropLastCharacter(name);
  EXPECT_EQ(name, "Ren");
  std::string full = "Жжжжжжжжж";
  EXPECT_FALSE(TypeKeyCharacter(full, '7'));
  EXPECT_EQ(full, "Жжжжжжжжж");
}

// One player, whichever way their letters were written: compared composed,
// letter case counting, bytes that are not UTF-8 as they are.
TEST(PlayerName, NamesAreComparedComposed) {
  struct Case {
    const char* what;
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"composed and decomposed", "Zo\u00EB", "Zoe\u0308", true},
      {"a ring above, composed and decomposed", "\u00C5sa", "A\u030Asa", true},
      {"the angstrom sign composes to the letter", "\u212Bsa", "\u00C5sa", true},
      {"letter case counts", "Zo\u00EB", "zoe\u0308", false},
      {"a mark is a letter of its own", "Zo\u00EB", "Zoe", false},
      {"marks in another order than composed", "e\u0323\u0302", "e\u0302\u0323", true},
      {"not UTF-8: the same bytes", "Ren\xE9", "Ren\xE9", true},
      {"not UTF-8: other bytes", "Ren\xE9", "Ren\u00E9", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameName(c.a, c.b), c.same) << c.what;
    EXPECT_EQ(SameName(c.b, c.a), c.same) << c.what;
  }
}

// Text is typed by the key whose key-down came just before it, once; text
// after anything else (or a second text) was typed by no key.
TEST(KeyTextPairing, TextGoesWithTheKeyJustBeforeIt) {
  KeyTextPairing p;
  p.KeyDown('A', kShiftMask);
  const auto k = p.Text();
  EXPECT_EQ(k.keyCode, 'A');
  EXPECT_EQ(k.shift, kShiftMask);
  const auto again = p.Text();
  EXPECT_EQ(again.keyCode, 0);
  EXPECT_EQ(again.shift, 0);
  p.KeyDown(0, kAltMask);
  p.OtherEvent();
  EXPECT_EQ(p.Text().shift, 0) << "a commit after the key's release";
  p.KeyDown('B', kCtrlMask);
  p.KeyDown(0, 0);
  EXPECT_EQ(p.Text().keyCode, 0) << "the latest key typed it";
}

// --- Typing through the window -------------------------------------------------

constexpr std::pair<int, int> kNewKey{183, 237};
const std::string kTwo = " 120 Carl\r\n 80 Bob\r\n";

void OpenNameEntry(Game& g) {
  g.p.Click(kNewKey.first, kNewKey.second);
  g.Advance(1);
}

// One thing the keyboard or an input method does.
struct Stroke {
  enum Kind { Key, KeyTyping, Commit } kind;
  std::int16_t code = 0;
  std::string text;
  std::int16_t mods = 0;
};
Stroke K(std::int16_t code, std::int16_t mods = 0) { return {Stroke::Key, code, "", mods}; }
// A key of another keyboard (code 0: one the game has no code for).
Stroke KT(std::int16_t code, const char* text, std::int16_t mods = 0) { return {Stroke::KeyTyping, code, text, mods}; }
Stroke Commit(const char* text) { return {Stroke::Commit, 0, text, 0}; }

void Do(Game& g, const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    if (s.kind == Stroke::Key) g.p.Key(s.code, s.mods);
    else if (s.kind == Stroke::KeyTyping) g.p.KeyTyping(s.code, s.text, s.mods);
    else g.p.Text(s.text);
  }
  g.Advance(1);
}

std::vector<Stroke> Keys(const char* text, std::int16_t firstMods = 0) {
  std::vector<Stroke> out;
  bool first = true;
  for (std::size_t at = 0; text[at];) {
    std::size_t n = 1;
    while ((static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
    out.push_back({Stroke::KeyTyping, 0, std::string(text + at, n), first ? firstMods : std::int16_t{0}});
    first = false;
    at += n;
  }
  return out;
}

TEST(NameInAnyScript, TheFieldTakesLettersByTheNamesRule) {
  struct Case {
    const char* what;
    std::vector<Stroke> strokes;
    const char* name;
  };
  const std::int16_t kAltGrNone = 0;  // the platform leaves AltGr out of the modifiers
  const Case cases[] = {
      {"Cyrillic keys", Keys("анна"), "Анна"},
      {"Shift on the first", Keys("Анна", kShiftMask), "анна"},
      {"Alt on the first", Keys("анна", kAltMask), "анна"},
      {"AltGr on the first", Keys("ąna", kAltGrNone), "Ąna"},
      {"a dead key before e", {K('Z'), K('O'), KT('E', "ë")}, "Zoë"},
      {"ü from its own key", {K('J'), KT(0, "ü"), K('R'), K('G'), K('E'), K('N')}, "Jürgen"},
      {"a combining diaeresis composes and counts once",
       {Commit("abcdefgh"), KT('E', "e"), Commit("\u0308"), K('X')}, "Abcdefgh\u00EB"},
      {"the tenth refused, Backspace still works",
       {Commit("ааааааааа"), KT(0, "б"), K(kBackspace), KT(0, "в"), KT(0, "г")}, "Аааааааав"},
      {"punctuation and symbols typed as text go nowhere",
       {KT(190, "."), KT(0, "€"), KT(0, "«"), K('A'), KT(0, "!", kShiftMask)}, "A"},
      {"digits and blank from their keys", {K('4'), K(kSpace), K('2'), K('Z')}, "4 2z"},
      {"keypad digits refused, though they type text", {KT(97, "1"), KT(105, "9"), K('1')}, "1"},
      {"an input method's commit has no modifier", {K(16, kShiftMask), Commit("анна")}, "Анна"},
      {"one letter per key: key-down and text", {K('A'), K('N'), K('N'), K('A')}, "Anna"},
      {"Ctrl: from the key code, small, its text not again", {KT('A', "", kCtrlMask), KT('B', "b", kCtrlMask)}, "ab"},
      {"Ctrl on a key without a code: its text, small", {KT(0, "ф", kCtrlMask), KT(0, "ф")}, "фф"},
      {"Caps Lock plays no part", {KT('A', "A"), KT('B', "B"), KT('C', "C")}, "Abc"},
      {"a digraph titlecase", {Commit("ǆ"), Commit("ǆ")}, "ǅǆ"},
      {"Backspace drops one code point", {Keys("жё")[0], Keys("жё")[1], K(kBackspace)}, "Ж"},
  };
  for (const Case& c : cases) {
    Game g;
    StartWith(g, kTwo);
    OpenNameEntry(g);
    Do(g, c.strokes);
    EXPECT_EQ(g.f.nameEntry.NewName(), c.name) << c.what;
  }
}

// A notice over the field: an input method's text neither closes it nor
// reaches the name; the key that closes it types nothing, its text neither;
// the next key types as ever.
TEST(NameInAnyScript, TextWaitsForTheNoticeOverTheField) {
  Game g;
  StartWith(g, kTwo);
  OpenNameEntry(g);
  const auto notice = [&g](const char* text) {
    ::testing::internal::CaptureStderr();
    g.f.Notify(text);
    ::testing::internal::GetCapturedStderr();
    g.Advance(1);
  };
  notice("A notice over the name entry.");
  ASSERT_TRUE(g.f.NoticeShown());
  Do(g, {Commit("б")});
  EXPECT_TRUE(g.f.NoticeShown()) << "text closed the notice";
  EXPECT_EQ(g.f.nameEntry.NewName(), "");
  Do(g, {KT('A', "a")});
  EXPECT_FALSE(g.f.NoticeShown());
  EXPECT_EQ(g.f.nameEntry.NewName(), "") << "the key that closed the notice typed";
  Do(g, {KT('N', "n")});
  EXPECT_EQ(g.f.nameEntry.NewName(), "N");
  // A key the game has no code for (a Cyrillic one) likewise.
  notice("Another notice.");
  Do(g, {KT(0, "ж")});
  EXPECT_FALSE(g.f.NoticeShown());
  EXPECT_EQ(g.f.nameEntry.NewName(), "N") << "the key that closed the notice typed";
  Do(g, {KT(0, "ж")});
  EXPECT_EQ(g.f.nameEntry.NewName(), "Nж");
  // Only the text right after that key is its: an input method's commit
  // after anything else is typed.
  notice("A third notice.");
  Do(g, {KT(0, "ж")});
  g.p.Move(300, 300);
  Do(g, {Commit("б")});
  EXPECT_EQ(g.f.nameEntry.NewName(), "Nжб");
}

// Outside the field text does nothing: typed on the panel and over a game,
// the screen, the roster and the sound stay as they were.
TEST(NameInAnyScript, TextOutsideTheFieldDoesNothing) {
  Game g;
  StartWith(g, kTwo);
  const Image panel = g.p.frame;
  g.p.Text("м");
  g.p.KeyTyping(0, "ü");
  g.Advance(1);
  EXPECT_TRUE(g.p.frame == panel);
  g.PickPlayer(1);
  const Image board = g.p.frame;
  const bool sound = g.p.soundOn;
  g.p.Text("mM");
  g.p.KeyTyping(0, "м");
  g.Advance(1);
  EXPECT_TRUE(g.p.frame == board);
  EXPECT_EQ(g.p.soundOn, sound);
  EXPECT_EQ(RosterOf(g), kTwo);
}

TEST(NameInAnyScript, ANewPlayerIsWrittenInUtf8) {
  Game g;
  StartWith(g, kTwo);
  OpenNameEntry(g);
  Do(g, Keys("анна"));
  g.p.Key(kEnter);
  g.Advance(1);
  EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", kTwo + " 0 \xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0\r\n"},
                                   {"\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", " 0 \r\n"}}));
  // The new row plays: the no-game record in its file starts a new game.
  g.PickPlayer(3);
  EXPECT_EQ(g.f.roster.CurPlayer, 3);
  EXPECT_GT(g.BallCount(), 0);
}

// A hand-written roster may spell a name decomposed ("Zoe" and a combining
// diaeresis): the same name typed is that player, refused as any name
// already there is, and every file keeps its bytes, the roster's row too
// when the roster is written on leaving. A small first letter makes
// another name.
TEST(NameInAnyScript, ANameTypedAsADecomposedRowIsThatPlayer) {
  const std::string nfd = "Zoe\u0308", roster = " 120 " + nfd + "\r\n 80 Bob\r\n";
  const std::string zoesGame = GameFile(kCorners, {0, 6, 5, 4}, 17);
  struct Case {
    const char* what;
    std::vector<Stroke> strokes;
    const char* added;  // nullptr: refused
  };
  const Case cases[] = {
      {"a dead key before e", {K('Z'), K('O'), KT('E', "\u00EB")}, nullptr},
      {"e and a combining mark", {K('Z'), K('O'), KT('E', "e"), Commit("\u0308")}, nullptr},
      {"a small first letter", {KT('Z', "Z", kShiftMask), K('O'), KT('E', "\u00EB")}, "zo\u00EB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.dir.Write(nfd, zoesGame);
    StartWith(g, roster);
    OpenNameEntry(g);
    Do(g, c.strokes);
    g.p.Key(kEnter);
    g.Advance(1);
    Files want{{"GlombList", roster}, {nfd, zoesGame}};
    if (c.added) {
      want["GlombList"] = roster + " 0 " + c.added + "\r\n";
      want[c.added] = " 0 \r\n";
    } else {
      EXPECT_EQ(g.f.Showing(), Form::Screen::NameEntry) << "the panel stays open, as for any name taken";
    }
    EXPECT_EQ(FilesIn(g.dir), want);
    // Leaving writes the roster, with the row's own bytes.
    g.p.Key(kEscape);
    g.p.Key('Q', kCtrlMask);
    g.Advance(1);
    ASSERT_TRUE(g.d.Ended());
    EXPECT_EQ(FilesIn(g.dir), want);
  }
}

// --- A roster line that is not UTF-8 -----------------------------------------------

Image BoardOfFrame(const Game& g) { return Crop(g.p.frame, 161, 71, 324, 324); }

TEST(NameInAnyScript, ARosterLineThatIsNotUtf8IsShownWithReplacementsAndPlays) {
  Game g;
  const std::string raw = "Ren\xE9";
  g.dir.Write("GlombList", " 50 " + raw + "\r\n");
  g.dir.Write(raw, GameFile(kCorners, {0, 6, 5, 4}, 17));
  g.Start();
  g.Advance(1);
  // Drawn as the valid name with U+FFFD where the stray byte is.
  const Image want = ExpectedPanel(g, {{"Ren\uFFFD", 50}});
  EXPECT_TRUE(BoardOfFrame(g) == want) << FirstDifference(BoardOfFrame(g), want);
  EXPECT_FALSE(want == ExpectedPanel(g, {{"Ren", 50}})) << "the replacement character draws";
  // Its file is found by the name's bytes as they are.
  g.PickPlayer(1);
  EXPECT_EQ(g.f.game.Score, 17);
  EXPECT_EQ(g.f.game.Pole(9, 9), 4);
  EXPECT_TRUE(g.p.frame == ExpectedSlotArea(g, 1, "Ren\uFFFD", " 17 "));
  // Back on the panel (the Menu key) the game is kept in that same file,
  // and the roster keeps the bytes.
  g.p.Click(323, 435);
  g.Advance(1);
  EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 50 " + raw + "\r\n"}, {raw, GameFile(kCorners, {0, 6, 5, 4}, 17)}}));
}

// --- Nine wide letters stay inside their boxes ----------------------------------------

const char* const kWide[] = {"Шшшшшшшшш", "Щщщщщщщщщ", "Жжжжжжжжж"};

TEST(NameInAnyScript, NineWideLettersStayInsideTheField) {
  for (const char* name : kWide) {
    Game g;
    StartWith(g, kTwo);
    OpenNameEntry(g);
    const Image opened = g.p.frame;
    g.p.Text(name);
    g.Advance(1);
    EXPECT_EQ(g.f.nameEntry.NewName(), name);
    // Everything outside the 220 x 65 field at (211, 176) as it opened; the
    // field inked.
    Image shown = g.p.frame, before = opened;
    const Image blank(220, 65);
    EXPECT_FALSE(Crop(shown, 211, 176, 220, 65) == Crop(before, 211, 176, 220, 65)) << name;
    CopyRect(shown, 211, 176, 220, 65, blank, 0, 0);
    CopyRect(before, 211, 176, 220, 65, blank, 0, 0);
    EXPECT_TRUE(shown == before) << name << ": ink outside the field at " << FirstDifference(shown, before);
  }
}

TEST(NameInAnyScript, NineWideLettersStayInsideThePanelsRowAndTheSlot) {
  for (const char* name : kWide) {
    Game g;
    g.dir.Write("GlombList", std::string(" 30 ") + name + "\r\n");
    g.Start();
    g.Advance(1);
    // Right of where the score's shadow starts (x 356), the row is as a row
    // without a name shows it.
    Image shown = BoardOfFrame(g), want = ExpectedPanel(g, {{"", 30}});
    EXPECT_FALSE(shown == want) << name;
    for (int y = 0; y < 324; ++y)
      for (int x = 0; x < 356 - 161; ++x) want.At(x, y) = shown.At(x, y) = 0;
    EXPECT_TRUE(shown == want) << name << ": " << FirstDifference(shown, want);
    // In the slot, the bevel from x 143 on keeps the background.
    g.PickPlayer(1);
    for (int y = 30; y < 130; ++y)
      for (int x = 143; x < 161; ++x) ASSERT_EQ(g.p.frame.At(x, y), g.sp.pbForm.At(x, y)) << name << " " << x << ", " << y;
  }
}

}  // namespace
}  // namespace glomb::testing
