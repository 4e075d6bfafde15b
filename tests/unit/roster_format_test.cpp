// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the roster file GlombList byte for byte: which files read and
// what they hold, which are refused as damaged, and the exact bytes written.
// Also the number forms the roster and the saved games are built from.
#include "core/roster_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/number_forms.h"

namespace glomb {
namespace {

using namespace std::string_literals;

using Rows = std::vector<std::pair<int, std::string>>;  // (best score, name) of rows 1..n

// Shows what a read gave, for comparing and for the failure message.
std::string Show(const std::optional<RosterRows>& r) {
  // A failed read shows as "damaged", the same text a refused case expects, so refusals and reads
  // compare as plain strings.
  if (!r) return "damaged";
  // The count leads the text, as in "2: [5|Anna] [7|Bob]"; rows are taken from index 1 on, and
  // slot 0 is never shown.
  std::string s = std::to_string(r->PlayerCount) + ":";
  // All eight rows are looked at, including those past PlayerCount, so a row beyond the count that
  // still holds a name or score adds a bracket and breaks the match.
  for (int i = 1; i <= 8; ++i) {
    const PlayerRec& p = r->Players[i];
    if (i > r->PlayerCount && p.Name.empty() && p.BestScore == 0) continue;  // unused rows stay blank
    s += " [" + std::to_string(p.BestScore) + "|" + p.Name + "]";
  }
  return s;
}

// Expected rows are shown in the same "n: [score|name] ..." form as a read, so the two compare by
// their text.
std::string Show(const Rows& rows) {
  std::string s = std::to_string(rows.size()) + ":";
  for (const auto& [score, name] : rows) s += " [" + std::to_string(score) + "|" + name + "]";
  return s;
}

// n lines " <10 i> P<i>\r\n".
std::string Lines(int n) {
  // For example, Lines(2) gives " 10 P1\r\n 20 P2\r\n", the form FormatRoster writes.
  std::string s;
  for (int i = 1; i <= n; ++i) s += " " + std::to_string(10 * i) + " P" + std::to_string(i) + "\r\n";
  return s;
}

// These are the rows that Lines(n) must read back as: (10, "P1") up to (10n, "Pn").
Rows RowsOf(int n) {
  Rows rows;
  for (int i = 1; i <= n; ++i) rows.emplace_back(10 * i, "P" + std::to_string(i));
  return rows;
}

// The print form puts a blank before a non-negative value and always one after. The text form
// drops the trailing blank, and the plain form has neither. For example, 12 gives " 12 ", " 12"
// and "12", while -3 gives "-3 ", "-3" and "-3".
TEST(NumberFormsTest, ThreeFormsOfOneNumber) {
  const struct {
    long v;
    const char *print, *text, *plain;
  } cases[] = {
      {12, " 12 ", " 12", "12"},
      {-3, "-3 ", "-3", "-3"},
      {0, " 0 ", " 0", "0"},
      {32767, " 32767 ", " 32767", "32767"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerPrintForm(c.v), c.print) << c.v;
    EXPECT_EQ(NumberTextForm(c.v), c.text) << c.v;
    EXPECT_EQ(PlainForm(c.v), c.plain) << c.v;
  }
}

// Each case gives raw bytes and either the rows the read must yield or a refusal; the case name
// labels the failure.
TEST(RosterReadTest, FilesReadOrAreRefused) {
  const struct {
    const char* name;
    std::string bytes;
    bool ok;
    Rows rows;
  } cases[] = {
      {"eight rows read in full", Lines(8), true, RowsOf(8)},
      {"nine rows are too many", Lines(9), false, {}},
      {"an empty file has no players", "", true, {}},
      {"the default roster", std::string(kDefaultRosterBytes), true, {{1, "Tarvel"}}},
      {"one blank after the number", "1 Tarvel\r\n", true, {{1, "Tarvel"}}},
      {"two blanks after the number", "1  Tarvel\r\n", true, {{1, "Tarvel"}}},
      {"last line without CR LF", " 5 Anna\r\n 7 Bob", true, {{5, "Anna"}, {7, "Bob"}}},
      {"lines ended by LF alone", " 5 Anna\n 7 Bob\n", true, {{5, "Anna"}, {7, "Bob"}}},
      {"lines ended by CR alone", " 5 Anna\r 7 Bob\r", true, {{5, "Anna"}, {7, "Bob"}}},
      {"comma separators", "5,Anna,7,Bob\r\n", true, {{5, "Anna"}, {7, "Bob"}}},
      {"two records on one line", " 5 Anna, 7 Bob\r\n", true, {{5, "Anna"}, {7, "Bob"}}},
      {"blanks inside a name stay, trailing ones go", " 4 Anna Lee  \r\n", true, {{4, "Anna Lee"}}},
      {"largest best score", " 32767 Anna\r\n", true, {{32767, "Anna"}}},
      {"negative best score", "-5 Anna\r\n", true, {{-5, "Anna"}}},
      {"best score beyond 16 bits", " 32768 Anna\r\n", false, {}},
      {"many digits", " 100000000000000000000 Anna\r\n", false, {}},
      {"an empty line at the end", " 1  Tarvel\r\n\r\n", true, {{1, "Tarvel"}}},
      {"a blank line at the end", " 1  Tarvel\r\n \r\n", true, {{1, "Tarvel"}}},
      {"empty lines at the end, LF alone", " 5 Anna\n 7 Bob\n\n\n", true, {{5, "Anna"}, {7, "Bob"}}},
      {"an empty line between rows", " 5 Anna\r\n\r\n 7 Bob\r\n", true, {{5, "Anna"}, {7, "Bob"}}},
      {"only empty lines: no players", "\r\n\r\n", true, {}},
      {"line ends right after the number", " 7\r\n", false, {}},
      {"line ends right after the number, then an empty line", " 7\r\n\r\n", false, {}},
      {"file ends right after the number", " 7", false, {}},
      {"first field is a name", "Anna 5\r\n", false, {}},
      {"letter inside the number", " 5x Anna\r\n", false, {}},
      {"sign without digits", " - Anna\r\n", false, {}},
      {"empty number before a comma", ",Anna\r\n", false, {}},
      {"name ..", " 3 ..\r\n", false, {}},
      {"name .", " 3 .\r\n", false, {}},
      {"name with a slash", " 3 a/b\r\n", false, {}},
      {"name with a tab", " 3 a\tb\r\n", false, {}},
      {"name with a NUL", " 3 a\0b\r\n"s, false, {}},
      {"name with DEL", " 3 a\x7F" "b\r\n", false, {}},
      {"name of the roster itself", " 3 GlombList\r\n", false, {}},
      {"name of the kept-aside roster", " 3 GlombList.bad\r\n", false, {}},
      {"name of the last kept-aside roster", " 3 GlombList.bad.9\r\n", false, {}},
      {"a name only like a kept-aside roster's", " 3 GlombList.bad.10\r\n", true, {{3, "GlombList.bad.10"}}},
      {"name of the lock", " 3 GlombList.lock\r\n", false, {}},
      {"a name as long as a file name may be", " 3 " + std::string(255, 'n') + "\r\n", true, {{3, std::string(255, 'n')}}},
      {"a name longer than a file name may be", " 3 " + std::string(256, 'n') + "\r\n", false, {}},
      {"a byte-order mark before the first row", "\xEF\xBB\xBF 5 Anna\r\n", false, {}},
      {"bad name after good rows", " 5 Anna\r\n 3 ../x\r\n", false, {}},
  };
  for (const auto& c : cases) {
    const std::optional<RosterRows> got = ParseRoster(c.bytes);
    // For a refused case only "damaged" is expected, and its rows are ignored.
    EXPECT_EQ(Show(got), c.ok ? Show(c.rows) : "damaged") << c.name;
  }
}

// Refused names include empty ones, "." and "..", a slash, bytes below 0x20, DEL, NUL and the
// roster's own name. Bytes from 0x80 up count as ordinary.
TEST(RosterNameTest, PlainFileNames) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"Tarvel", true},
      {"Anna Lee", true},
      {"\xC3\x84rni", true},  // letters beyond ASCII are bytes >= 0x80
      {"GlombList2", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"/", false},
      {"a\nb", false},
      {"a\x1F", false},
      {"a\x7F", false},
      {"a\0b"s, false},
      {"GlombList", false},
  };
  // The name is quoted in the message so that an empty name or a control byte at the end stays
  // visible.
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << "'" << c.name << "'";
}

