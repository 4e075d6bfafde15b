// SPDX-License-Identifier: GPL-3.0-or-later
// Changing the roster and leaving a game as a player does it: typing a new
// name, deleting a marked row, the New Game and Menu keys, and every way out
// of the program. Checked by the frame on screen, the roster and the exact
// bytes of the files in the data directory.
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/roster_format.h"
#include "core/savegame_format.h"
#include "display/text.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

using R = ScriptedRandom;

// Where a click lands on each key.
constexpr std::pair<int, int> kNewKey{183, 237}, kDeleteKey{457, 237}, kEnterKey{473, 207}, kNewGameKey{260, 435},
    kMenuKey{323, 435}, kExitKey{380, 430};

void Click(Game& g, std::pair<int, int> at, std::int16_t button = kLeftButton) { g.p.Click(at.first, at.second, button); }
void Press(Game& g, std::pair<int, int> at) { g.p.Press(at.first, at.second); }



// The three next colours the previews show.
std::array<std::int16_t, 3> Nexts(const Game& g) { return {g.f.game.Next3[1], g.f.game.Next3[2], g.f.game.Next3[3]}; }


// The window as start-up shows it over `roster`: where every change of the
// roster on the panel must end up.
Image FreshPanel(const std::string& roster) {
  Game h;
  StartWith(h, roster);
  return h.p.frame;
}

