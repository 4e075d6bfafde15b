// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of a player's file of a saved game byte for byte: the exact layout
// written, what reads back, and which files are refused as damaged.
#include "core/savegame_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/roster_format.h"

namespace glomb {
namespace {

// One empty row record: nine cells of a blank and a digit (18 bytes), then "\n\r\n", 21 bytes in
// all, which the offsets below count on.
const std::string kEmptyRow = " 0 0 0 0 0 0 0 0 0\n\r\n";

// The values of a stored game as separate fields: flag, 81 empty cells row
// by row, next colours 1 2 3, score 0. Cell (x, y) is field 1 + (y-1)*9 + (x-1).
std::vector<std::string> Fields() {
  // Field 0 is the flag, 1 to 81 the cells, 82 to 84 the next colours and 85 the score; every
  // default is in range, so the joined fields read back.
  std::vector<std::string> f{"1"};
  for (int i = 0; i < 81; ++i) f.push_back("0");
  for (const char* v : {"1", "2", "3", "0"}) f.push_back(v);
  return f;
}

// Puts one blank after every field, the last one included.
std::string Join(const std::vector<std::string>& fields) {
  std::string s;
  for (const std::string& f : fields) s += f + " ";
  return s;
}

TEST(SavedGameWriteTest, EmptyBoardIsTheWholeLayoutIn204Bytes) {
  // Next3[0] is not written; 204 = 5 for " 1 \r\n" + 9 rows of 21 + 7 for "1 1 1\r\n" + 3 for
  // "0\r\n".
  const std::string bytes = FormatSavedGame(Board{}, {0, 1, 1, 1}, 0);
  std::string want = " 1 \r\n";
  for (int y = 1; y <= 9; ++y) want += kEmptyRow;
  want += "1 1 1\r\n0\r\n";
  EXPECT_EQ(kEmptyRow.size(), 21u);
  EXPECT_EQ(bytes.size(), 204u);
  EXPECT_EQ(bytes, want);
}

TEST(SavedGameWriteTest, ColourAndScoreLines) {
  const struct {
    std::array<std::int16_t, 4> next;
    std::int16_t score;
    std::string tail;  // the last two lines
  } cases[] = {
      {{0, 3, 5, 2}, 0, "\n\r\n3 5 2\r\n0\r\n"},
      {{9, 7, 1, 4}, 1234, "\n\r\n7 1 4\r\n1234\r\n"},  // Next3[0] is not written
      {{0, 1, 1, 1}, 32767, "\n\r\n1 1 1\r\n32767\r\n"},
  };
  // Each tail begins inside the last row record; 32767, the largest int16 score, is written whole.
  for (const auto& c : cases) {
    const std::string bytes = FormatSavedGame(Board{}, c.next, c.score);
    ASSERT_GE(bytes.size(), c.tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - c.tail.size()), c.tail) << c.score;
  }
}

TEST(SavedGameWriteTest, SameGameGivesSameBytes) {
  Board pole;
  pole(4, 6) = 5;
  EXPECT_EQ(FormatSavedGame(pole, {0, 2, 3, 4}, 17), FormatSavedGame(pole, {0, 2, 3, 4}, 17));
}

TEST(SavedGameReadTest, CornerBallsComeBackInTheirCells) {
  Board pole;
  pole(1, 1) = 1;
  pole(9, 1) = 2;
  pole(1, 9) = 3;
  pole(9, 9) = 7;
  pole(5, 3) = 6;
  const std::string bytes = FormatSavedGame(pole, {0, 3, 5, 2}, 451);

  // The first row record is the top row, left to right; the last is the bottom.
  EXPECT_EQ(bytes.substr(5, 21), " 1 0 0 0 0 0 0 0 2\n\r\n");
  // Row y starts at 5 + (y-1)*21, after the 5-byte flag record, so row 3 starts at 47, with (5, 3)
  // as its fifth cell.
  EXPECT_EQ(bytes.substr(5 + 2 * 21, 21), " 0 0 0 0 6 0 0 0 0\n\r\n");
  EXPECT_EQ(bytes.substr(5 + 8 * 21, 21), " 3 0 0 0 0 0 0 0 7\n\r\n");

  // Bytes after the score, here a no-game record, must not change what is read.
  for (const std::string& file : {bytes, bytes + std::string(kNoGameRecord)}) {
    const std::optional<SavedGame> game = ParseSavedGame(file);
    ASSERT_TRUE(game) << file.size();
    EXPECT_TRUE(game->HasGame);
    EXPECT_EQ(game->Pole, pole);
    EXPECT_EQ(game->Next3[1], 3);
    EXPECT_EQ(game->Next3[2], 5);
    EXPECT_EQ(game->Next3[3], 2);
    EXPECT_EQ(game->Score, 451);
  }
}

TEST(SavedGameReadTest, ValuesMaySitOnAnyLinesOrBeSplitByCommas) {
  std::vector<std::string> f = Fields();
  // By Fields' rule (9, 1) is field 1 + 0*9 + 8 = 9 and (1, 2) is 1 + 9 + 0 = 10; a leading plus
  // and leading zeros still read as 5 and 12.
  f[1 + 8] = "4";         // (9, 1)
  f[1 + 9] = "+5";        // (1, 2)
  f.back() = "00012";     // the score
  std::string commas;
  for (const std::string& v : f) commas += v + ",";
  std::string lines;
  for (const std::string& v : f) lines += v + "\n";
  // Commas, line ends and blanks each separate values, so all three files must give the same game.
  for (const std::string& file : {commas, lines, Join(f)}) {
    const std::optional<SavedGame> game = ParseSavedGame(file);
    ASSERT_TRUE(game) << file;
    EXPECT_EQ(game->Pole(9, 1), 4);
    EXPECT_EQ(game->Pole(1, 2), 5);
    EXPECT_EQ(game->Pole.EmptyCount(), 79);
    EXPECT_EQ(game->Score, 12);
  }
}

TEST(SavedGameReadTest, FilesWithoutAGame) {
  // With a flag of 0 nothing after it is read, and blanks or a missing line end around the flag
  // change nothing.
  for (const std::string file : {"0\r\n", " 0 \r\n", "0", "0 this is never read"}) {
    const std::optional<SavedGame> game = ParseSavedGame(file);
    ASSERT_TRUE(game) << file;
    EXPECT_FALSE(game->HasGame) << file;
  }
  // The default player's file has no blanks, while the no-game record has one on each side of the
  // 0.
  EXPECT_EQ(std::string(kDefaultPlayerGameBytes), "0\r\n");
  EXPECT_EQ(std::string(kNoGameRecord), " 0 \r\n");
}

TEST(SavedGameReadTest, DamagedFilesAreRefused) {
  auto with = [](int index, const char* value) {
    std::vector<std::string> f = Fields();
    f[index] = value;
    return Join(f);
  };
  // Cuts the file at a field boundary: first(kScore) keeps all but the score, and first(kNext1 +
  // 2) lacks the third colour.
  auto first = [](int n) {
    std::vector<std::string> f = Fields();
    f.resize(n);
    return Join(f);
  };
  const int kNext1 = 82, kScore = 85;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"only blanks and line ends", " \r\n \r\n"},
      {"flag only", " 1 \r\n"},
      {"truncated after 40 cells", first(1 + 40)},
      {"score missing", first(kScore)},
      {"third next colour missing", first(kNext1 + 2)},
      {"x in a cell", with(10, "x")},
      {"digit then letter in a cell", with(10, "1x")},
      {"empty value between commas", "1,,0"},
      {"flag not a number", with(0, "y")},
      {"cell 8", with(40, "8")},
      {"cell -1", with(81, "-1")},
      {"next colour 0", with(kNext1, "0")},
      {"next colour 8", with(kNext1 + 2, "8")},
      {"score 40000", with(kScore, "40000")},
      {"cell 40000", with(1, "40000")},
      {"negative score", with(kScore, "-1")},
  };
  // The untouched fields read, so each refusal comes from its one change.
  ASSERT_TRUE(ParseSavedGame(Join(Fields())));
  // Values out of range are refused: a cell of 8 or -1, a next colour of 0 or 8, a score of -1 or
  // 40000, and 40000 in a cell, beyond int16.
  for (const auto& c : cases) EXPECT_FALSE(ParseSavedGame(c.bytes)) << c.name;
}