TEST(RosterWriteTest, OneRecordPerPlayerInPrintForm) {
  // Slot 0 is left default; rows start at 1, as in a read's Players.
  std::array<PlayerRec, 9> players{};
  players[1] = {"Anna", 120};
  players[2] = {"Bob Lee", 7};
  players[3] = {"Cy", -3};
  // Row 4 lies past the count of 3 given below, so the exact bytes prove that rows beyond the
  // count are not written.
  players[4] = {"NotCounted", 99};
  // Each record is the best score in print form, then the name, then CR LF: 120 gives " 120 Anna",
  // and -3 gives "-3 Cy" with no leading blank.
  EXPECT_EQ(FormatRoster(players, 3), " 120 Anna\r\n 7 Bob Lee\r\n-3 Cy\r\n");
  // A count of zero writes an empty file, which the read takes as no players.
  EXPECT_EQ(FormatRoster(players, 0), "");
}

TEST(RosterWriteTest, WhatWasReadIsWrittenInTheUsualFormAndReadsTheSame) {
  // The input mixes forms the read accepts: two blanks after a number, LF alone, trailing blanks
  // before a comma, comma separators and a last record with no line end.
  const std::string odd = "1  Tarvel\n 32767 Anna  ,-5,Bob Lee";
  const std::optional<RosterRows> first = ParseRoster(odd);
  ASSERT_TRUE(first);
  // Only the counted rows of what was read are written.
  const std::string written = FormatRoster(first->Players, first->PlayerCount);
  // Every record comes out in the usual form: one blank, or a minus sign, before the number, one
  // blank before the name, and CR LF.
  EXPECT_EQ(written, " 1 Tarvel\r\n 32767 Anna\r\n-5 Bob Lee\r\n");
  // Reading the written bytes gives the same rows as reading the odd input.
  EXPECT_EQ(Show(ParseRoster(written)), Show(first));
}

}  // namespace
}  // namespace glomb