::testing::AssertionResult SameImage(const Image& shown, const Image& want) {
  if (shown == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "first difference at " << FirstDifference(shown, want);
}

// Both frames agree everywhere except in the w x h rectangle at (x, y).
::testing::AssertionResult SameOutside(const Image& shown, const Image& want, int x, int y, int w, int h) {
  Image a = shown, b = want;
  const Image blank(w, h);
  CopyRect(a, x, y, w, h, blank, 0, 0);
  CopyRect(b, x, y, w, h, blank, 0, 0);
  return SameImage(a, b);
}

// The board square, where the panel and the games are shown.
Image BoardArea(const Image& frame) { return Crop(frame, kBoardX, kBoardY, kBoardSize, kBoardSize); }

// The Delete key drawn pressed in the frame.
bool DeleteKeyPressed(const Game& g) {
  return Crop(g.p.frame, 436, 210, 42, 55) == Crop(g.sp.pbKeyDP, 0, 55, 42, 55);
}

// Pixels of row r of the panel in the face colour of a marked row.
int RedPixels(const Game& g, int r) {
  int n = 0;
  for (int y = 30 * r + 71; y < 30 * r + 100; ++y)
    for (int x = 216; x < 430; ++x) n += g.p.frame.At(x, y) == MakePixel(255, 0, 0);
  return n;
}

// --- Typing a name ------------------------------------------------------------

// Presses the keys for `keys`: a small letter is its key alone, a capital its
// key with Shift held, '<' is Backspace; '.', '!' and '_' are the full-stop
// key, F1 and Shift with the minus key, none of which types; digits and
// blanks are themselves. `firstMods` is held with the first key.
void Type(Game& g, std::string_view keys, std::int16_t firstMods = 0) {
  bool first = true;
  for (char c : keys) {
    std::int16_t code = c, mods = 0;
    if (c >= 'a' && c <= 'z') code = static_cast<std::int16_t>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') mods = kShiftMask;
    else if (c == '<') code = kBackspace;
    else if (c == '.') code = 190;
    else if (c == '!') code = 112;
    else if (c == '_') code = 189, mods = kShiftMask;
    if (first) mods |= firstMods;
    first = false;
    g.p.Key(code, mods);
  }
}

void OpenNameEntry(Game& g) {
  Click(g, kNewKey);
  g.Advance(1);
}

// The name field of the name-entry panel.
Image Field(const Image& frame) { return Crop(frame, 211, 176, 220, 65); }

struct NameCase {
  const char* what;
  const char* keys;
  std::int16_t firstMods;
  bool clickEnter;     // the enter key clicked rather than Enter pressed
  const char* filled;  // put in the field as it is: no keys type a capital inside or '_'
  const char* added;   // nullptr: refused
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class NameEntry : public ::testing::TestWithParam<NameCase> {};

const std::string kTwo = " 120 Carl\r\n 80 Bob\r\n";

TEST_P(NameEntry, TheNameIsAddedAtTheBottomOrRefused) {
  const NameCase& c = GetParam();
  Game g;
  StartWith(g, kTwo);
  OpenNameEntry(g);
  if (c.filled)
    g.f.nameEntry.PutName(c.filled);
  else
    Type(g, c.keys, c.firstMods);
  if (c.clickEnter) g.p.Move(kEnterKey.first, kEnterKey.second);
  g.Advance(1);
  const Image typed = g.p.frame;
  if (c.clickEnter)
    Press(g, kEnterKey);
  else
    g.p.Key(kEnter);
  g.Advance(1);  // the whole pause, if there is one, runs in here
  if (c.added) {
    EXPECT_EQ(RosterOf(g), kTwo + " 0 " + c.added + "\r\n");
    // The new player is on disk at once.
    EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", kTwo + " 0 " + c.added + "\r\n"}, {c.added, " 0 \r\n"}}));
    EXPECT_EQ(g.f.roster.CurPlayer, 0);
    // The panel as the new roster shows it, the name entry gone; the
    // pointer taken off the keys first.
    g.p.Move(5, 5);
    g.Advance(1);
    EXPECT_TRUE(SameImage(g.p.frame, FreshPanel(RosterOf(g))));
  } else {
    EXPECT_EQ(RosterOf(g), kTwo);
    EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", kTwo}}));
    // A name the game keeps for its own files is refused with a word to the
    // player, which the next click takes away; the others go silently.
    const bool reserved = c.filled != nullptr;
    EXPECT_EQ(g.f.NoticeShown(), reserved);
    if (reserved) {
      g.p.Click(5, 5);
      g.Advance(1);
      EXPECT_FALSE(g.f.NoticeShown());
    }
    // Nothing moved, the enter key not even pressed; the panel still types.
    EXPECT_TRUE(SameImage(g.p.frame, typed));
    Type(g, "<7");
    g.Advance(1);
    EXPECT_FALSE(Field(g.p.frame) == Field(typed));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameEntry,
    ::testing::Values(
        NameCase{"FirstLetterCapital", "anna", 0, false, nullptr, "Anna"},
        NameCase{"ShiftOnTheFirstKeyKeepsItSmall", "Anna", 0, false, nullptr, "anna"},
        NameCase{"CtrlOnTheFirstKey", "anna", kCtrlMask, true, nullptr, "anna"},
        NameCase{"AltOnTheFirstKey", "anna", kAltMask, false, nullptr, "anna"},
        NameCase{"LaterLettersSmallEvenWithShift", "aNNA", 0, true, nullptr, "Anna"},
        NameCase{"DigitsAndABlankInside", "r2 d2", 0, false, nullptr, "R2 d2"},
        NameCase{"TheTenthCharacterIsRefused", "abcdefghij", 0, false, nullptr, "Abcdefghi"},
        NameCase{"TheTenthDigitOrBlankIsRefused", "abcdefgh12 ", 0, false, nullptr, "Abcdefgh1"},
        NameCase{"BackspaceMakesRoomAgain", "abcdefghi<j", 0, false, nullptr, "Abcdefghj"},
        NameCase{"BackspaceOnAnEmptyName", "<<7<<anna", 0, false, nullptr, "Anna"},
        NameCase{"OtherKeysTypeNothing", "a.n!_na", 0, false, nullptr, "Anna"},
        NameCase{"TrailingBlanksDropped", "anna   ", 0, true, nullptr, "Anna"},
        NameCase{"LeadingBlanksDropped", "  42 ", 0, false, nullptr, "42"},
        NameCase{"EmptyRefused", "", 0, false, nullptr, nullptr},
        NameCase{"OnlyBlanksRefused", "   ", 0, true, nullptr, nullptr},
        NameCase{"APlayersNameRefused", "bob", 0, false, nullptr, nullptr},
        NameCase{"APlayersNameWithBlanksRefused", "bob  ", 0, true, nullptr, nullptr},
        NameCase{"TheRosterFileRefused", "", 0, false, "GlombList", nullptr},
        NameCase{"TheProgramsOwnFileRefused", "", 0, true, "glomb_tests", nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(NameField, ShowsTheNameAsTyped) {
  // Each pair must look the same in the field; the first of each is typed
  // the long way round.
  const std::pair<const char*, const char*> same[] = {
      {"ann<<", "a"}, {"abcdefghij", "abcdefghi"}, {"abcdefgh12 ", "abcdefgh1"}, {"<a.!n", "an"}, {"r2D2 ", "r2d2 "}};
  for (const auto& [longWay, direct] : same) {
    Game a, b;
    StartWith(a, kTwo);
    StartWith(b, kTwo);
    OpenNameEntry(a);
    OpenNameEntry(b);
    const Image empty = Field(a.p.frame);
    Type(a, longWay);
    Type(b, direct);
    a.Advance(1);
    b.Advance(1);
    EXPECT_TRUE(SameImage(Field(a.p.frame), Field(b.p.frame))) << longWay;
    EXPECT_FALSE(Field(a.p.frame) == empty) << longWay;
  }
}

// The name entry as the player must see it after typing `name`: the panel as
// it opened, then, drawn here straight from the face files, a grey shadow a
// point larger at (214, 192) and the black face at (217, 189), regular as
// the panel's rows leave the weight. The face is 22 points, or the largest
// quarter-point size at which shadow and face end inside the field (x 431).
Image ExpectedEntry(const Image& opened, const std::string& name) {
  Image want = Crop(opened, 183, 164, 337, 108);
  TextRenderer text("PetersburgCTT");
  double face = 22;
  while (std::max(214 + text.TextWidth(name, face + 1, false), 217 + text.TextWidth(name, face, false)) > 431) face -= 0.25;
  text.Draw(want, 214 - 183, 192 - 164, name, face + 1, false, RGB(100, 100, 100));
  text.Draw(want, 217 - 183, 189 - 164, name, face, false, 0);
  return want;
}

TEST(NameField, TheNameIsDrawnAndWipedWhole) {
  struct Case {
    const char* keys;
    std::string shown;
  } cases[] = {{"anna", "Anna"}, {"mmmmmmmmm", "Mmmmmmmmm"}, {"wwwwwwwww", "Wwwwwwwww"},
               {"mmmmmmmmm<<<<<<<<<", ""}, {"wwwwwwwww<<<<<<<<<", ""}, {"mmmmmmmmm<<<<<<<<<ab", "Ab"}};
  for (const Case& c : cases) {
    Game g;
    StartWith(g, kTwo);
    OpenNameEntry(g);
    const Image opened = g.p.frame;
    Type(g, c.keys);
    g.Advance(1);
    const Image shown = Crop(g.p.frame, 183, 164, 337, 108), want = ExpectedEntry(opened, c.shown);
    EXPECT_TRUE(shown == want) << c.keys << ": first difference at " << FirstDifference(shown, want);
  }
}

TEST(NameField, EscapeClosesThePanelAndLeavesEverythingAsItWas) {
  Game g;
  StartWith(g, kTwo);
  const Image before = g.p.frame;
  OpenNameEntry(g);
  Type(g, "ann");
  // The rows take no clicks while a name is typed.
  g.ClickRow(1);
  g.ClickRow(2, kRightButton);
  g.p.Move(5, 5);
  g.p.Key(kEscape);
  g.Advance(1);
  // The panel gone and the New key plain again.
  EXPECT_TRUE(SameImage(g.p.frame, before));
  // Keys type nothing any more.
  Type(g, "bob");
  g.Advance(1000);
  EXPECT_TRUE(SameImage(g.p.frame, before));
  EXPECT_EQ(RosterOf(g), kTwo);
  EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", kTwo}}));
  // Enter is the panel's again: it plays row 1 and adds nobody.
  g.p.Key(kEnter);
  g.Advance(300);
  EXPECT_EQ(g.f.Showing(), Form::Screen::Game);
  EXPECT_EQ(g.f.roster.CurPlayer, 1);
  EXPECT_EQ(RosterOf(g), kTwo);
  g.p.Key(kEscape);
  g.Advance(1);
  // The Delete key is back: a marked row can be deleted again.
  g.ClickRow(2, kRightButton);
  Press(g, kDeleteKey);
  g.Advance(1);
  EXPECT_EQ(RosterOf(g), " 120 Carl\r\n");
}

TEST(NameField, TheDeleteKeyLeftLitDoesNotDrawOverThePanel) {
  Game g;
  StartWith(g, kTwo);
  const Image before = g.p.frame;
  // The pointer lights the Delete key and jumps away past its surround.
  g.p.Move(kDeleteKey.first, kDeleteKey.second);
  g.p.Move(5, 5);
  OpenNameEntry(g);
  Type(g, "ann");
  g.Advance(1);
  const Image typed = g.p.frame;
  // Where the surround would be, over and beside the panel.
  g.p.Move(400, 290);
  g.p.Move(500, 200);
  g.Advance(1);
  EXPECT_TRUE(SameImage(g.p.frame, typed));
  g.p.Key(kEscape);
  g.Advance(1);
  EXPECT_TRUE(SameImage(g.p.frame, before));
}

TEST(NameField, TheEnterKeyStaysPressedForTheWholePauseWhileNothingIsTaken) {
  Game g;
  StartWith(g, " 120 Carl\r\n");
  OpenNameEntry(g);
  Type(g, "anna");
  g.Advance(1);
  const Image typed = g.p.frame;
  struct Shown {
    double at;
    int players;
    Image frame;
  };
  std::vector<Shown> shown;
  g.p.onPresent = [&](const Image& f) { shown.push_back({g.d.Now(), g.f.roster.PlayerCount, f}); };
  const double start = g.d.Now();
  g.p.Key(kEnter);
  // All of these arrive while the pause runs.
  Type(g, "x<<");
  g.p.Key(kEscape);
  g.Advance(0);
  g.p.onPresent = nullptr;
  ASSERT_GE(shown.size(), 2u);
  // Until the player is added, every frame shows the key pressed and the
  // field as it was typed.
  const Image pressed = Crop(g.sp.pbEYNEnter, 0, 63, 64, 63);
  EXPECT_NEAR(shown.front().at - start, 0, 0.01);
  for (const Shown& s : shown) {
    if (s.players != 1) continue;
    EXPECT_TRUE(SameImage(Crop(s.frame, 443, 177, 64, 63), pressed)) << s.at - start;
    EXPECT_TRUE(SameImage(Field(s.frame), Field(typed))) << s.at - start;
  }
  // Added after 700 ms, then shown at once.
  EXPECT_EQ(shown.back().players, 2);
  EXPECT_NEAR(shown.back().at - start, 700, 0.01);
  EXPECT_EQ(shown[shown.size() - 2].players, 1);
  EXPECT_EQ(RosterOf(g), " 120 Carl\r\n 0 Anna\r\n");
}

TEST(NameField, AHeldEnterOrASecondClickAddsTheNameOnce) {
  struct Way {
    const char* what;
    std::function<void(Game&)> confirm;
  } ways[] = {
      {"Enter held", [](Game& g) { for (int i = 0; i < 30; ++i) g.p.Key(kEnter); }},
      {"double click", [](Game& g) { Click(g, kEnterKey); Press(g, kEnterKey); Press(g, kEnterKey); }},
      {"click, then Enter", [](Game& g) { Click(g, kEnterKey); g.p.Key(kEnter); }},
      {"Enter, then a click", [](Game& g) { g.p.Key(kEnter); Click(g, kEnterKey); }},
  };
  for (const Way& w : ways) {
    Game g;
    StartWith(g, " 120 Carl\r\n");
    OpenNameEntry(g);
    Type(g, "anna");
    w.confirm(g);
    g.Advance(1000);
    // And Enter once the panel has closed.
    g.p.Key(kEnter);
    g.Advance(1000);
    EXPECT_EQ(RosterOf(g), " 120 Carl\r\n 0 Anna\r\n") << w.what;
    EXPECT_EQ(g.dir.Read("Anna"), " 0 \r\n") << w.what;
  }
}

TEST(NameField, WithEightPlayersTheNinthReplacesTheLastRow) {
  const std::string eight = " 90 Ann\r\n 80 Bob\r\n 70 Cid\r\n 60 Dan\r\n 50 Eve\r\n 40 Fay\r\n 30 Gus\r\n 20 Hal\r\n";
  const std::string halsGame = GameFile({"1........", ".........", ".........", ".........", ".........",
                                         ".........", ".........", ".........", "........2"},
                                        {0, 1, 2, 3}, 4);
  Game g;
  g.dir.Write("Hal", halsGame);
  StartWith(g, eight);
  OpenNameEntry(g);
  Type(g, "ivan");
  g.p.Key(kEnter);
  g.Advance(1000);
  const std::string after = eight.substr(0, eight.find(" 20 Hal")) + " 0 Ivan\r\n";
  EXPECT_EQ(RosterOf(g), after);
  // Hal's file stays as it was; the roster on disk has Ivan at once.
  EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", after}, {"Hal", halsGame}, {"Ivan", " 0 \r\n"}}));
  EXPECT_TRUE(SameImage(g.p.frame, FreshPanel(after)));
}

// The player who played last keeps the panel's keys, unless a ninth name
// took their row: the new player has not played, and Enter starts from the
// top instead.
TEST(NameField, ANinthPlayerIsNotTakenForTheLastWhoPlayed) {
  const std::string eight = " 90 Ann\r\n 80 Bob\r\n 70 Cid\r\n 60 Dan\r\n 50 Eve\r\n 40 Fay\r\n 30 Gus\r\n 20 Hal\r\n";
  struct Case {
    int played;
    const char* enterPlays;
  } cases[] = {{8, "Ann"}, {3, "Cid"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.played);
    Game g;
    StartWith(g, eight);
    g.PickPlayer(c.played);
    g.p.Key(kEscape);  // back to the panel
    g.Advance(1);
    OpenNameEntry(g);
    Type(g, "ivan");
    g.p.Key(kEnter);
    g.Advance(1000);
    ASSERT_EQ(g.f.roster.Players[8].Name, "Ivan");
    g.p.Key(kEnter);
    g.Advance(300);
    ASSERT_EQ(g.f.Showing(), Form::Screen::Game);
    EXPECT_EQ(g.f.roster.Players[g.f.roster.CurPlayer].Name, c.enterPlays);
  }
}

TEST(NameField, ANameWhoseFileHoldsAGameAppendsAndResumesIt) {
  const std::array<const char*, 9> rows = {"1.......2", ".........", ".........", ".........", "....5....",
                                           ".........", ".........", ".........", "3.......4"};
  const std::string stored = GameFile(rows, {0, 6, 5, 4}, 17);
  Game g;
  g.dir.Write("Zoe", stored);
  StartWith(g, " 120 Carl\r\n");
  OpenNameEntry(g);
  Type(g, "zoe");
  g.p.Key(kEnter);
  g.Advance(1000);
  EXPECT_EQ(g.dir.Read("Zoe"), stored + " 0 \r\n");
  EXPECT_EQ(RosterOf(g), " 120 Carl\r\n 0 Zoe\r\n");
  g.PickPlayer(2);
  EXPECT_EQ(g.f.game.Pole, BoardOf(rows));
  EXPECT_EQ(Nexts(g), (std::array<std::int16_t, 3>{6, 5, 4}));
  EXPECT_EQ(g.f.game.Score, 17);
  EXPECT_TRUE(g.BoardMatchesPole());
  EXPECT_TRUE(SameImage(g.p.frame, ExpectedSlotArea(g, 1, "Zoe", " 17 ")));
}

// --- Deleting a player -----------------------------------------------------------

const std::string kFour = " 120 Anna\r\n 80 Bob\r\n 50 Cid\r\n 20 Dan\r\n";

// A file of its own for every player of `roster`, so that any write shows.
void GiveEachAFile(Game& g, const std::string& roster) {
  const auto rows = ParseRoster(roster);
  for (int i = 1; i <= rows->PlayerCount; ++i)
    g.dir.Write(rows->Players[i].Name, GameFile({"1........", ".........", ".........", ".........", ".........",
                                                 ".........", ".........", ".........", "........."},
                                                {0, 1, 2, 3}, static_cast<std::int16_t>(i)));
}

TEST(Deleting, TheMarkedRowGoesAndTheRowsBelowMoveUp) {
  struct Case {
    const char* what;
    std::string roster;
    std::vector<int> marks;  // rows right-clicked in turn
    std::string after;
  } cases[] = {
      {"row 2 of 4", kFour, {2}, " 120 Anna\r\n 50 Cid\r\n 20 Dan\r\n"},
      {"the last row", kFour, {4}, " 120 Anna\r\n 80 Bob\r\n 50 Cid\r\n"},
      {"row 1: a new leader", kFour, {1}, " 80 Bob\r\n 50 Cid\r\n 20 Dan\r\n"},
      {"the mark moved before", kFour, {4, 2}, " 120 Anna\r\n 50 Cid\r\n 20 Dan\r\n"},
      {"one left at 0 becomes 1", " 50 Bob\r\n 0 Anna\r\n", {1}, " 1 Anna\r\n"},
      {"the leader left alone at 0 becomes 1", " 0 Anna\r\n 0 Bob\r\n", {2}, " 1 Anna\r\n"},
      {"one left keeps a best above 0", " 50 Bob\r\n 7 Anna\r\n", {2}, " 50 Bob\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    GiveEachAFile(g, c.roster);
    StartWith(g, c.roster);
    const Files before = FilesIn(g.dir);
    for (int r : c.marks) g.ClickRow(r, kRightButton);
    Press(g, kDeleteKey);
    g.Advance(1);
    EXPECT_EQ(RosterOf(g), c.after);
    // The roster on disk loses the row at once; the player's file stays.
    Files onDisk = before;
    onDisk["GlombList"] = c.after;
    EXPECT_EQ(FilesIn(g.dir), onDisk);
    // The rows as start-up would show them, none marked, the leader slot
    // already the new row 1; the Delete key pressed.
    EXPECT_TRUE(SameOutside(g.p.frame, FreshPanel(c.after), 436, 210, 42, 55));
    EXPECT_TRUE(DeleteKeyPressed(g));
    const auto expected = ParseRoster(c.after);
    EXPECT_EQ(g.f.slots.LeaderScore, expected->Players[1].BestScore);
    // No row is marked any more: the key deletes nothing now.
    g.p.Move(500, 300);  // over the key's surround: the key plain again
    Press(g, kDeleteKey);
    g.Advance(1);
    EXPECT_EQ(RosterOf(g), c.after);
    // Leaving writes the roster as it now is, and nothing else.
    Click(g, kExitKey);
    g.Advance(1);
    ASSERT_TRUE(g.d.Ended());
    Files want = before;
    want["GlombList"] = c.after;
    EXPECT_EQ(FilesIn(g.dir), want);
  }
}


// Wide five-digit scores on a full roster: whatever row goes, the rows
// below move up whole and the old last row leaves nothing behind.
TEST(Deleting, FromAFullRosterNothingOfTheOldRowsStays) {
  const std::string eight = " 30000 Anna\r\n 29999 Bob\r\n 28888 Cid\r\n 27777 Dan\r\n 26666 Eve\r\n"
                            " 25555 Fay\r\n 24444 Gus\r\n 23333 Hal\r\n";
  for (int mark : {1, 3, 8}) {
    Game g;
    StartWith(g, eight);
    g.ClickRow(mark, kRightButton);
    Press(g, kDeleteKey);
    g.Advance(1);
    auto rows = ParseRoster(eight);
    for (int i = mark; i < 8; ++i) rows->Players[i] = rows->Players[i + 1];
    const std::string after = FormatRoster(rows->Players, 7);
    ASSERT_EQ(RosterOf(g), after);
    // The rows, left of the Delete key (shown pressed).
    const Image shown = Crop(BoardArea(g.p.frame), 0, 0, 436 - 161, 324), want = Crop(ExpectedPanel(g, after), 0, 0, 436 - 161, 324);
    EXPECT_TRUE(shown == want) << "row " << mark << ": first difference at " << FirstDifference(shown, want);
  }
}

TEST(Deleting, TheKeyRefusesTheLastPlayerAndWantsAMarkedRow) {
  struct Case {
    const char* what;
    const char* roster;
    int mark;      // 0: none
    bool pressed;  // the key shows pressed
  } cases[] = {
      {"one player, marked", " 5 Anna\r\n", 1, false},
      {"one player, none marked", " 5 Anna\r\n", 0, false},
      {"two players, none marked", " 9 Anna\r\n 5 Bob\r\n", 0, true},
  };
  for (const Case& c : cases) {
    Game g;
    StartWith(g, c.roster);
    if (c.mark) g.ClickRow(c.mark, kRightButton);
    g.p.Move(5, 5);
    g.Advance(1);
    const Image before = g.p.frame;
    Press(g, kDeleteKey);
    g.Advance(1);
    EXPECT_EQ(RosterOf(g), c.roster) << c.what;
    EXPECT_TRUE(SameOutside(g.p.frame, before, 436, 210, 42, 55)) << c.what;
    EXPECT_EQ(DeleteKeyPressed(g), c.pressed) << c.what;
    if (!c.pressed) { EXPECT_TRUE(SameImage(g.p.frame, before)) << c.what; }
  }
}

TEST(Deleting, AMarkKeptAcrossANewPlayerIsShownAndDeleted) {
  Game g;
  StartWith(g, " 120 Anna\r\n 80 Bob\r\n 50 Cid\r\n");
  g.ClickRow(2, kRightButton);
  OpenNameEntry(g);
  Type(g, "eve");
  g.p.Key(kEnter);
  g.Advance(1000);
  ASSERT_EQ(RosterOf(g), " 120 Anna\r\n 80 Bob\r\n 50 Cid\r\n 0 Eve\r\n");
  // Repainted with the new row, Bob is still marked.
  EXPECT_GT(RedPixels(g, 2), 20);
  for (int r : {1, 3, 4}) EXPECT_EQ(RedPixels(g, r), 0) << r;
  Press(g, kDeleteKey);
  g.Advance(1);
  const std::string after = " 120 Anna\r\n 50 Cid\r\n 0 Eve\r\n";
  EXPECT_EQ(RosterOf(g), after);
  EXPECT_TRUE(SameOutside(g.p.frame, FreshPanel(after), 436, 210, 42, 55));
}

// Ctrl+Z on the panel brings the last deleted player back: the roster in
// memory, on disk and on screen exactly as before the deletion, the
// player's own file never touched, and the same roster written at exit.
TEST(Undelete, CtrlZBringsTheLastDeletedPlayerBackAsTheyWere) {
  struct Case {
    const char* what;
    std::string roster;
    int mark;
  } cases[] = {
      {"row 2 of 4", kFour, 2},
      {"the last row", kFour, 4},
      {"the leader: back in the leader's slot too", kFour, 1},
      {"the one left, raised to 1, back at 0", " 50 Bob\r\n 0 Anna\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    GiveEachAFile(g, c.roster);
    StartWith(g, c.roster);
    const Files before = FilesIn(g.dir);
    const Image fresh = FreshPanel(c.roster);
    g.ClickRow(c.mark, kRightButton);
    g.p.Key(kKeyDelete);
    g.Advance(1);
    ASSERT_NE(RosterOf(g), c.roster);
    g.p.Key('Z', kCtrlMask);
    g.Advance(1);
    EXPECT_EQ(RosterOf(g), c.roster);
    EXPECT_EQ(FilesIn(g.dir), before);
    // The panel as start-up shows it: every row plain, the leader's slot.
    EXPECT_TRUE(SameImage(g.p.frame, fresh));
    EXPECT_EQ(g.f.roster.CurPlayer, 0);
    Click(g, kExitKey);
    g.Advance(1);
    ASSERT_TRUE(g.d.Ended());
    EXPECT_EQ(FilesIn(g.dir), before);
  }
}

// Only the last deletion comes back, and only while nothing else has
// changed the roster: a player added, a game played, or one Ctrl+Z already.
TEST(Undelete, NothingComesBackOnceTheRosterHasMovedOn) {
  struct Case {
    const char* what;
    std::function<void(Game&)> between;  // after deleting Bob (row 2 of kFour)
    std::string after;                   // the roster after Ctrl+Z
  } cases[] = {
      {"nothing between: Bob is back", [](Game&) {}, kFour},
      {"a second deletion: only Cid comes back",
       [](Game& g) {
         g.ClickRow(2, kRightButton);
         g.p.Key(kKeyDelete);
       },
       " 120 Anna\r\n 50 Cid\r\n 20 Dan\r\n"},
      {"a player added",
       [](Game& g) {
         g.p.Key(kKeyInsert);
         Type(g, "eve");
         g.p.Key(kEnter);
         g.Advance(7100);
       },
       " 120 Anna\r\n 50 Cid\r\n 20 Dan\r\n 0 Eve\r\n"},
      {"a game played and left",
       [](Game& g) {
         g.ClickRow(3);
         g.Advance(300);
         g.p.Key(kEscape);
       },
       " 120 Anna\r\n 50 Cid\r\n 20 Dan\r\n"},
      {"Ctrl+Z already used",
       [](Game& g) {
         g.p.Key('Z', kCtrlMask);
         g.Advance(1);
         g.ClickRow(2, kRightButton);
       },
       kFour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    GiveEachAFile(g, kFour);
    StartWith(g, kFour);
    g.ClickRow(2, kRightButton);
    g.p.Key(kKeyDelete);
    g.Advance(1);
    c.between(g);
    g.Advance(1);
    g.p.Key('Z', kCtrlMask);
    g.Advance(1);
    EXPECT_EQ(RosterOf(g), c.after);
    EXPECT_EQ(g.dir.Read("GlombList"), c.after);
    // A second Ctrl+Z never brings back more.
    g.p.Key('Z', kCtrlMask);
    g.Advance(1);
    EXPECT_EQ(RosterOf(g), c.after);
  }
}

// --- New Game and Menu ---------------------------------------------------------------

TEST(MenuKey, SavesTheGameAndTheSamePlayerGetsItBack) {
  Game g;
  g.dir.Write("Bob", GameFile(kCorners, {0, 6, 5, 4}, 17));
  StartWith(g, " 50 Anna\r\n 30 Bob\r\n");
  g.PickPlayer(2);
  // One move: (1, 1) to (2, 1); the new balls and the next colours known.
  g.ScriptCells({{5, 1}, {6, 1}, {7, 1}, {9, 5}});
  for (int c : {1, 2, 3}) g.rnd->Push(R::For(c, 7));
  g.ClickCell(1, 1);
  g.ClickCell(2, 1);
  g.Advance(300);
  const Board played = BoardOf({".1..654.2", ".........", ".........", ".........", "....5....", ".........",
                                ".........", ".........", "3.......4"});
  ASSERT_EQ(g.f.game.Pole, played);
  const Image board = BoardArea(g.p.frame), slot = Crop(g.p.frame, 0, 30, kBoardX, 100),
              previews = Crop(g.p.frame, 242, 25, 365 + kCell - 242, kCell);
  Click(g, kMenuKey);
  g.Advance(1);
  EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 50 Anna\r\n 30 Bob\r\n"},
                                   {"Bob", FormatSavedGame(played, {0, 1, 2, 3}, 17)}}));
  // The panel back over the board, slot 1 empty.
  EXPECT_TRUE(SameImage(BoardArea(g.p.frame), BoardArea(FreshPanel(" 50 Anna\r\n 30 Bob\r\n"))));
  EXPECT_TRUE(SameImage(g.p.frame, ExpectedSlotArea(g, 1, "", "")));
  // Picked again: the same board, next colours and score, shown as before.
  g.PickPlayer(2);
  EXPECT_EQ(g.f.game.Pole, played);
  EXPECT_EQ(Nexts(g), (std::array<std::int16_t, 3>{1, 2, 3}));
  EXPECT_EQ(g.f.game.Score, 17);
  EXPECT_TRUE(SameImage(BoardArea(g.p.frame), board));
  EXPECT_TRUE(SameImage(Crop(g.p.frame, 0, 30, kBoardX, 100), slot));
  EXPECT_TRUE(SameImage(Crop(g.p.frame, 242, 25, 365 + kCell - 242, kCell), previews));
}

// A run waiting for its fifth ball: (5, 8) up to (5, 1).
const std::array<const char*, 9> kRunReady = {"3333.....", ".........", ".........", ".........", "1.......2",
                                              ".........", ".........", "....3....", "........."};
const std::array<const char*, 9> kRunDone = {".........", ".........", ".........", ".........", "1.......2",
                                             ".........", ".........", ".........", "........."};

TEST(MenuKey, ABetterScoreMovesThePlayerPastLowerRowsOnly) {
  Game g;
  g.dir.Write("Dan", GameFile(kRunReady, {0, 1, 2, 3}, 55));
  StartWith(g, " 120 Anna\r\n 60 Bob\r\n 58 Cid\r\n 58 Dan\r\n");
  g.PickPlayer(4);
  g.ClickCell(5, 8);
  g.ClickCell(5, 1);
  g.Advance(300);
  ASSERT_EQ(g.f.game.Score, 60);
  Click(g, kMenuKey);
  g.Advance(1);
  // Past Cid's 58, not past Bob's equal 60.
  const std::string after = " 120 Anna\r\n 60 Bob\r\n 60 Dan\r\n 58 Cid\r\n";
  EXPECT_EQ(RosterOf(g), after);
  EXPECT_EQ(g.dir.Read("Dan"), GameFile(kRunDone, {0, 1, 2, 3}, 60));
  // The better best score is on disk at once, not only at exit.
  EXPECT_EQ(g.dir.Read("GlombList"), after);
  const Image fresh = FreshPanel(after);
  EXPECT_TRUE(SameImage(BoardArea(g.p.frame), BoardArea(fresh)));
  EXPECT_TRUE(SameImage(Crop(g.p.frame, 486, 30, 154, 100), Crop(fresh, 486, 30, 154, 100)));
}

TEST(NewGameKey, StartsAFreshGameAndWritesNoFile) {
  Game g;
  g.dir.Write("Anna", GameFile(kCorners, {0, 6, 5, 4}, 17));
  StartWith(g, " 50 Anna\r\n");
  g.PickPlayer(1);
  const Files before = FilesIn(g.dir);
  Click(g, kNewGameKey);
  g.Advance(250);
  EXPECT_EQ(FilesIn(g.dir), before);
  EXPECT_EQ(g.BallCount(), 3);
  EXPECT_EQ(g.f.game.Score, 0);
  EXPECT_TRUE(g.BoardMatchesPole());
  EXPECT_TRUE(SameImage(g.p.frame, ExpectedSlotArea(g, 1, "Anna", "")));
  // The fresh game is Anna's: Menu saves it.
  const Board fresh = g.f.game.Pole;
  const auto next = g.f.game.Next3;
  Click(g, kMenuKey);
  g.Advance(1);
  EXPECT_EQ(g.dir.Read("Anna"), FormatSavedGame(fresh, next, 0));
}

TEST(BottomKeys, RefusedWhileABallWalksOrNewBallsAppear) {
  const std::array<const char*, 9> rows = {"1........", ".........", ".........", ".........", ".........",
                                           ".........", ".........", ".........", "........."};
  for (auto key : {kMenuKey, kNewGameKey}) {
    Game g;
    g.dir.Write("Anna", GameFile(rows, {0, 2, 3, 4}, 9));
    StartWith(g, " 50 Anna\r\n");
    g.PickPlayer(1);
    const Files before = FilesIn(g.dir);
    g.ScriptCells({{9, 9}, {8, 9}, {7, 9}, {5, 5}});
    for (int c : {5, 6, 7}) g.rnd->Push(R::For(c, 7));
    g.ClickCell(1, 1);
    g.ClickCell(1, 7);  // six steps
    Click(g, key);      // arrives while the ball walks
    g.Advance(1);
    ASSERT_TRUE(g.d.timer(TimerId::tAni).Enabled());
    Click(g, key);  // while the new balls appear
    g.Advance(1);
    g.Advance(300);
    EXPECT_EQ(FilesIn(g.dir), before);
    EXPECT_EQ(g.f.game.Pole, BoardOf({".........", ".........", ".........", ".........", ".........", ".........",
                                 "1........", ".........", "......432"}));
    EXPECT_EQ(Nexts(g), (std::array<std::int16_t, 3>{5, 6, 7}));
    EXPECT_EQ(g.f.game.Score, 9);
    EXPECT_TRUE(g.BoardMatchesPole());
  }
}

// Bob's stored game: (9, 2) to (9, 1) makes no run, and the three new balls
// fill the board.
const std::array<const char*, 9> kNearlyFull = {"5672345..", "7234567.3", "345672345", "567234567", "723456723",
                                                "345672345", "567234567", "723456723", "345672345"};

void PlayToAFullBoard(Game& g) {
  g.PickPlayer(2);
  g.ScriptCells({{8, 1}, {8, 2}, {9, 2}});
  g.ClickCell(9, 2);
  g.ClickCell(9, 1);
  g.Advance(250);
  ASSERT_TRUE(g.d.timer(TimerId::tGameOver).Enabled());
}

// When a game ends (Menu, Escape or a full board), the panel comes back
// with nothing marked, as ever; Enter then plays the player whose game just
// ended, and the first Up or Down marks that player's row, wherever the
// game's best score has moved it.
TEST(PanelKeys, AfterAGameTheKeysStartFromThePlayerWhoseGameEnded) {
  const std::string roster = " 120 Anna\r\n 20 Cid\r\n 7 Bob\r\n";
  const std::string moved = " 120 Anna\r\n 30 Bob\r\n 20 Cid\r\n";  // Bob's 30 passes Cid
  const std::string bobsGame = GameFile(kNearlyFull, {0, 1, 1, 1}, 30);
  struct End {
    const char* what;
    std::function<void(Game&)> end;
    std::string bobsFile;  // what Bob's file holds afterwards
  } ends[] = {
      {"Menu key", [](Game& g) { Click(g, kMenuKey); }, bobsGame},
      {"Escape", [](Game& g) { g.p.Key(kEscape); }, bobsGame},
      {"a full board",
       [](Game& g) {
         g.ScriptCells({{8, 1}, {8, 2}, {9, 2}});
         g.ClickCell(9, 2);
         g.ClickCell(9, 1);
         g.Advance(250);
         ASSERT_TRUE(g.d.timer(TimerId::tGameOver).Enabled());
         g.Advance(2000);
       },
       " 0 \r\n"},
  };
  for (const End& e : ends) {
    for (const std::int16_t key : {kEnter, kKeyDown, kKeyUp}) {
      SCOPED_TRACE(std::string(e.what) + ", then key " + std::to_string(key));
      Game g;
      g.dir.Write("Bob", bobsGame);
      StartWith(g, roster);
      g.PickPlayer(3);
      e.end(g);
      g.Advance(1);
      ASSERT_EQ(RosterOf(g), moved);
      ASSERT_EQ(g.dir.Read("Bob"), e.bobsFile);
      // The panel as it is always drawn: no row marked.
      EXPECT_TRUE(SameImage(BoardArea(g.p.frame), ExpectedPanel(g, moved)));
      g.p.Key(key);
      g.Advance(300);
      if (key == kEnter) {
        ASSERT_EQ(g.f.Showing(), Form::Screen::Game);
        EXPECT_EQ(g.f.roster.Players[g.f.roster.CurPlayer].Name, "Bob");
        if (const auto saved = ParseSavedGame(e.bobsFile); saved && saved->HasGame) {
          EXPECT_EQ(g.f.game.Pole, saved->Pole);
          EXPECT_EQ(g.f.game.Score, saved->Score);
        }
      } else {
        EXPECT_EQ(g.f.roster.CurPlayer, 2);
        EXPECT_TRUE(SameImage(BoardArea(g.p.frame), ExpectedPanel(g, {{"Anna", 120}, {"Bob", 30}, {"Cid", 20}}, 2)));
      }
    }
  }
}

// After a deletion the keys still find the player who played last, who
// may have moved up a row; with that player deleted, they start at row 1.
TEST(PanelKeys, TheLastPlayerIsFollowedAcrossADeletion) {
  struct Case {
    const char* what;
    int deleted;
    int marked;  // the row the first Down marks
  } cases[] = {{"a row above: one row up", 1, 2}, {"a row below: the same row", 4, 3}, {"the player: row 1", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    GiveEachAFile(g, kFour);
    StartWith(g, kFour);
    g.PickPlayer(3);  // Cid
    g.p.Key(kEscape);
    g.Advance(1);
    g.ClickRow(c.deleted, kRightButton);
    g.p.Key(kKeyDelete);
    g.Advance(1);
    g.p.Key(kKeyDown);
    g.Advance(1);
    EXPECT_EQ(g.f.roster.CurPlayer, c.marked);
  }
}

TEST(BottomKeys, RefusedInTheGameOverPause) {
  for (auto key : {kMenuKey, kNewGameKey}) {
    Game g;
    g.dir.Write("Bob", GameFile(kNearlyFull, {0, 1, 1, 1}, 30));
    StartWith(g, " 50 Anna\r\n 7 Bob\r\n");
    PlayToAFullBoard(g);
    const Files before = FilesIn(g.dir);
    ASSERT_EQ(before.at("Bob"), " 0 \r\n");
    const Board full = g.f.game.Pole;
    const Image shown = BoardArea(g.p.frame);
    Click(g, key);
    g.Advance(1);
    EXPECT_EQ(FilesIn(g.dir), before);
    EXPECT_EQ(g.f.game.Pole, full);
    EXPECT_TRUE(SameImage(BoardArea(g.p.frame), shown));
    // The pause runs out as it would have: the panel, Bob's best recorded.
    g.Advance(2000);
    EXPECT_EQ(RosterOf(g), " 50 Anna\r\n 30 Bob\r\n");
    EXPECT_EQ(FilesIn(g.dir), before);
  }
}

// --- Ways out --------------------------------------------------------------------------

struct WayOut {
  const char* what;
  void (*leave)(Game&);
};
const WayOut kWaysOut[] = {{"exit key", [](Game& g) { Click(g, kExitKey); }},
                           {"quit event", [](Game& g) { g.p.Quit(); }}};
// Ctrl+Q too, wherever no name is being typed.
const WayOut kWaysOutAndCtrlQ[] = {kWaysOut[0], kWaysOut[1], {"Ctrl+Q", [](Game& g) { g.p.Key('Q', kCtrlMask); }}};

TEST(Leaving, AGameOnTheBoardIsSavedAndTheRosterWritten) {
  for (const WayOut& w : kWaysOutAndCtrlQ) {
    Game g;
    g.dir.Write("Anna", GameFile(kRunReady, {0, 3, 4, 5}, 44));
    g.dir.Write("Bob", " 0 \r\n");
    StartWith(g, " 46 Bob\r\n 40 Anna\r\n");
    g.PickPlayer(2);
    g.ClickCell(5, 8);
    g.ClickCell(5, 1);
    g.Advance(300);
    ASSERT_EQ(g.f.game.Score, 49);
    w.leave(g);
    g.Advance(1);
    EXPECT_TRUE(g.d.Ended()) << w.what;
    EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 49 Anna\r\n 46 Bob\r\n"},
                                     {"Anna", GameFile(kRunDone, {0, 3, 4, 5}, 49)},
                                     {"Bob", " 0 \r\n"}}))
        << w.what;
  }
}

TEST(Leaving, FromThePanelOnlyTheRosterIsWritten) {
  const std::string annasGame = GameFile(kCorners, {0, 1, 2, 3}, 5);
  for (const WayOut& w : kWaysOutAndCtrlQ) {
    Game g;
    g.dir.Write("Anna", annasGame);
    // A roster in a form the game does not write itself, so the write shows.
    StartWith(g, "120,Anna,80,Bob");
    // A row marked for deletion is not a game on the board.
    g.ClickRow(1, kRightButton);
    g.Advance(1);
    w.leave(g);
    g.Advance(1);
    EXPECT_TRUE(g.d.Ended()) << w.what;
    EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 120 Anna\r\n 80 Bob\r\n"}, {"Anna", annasGame}})) << w.what;
  }
}

// A quit while a ball walks leaves at once, drawing nothing more, with the
// board saved as the walk would have left it (worked out by hand).
TEST(Leaving, AQuitDuringAWalkSavesTheBoardAsItWillStand) {
  const std::array<const char*, 9> rows = {"1........", ".........", ".........", ".........", "2222.....",
                                           ".........", ".........", ".........", "........2"};
  struct Walk {
    const char* what;
    std::pair<int, int> from, to;
    Board board;
    std::array<std::int16_t, 4> next;
    std::int16_t score;
  } walks[] = {
      {"then new balls appear", {1, 1}, {1, 3},
       BoardOf({"......432", ".........", "1........", ".........", "2222.....", ".........", ".........",
                ".........", "........2"}),
       {0, 5, 6, 7}, 9},
      {"completing a run", {9, 9}, {5, 5},
       BoardOf({"1........", ".........", ".........", ".........", ".........", ".........", ".........",
                ".........", "........."}),
       {0, 2, 3, 4}, 14},
  };
  for (const Walk& k : walks)
    for (const WayOut& w : kWaysOutAndCtrlQ) {
      Game g;
      g.dir.Write("Anna", GameFile(rows, {0, 2, 3, 4}, 9));
      StartWith(g, " 50 Anna\r\n");
      g.PickPlayer(1);
      g.ScriptCells({{9, 1}, {8, 1}, {7, 1}, {5, 9}});
      for (int c : {5, 6, 7}) g.rnd->Push(R::For(c, 7));
      g.ClickCell(k.from.first, k.from.second);
      g.ClickCell(k.to.first, k.to.second);
      g.Advance(40);
      const Image walking = g.p.frame;
      w.leave(g);  // arrives while the ball walks
      g.Advance(1);
      EXPECT_TRUE(g.d.Ended()) << k.what << ", " << w.what;
      EXPECT_EQ(g.p.frame, walking) << k.what << ", " << w.what;
      EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 50 Anna\r\n"},
                                       {"Anna", FormatSavedGame(k.board, k.next, k.score)}}))
          << k.what << ", " << w.what;
    }
}

TEST(Leaving, AQuitInTheGameOverPauseRecordsTheFinishedGame) {
  for (const WayOut& w : kWaysOutAndCtrlQ) {
    Game g;
    g.dir.Write("Bob", GameFile(kNearlyFull, {0, 1, 1, 1}, 30));
    g.dir.Write("Anna", " 0 \r\n");
    StartWith(g, " 25 Anna\r\n 7 Bob\r\n");
    PlayToAFullBoard(g);
    w.leave(g);
    g.Advance(1);
    EXPECT_TRUE(g.d.Ended()) << w.what;
    EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 30 Bob\r\n 25 Anna\r\n"}, {"Anna", " 0 \r\n"}, {"Bob", " 0 \r\n"}}))
        << w.what;
  }
}

// The better best score of a finished game is on disk from the moment the
// game-over picture appears, with the no-game record: a kill during the
// pause keeps it. The panel shows the move up only after the pause.
TEST(GameOver, TheBetterBestIsOnDiskFromTheStartOfThePause) {
  Game g;
  g.dir.Write("Bob", GameFile(kNearlyFull, {0, 1, 1, 1}, 30));
  g.dir.Write("Anna", " 0 \r\n");
  StartWith(g, " 25 Anna\r\n 7 Bob\r\n");
  const auto order = g.dir.WritesDuring([&] { PlayToAFullBoard(g); });
  EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", " 30 Bob\r\n 25 Anna\r\n"}, {"Anna", " 0 \r\n"}, {"Bob", " 0 \r\n"}}));
  // The better best first, then the no-game record.
  EXPECT_EQ(order, (std::vector<std::string>{"GlombList", "Bob"}));
  EXPECT_EQ(RosterOf(g), " 25 Anna\r\n 7 Bob\r\n");
  g.Advance(2000);
  EXPECT_EQ(RosterOf(g), " 30 Bob\r\n 25 Anna\r\n");
  EXPECT_EQ(g.dir.Read("GlombList"), " 30 Bob\r\n 25 Anna\r\n");
}

// A close asked for while a new name is being confirmed adds the player
// and leaves with everything saved, without waiting for the pause.
TEST(Leaving, ACloseDuringTheNameConfirmAddsThePlayerFirst) {
  for (const WayOut& w : kWaysOut) {
    SCOPED_TRACE(w.what);
    Game g;
    StartWith(g, kTwo);
    OpenNameEntry(g);
    Type(g, "ivan");
    g.p.Key(kEnter);
    // Handled inside the pause that Enter starts.
    w.leave(g);
    g.Advance(1);
    EXPECT_TRUE(g.d.Ended());
    EXPECT_EQ(g.p.exitStatus, 0);
    EXPECT_EQ(FilesIn(g.dir), (Files{{"GlombList", kTwo + " 0 Ivan\r\n"}, {"Ivan", " 0 \r\n"}}));
  }
}

// What SaveEverything did at the first wait of the program where `when`
// held, as a lost display makes it do then (installed by SaveAtFirstWait).
struct SavedAtWait {
  bool saved = false, ok = false, drewNothing = false;
  std::vector<std::string> order;  // the files written, in order
  Files files;                     // the data directory right after
};
void SaveAtFirstWait(Game& g, std::function<bool()> when, SavedAtWait& out) {
  const auto check = g.p.onWait;
  g.p.onWait = [&g, check, when, &out] {
    check();
    if (out.saved || !when()) return;
    out.saved = true;
    const Image before = g.d.BackImage();
    out.order = g.dir.WritesDuring([&] { out.ok = g.f.SaveEverything(); });
    out.drewNothing = g.d.BackImage() == before;
    out.files = FilesIn(g.dir);
  };
}

// When the display goes, the game is saved as it will stand once the turn
// under way is done, with nothing drawn and the game in memory untouched.
// The display goes while the program waits, as it does for real, at the
// first wait where `when` holds. What is saved must be what the same play
// saves when it is let run to rest and the exit key is pressed then: a
// walking ball that completes a run has it scored; one that completes none
// brings new balls and new previews; appearing balls that fill the board
// end the game. (It used to save the walking ball at its target without
// the new balls, and a full board as a game going on.)
TEST(DisplayLost, SavesTheBoardAsTheTurnUnderWayWillLeaveIt) {
  const std::string runReady = GameFile(kRunReady, {0, 3, 4, 5}, 44);
  // Three free cells once (9, 2) has gone to (9, 1): the new balls fill
  // them, and the second (colour 6 at (8, 2)) completes row 2's run, so the
  // board is full no more and the game goes on.
  const std::string fillsAndScores = GameFile({"5672345..", "7236666.3", "345672345", "567234567", "723456723",
                                               "345672345", "567234567", "723456723", "345672345"},
                                              {0, 1, 6, 1}, 44);
  const auto fillTheBoard = [](Game& g) {
    g.ScriptCells({{8, 1}, {8, 2}, {9, 2}});
    g.ClickCell(9, 2);
    g.ClickCell(9, 1);
  };
  struct Case {
    const char* what;
    std::string annasGame;
    std::function<void(Game&)> act;
    std::function<bool(Game&)> when;
  } cases[] = {
      {"a game at rest", runReady, [](Game&) {}, [](Game& g) { return g.f.roster.CurPlayer == 2; }},
      {"a ball walking to complete a run", runReady,
       [](Game& g) {
         g.ClickCell(5, 8);
         g.ClickCell(5, 1);
       },
       [](Game& g) { return g.f.turn.Walking; }},
      {"a ball walking to where it completes nothing", runReady,
       [](Game& g) {
         g.ScriptCells({{9, 9}, {8, 9}, {7, 9}});
         g.ClickCell(1, 5);
         g.ClickCell(1, 9);
       },
       [](Game& g) { return g.f.turn.Walking; }},
      {"new balls appearing", runReady,
       [](Game& g) {
         g.ScriptCells({{9, 9}, {8, 9}, {7, 9}});
         g.ClickCell(1, 5);
         g.ClickCell(1, 9);
       },
       [](Game& g) { return g.d.timer(TimerId::tAni).Enabled(); }},
      {"new balls appearing that complete a run", runReady,
       [](Game& g) {
         g.ScriptCells({{5, 1}, {8, 9}, {7, 9}});
         g.ClickCell(1, 5);
         g.ClickCell(1, 6);
       },
       [](Game& g) { return g.d.timer(TimerId::tAni).Enabled(); }},
      {"a ball walking whose new balls fill the board and complete a run", fillsAndScores, fillTheBoard,
       [](Game& g) { return g.f.turn.Walking; }},
      // Another move after a move taken back draws its new balls from beyond
      // the numbers the undone move drew, walking or at rest.
      {"a ball walking after a move taken back", runReady,
       [](Game& g) {
         g.ScriptCells({{9, 9}, {8, 9}, {7, 9}});
         g.ClickCell(1, 5);
         g.ClickCell(1, 9);
         g.Advance(1000);
         g.p.Key('Z', kCtrlMask);
         g.Advance(1);
         g.ClickCell(9, 5);
         g.ClickCell(9, 8);
       },
       [](Game& g) { return g.f.turn.Walking && g.f.game.Pole(9, 5) == 0; }},
      {"new balls appearing that fill the board and complete a run", fillsAndScores, fillTheBoard,
       [](Game& g) { return g.d.timer(TimerId::tAni).Enabled(); }},
  };
  // The game's files once the play has come to rest and the exit key is pressed.
  const auto atRest = [&](const Case& c) {
    Game g;
    g.dir.Write("Anna", c.annasGame);
    g.dir.Write("Bob", " 0 \r\n");
    StartWith(g, " 46 Bob\r\n 40 Anna\r\n");
    g.PickPlayer(2);
    c.act(g);
    g.Advance(1000);
    EXPECT_FALSE(g.f.Busy());
    const GameValue settled = g.f.game;
    Click(g, kExitKey);
    g.Advance(1);
    EXPECT_TRUE(g.d.Ended());
    return std::make_pair(FilesIn(g.dir), settled);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.dir.Write("Anna", c.annasGame);
    g.dir.Write("Bob", " 0 \r\n");
    StartWith(g, " 46 Bob\r\n 40 Anna\r\n");
    g.PickPlayer(2);
    SavedAtWait at;
    SaveAtFirstWait(g, [&] { return c.when(g); }, at);
    c.act(g);
    g.Advance(1000);
    if (!at.saved) g.p.onWait();
    ASSERT_TRUE(at.saved);
    EXPECT_TRUE(at.ok);
    EXPECT_TRUE(at.drewNothing);
    const auto [want, settled] = atRest(c);
    EXPECT_EQ(at.files, want);
    // None of these turns ends the game: Anna's file holds a game.
    EXPECT_NE(at.files["Anna"], " 0 \r\n");
    // The cases that score do score.
    if (std::string_view(c.what).find("run") != std::string_view::npos) {
      EXPECT_GT(settled.Score, 44);
    }
    // The play went on undisturbed to the same board.
    EXPECT_EQ(g.f.game.Pole, settled.Pole);
    EXPECT_EQ(g.f.game.Next3, settled.Next3);
    EXPECT_EQ(g.f.game.Score, settled.Score);
  }
}

// The walk that completes a run, worked out by hand: the run is gone, its
// five points are Anna's, and she passes Bob.
TEST(DisplayLost, AWalkThatCompletesARunIsSavedScored) {
  Game g;
  g.dir.Write("Anna", GameFile(kRunReady, {0, 3, 4, 5}, 44));
  g.dir.Write("Bob", " 0 \r\n");
  StartWith(g, " 46 Bob\r\n 40 Anna\r\n");
  g.PickPlayer(2);
  SavedAtWait at;
  SaveAtFirstWait(g, [&] { return g.f.turn.Walking; }, at);
  g.ClickCell(5, 8);
  g.ClickCell(5, 1);
  g.Advance(1000);
  ASSERT_TRUE(at.saved);
  EXPECT_TRUE(at.ok);
  // Each file once: the game, then the roster.
  EXPECT_EQ(at.order, (std::vector<std::string>{"Anna", "GlombList"}));
  EXPECT_EQ(at.files, (Files{{"GlombList", " 49 Anna\r\n 46 Bob\r\n"},
                          {"Anna", GameFile(kRunDone, {0, 3, 4, 5}, 49)},
                          {"Bob", " 0 \r\n"}}));
}

// Appearing balls that fill the board: the game is over, recorded as a
// game over records it (the better best first, then the no-game record).
TEST(DisplayLost, AppearingBallsThatFillTheBoardEndTheGame) {
  Game g;
  g.dir.Write("Bob", GameFile(kNearlyFull, {0, 1, 1, 1}, 30));
  g.dir.Write("Anna", " 0 \r\n");
  StartWith(g, " 25 Anna\r\n 7 Bob\r\n");
  g.PickPlayer(2);
  g.ScriptCells({{8, 1}, {8, 2}, {9, 2}});
  SavedAtWait at;
  SaveAtFirstWait(g, [&] { return g.d.timer(TimerId::tAni).Enabled(); }, at);
  g.ClickCell(9, 2);
  g.ClickCell(9, 1);
  g.Advance(100);
  ASSERT_TRUE(at.saved);
  EXPECT_TRUE(at.ok);
  EXPECT_EQ(at.files, (Files{{"GlombList", " 30 Bob\r\n 25 Anna\r\n"}, {"Anna", " 0 \r\n"}, {"Bob", " 0 \r\n"}}));
  // The best score first: a kill between the two writes never costs it.
  EXPECT_EQ(at.order, (std::vector<std::string>{"GlombList", "Bob"}));
}

// A name being confirmed when the display goes joins the roster.
TEST(DisplayLost, ANameBeingConfirmedIsAdded) {
  Game g;
  StartWith(g, kTwo);
  OpenNameEntry(g);
  Type(g, "ivan");
  SavedAtWait at;
  SaveAtFirstWait(g, [&] { return g.f.nameEntry.Confirming(); }, at);
  g.p.Key(kEnter);
  g.Advance(1000);
  ASSERT_TRUE(at.saved);
  EXPECT_TRUE(at.ok);
  EXPECT_EQ(at.files, (Files{{"GlombList", kTwo + " 0 Ivan\r\n"}, {"Ivan", " 0 \r\n"}}));
}

// An empty file under a player's name holds nothing to lose (a save or an
// add cut short by a full disk leaves one): it is the game's to write. A
// player's empty file starts a new game that the Menu key saves there, and
// a name whose file is empty can be added.
TEST(EmptyFiles, AnEmptyFileTakesTheGameOrTheNewPlayer) {
  Game g;
  g.dir.Write("Anna", "");
  g.dir.Write("Cy", "");
  StartWith(g, " 50 Anna\r\n");
  g.PickPlayer(1);
  EXPECT_EQ(g.BallCount(), 3);  // a new game
  Click(g, kMenuKey);
  g.Advance(1);
  EXPECT_FALSE(g.f.NoticeShown());
  EXPECT_EQ(g.dir.Read("Anna"), FormatSavedGame(g.f.game.Pole, g.f.game.Next3, g.f.game.Score));
  OpenNameEntry(g);
  Type(g, "cy");
  g.p.Key(kEnter);
  g.Advance(1000);
  EXPECT_FALSE(g.f.NoticeShown());
  EXPECT_EQ(g.dir.Read("GlombList"), " 50 Anna\r\n 0 Cy\r\n");
  EXPECT_EQ(g.dir.Read("Cy"), " 0 \r\n");
}

// One answer to what is up, through a player's visit: the panel, the name
// entry and back, a game with a walk and new balls, the game-over pause,
// and the panel again.
TEST(ScreenUp, FollowsAVisit) {
  using S = Form::Screen;
  Game g;
  g.dir.Write("Bob", GameFile(kNearlyFull, {0, 1, 1, 1}, 30));
  StartWith(g, " 50 Anna\r\n 7 Bob\r\n");
  EXPECT_EQ(g.f.Showing(), S::Panel);
  OpenNameEntry(g);
  EXPECT_EQ(g.f.Showing(), S::NameEntry);
  g.p.Key(27);
  g.Advance(1);
  EXPECT_EQ(g.f.Showing(), S::Panel);
  EXPECT_FALSE(g.f.Busy());
  // Bob's move that fills the board: busy while the ball walks and the new
  // balls appear, then the pause.
  g.ClickRow(2);
  g.Advance(1);
  EXPECT_EQ(g.f.Showing(), S::Game);
  g.ScriptCells({{8, 1}, {8, 2}, {9, 2}});
  std::vector<bool> busy;
  const auto check = g.p.onWait;
  g.p.onWait = [&] {
    check();
    busy.push_back(g.f.Busy());
  };
  g.ClickCell(9, 2);
  g.ClickCell(9, 1);
  g.Advance(250);
  EXPECT_NE(std::find(busy.begin(), busy.end(), true), busy.end());
  EXPECT_EQ(g.f.Showing(), S::GameOverPause);
  EXPECT_FALSE(g.f.Busy());
  g.Advance(2000);
  EXPECT_EQ(g.f.Showing(), S::Panel);
}

}  // namespace
}  // namespace glomb::testing