// What counts as a file the game itself wrote, and so may be written over.
TEST(OwnPlayerFile, OnlyWhatTheGameWritesIsItsOwn) {
  Board b;
  b(1, 1) = 3;
  b(9, 9) = 7;
  const std::string game = FormatSavedGame(b, {0, 1, 2, 3}, 120);
  const std::string noGame(kNoGameRecord);
  const struct {
    const char* what;
    std::string bytes;
    bool own;
  } cases[] = {
      {"a saved game", game, true},
      {"a no-game record", noGame, true},
      {"no-game records appended", noGame + noGame + noGame, true},
      {"a saved game, then no-game records", game + noGame + noGame, true},
      {"the default player's first file", std::string(kDefaultPlayerGameBytes), true},
      {"the default player's file, then a no-game record", std::string(kDefaultPlayerGameBytes) + noGame, true},
      {"an empty file, as a save cut short leaves", "", true},
      {"a saved game cut short", game.substr(0, game.size() - 3), false},
      {"a saved game with a line end changed", " 1 \n" + game.substr(5), false},
      {"a saved game read by the reader but not as written", "1," + game.substr(5), false},
      {"a saved game with something after it", game + "x", false},
      {"a no-game record without its blanks", "0\r\n0\r\n", false},
      {"a shell script", "#!/bin/sh\necho hello\n", false},
      {"a text", "Notes for Friday\n", false},
      {"a roster", " 5 Anna\r\n", false},
  };
  // Ownership follows the writer's exact bytes, not what the reader accepts: a comma copy reads
  // yet is not own. A game or the default file may be followed by any number of no-game records,
  // and an empty file counts as own, but the default bytes twice over do not.
  for (const auto& c : cases) EXPECT_EQ(IsOwnPlayerFile(c.bytes), c.own) << c.what;
}

}  // namespace
}  // namespace glomb
