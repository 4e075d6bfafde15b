// SPDX-License-Identifier: GPL-3.0-or-later
// The roster's changes as plain functions: a better best score moving a row
// up, and a new player at the bottom.
#include "core/roster_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace glomb {
namespace {

RosterRows Rows(const std::string& bytes) { return *ParseRoster(bytes); }
std::string Bytes(const RosterRows& r) { return FormatRoster(r.Players, r.PlayerCount); }

TEST(RosterRules, ABetterBestMovesUpPastLowerRowsOnly) {
  const struct {
    const char* what;
    const char* roster;
    std::int16_t row, score;
    const char* after;
    std::int16_t endsOn;
  } cases[] = {
      {"lower than the best: nothing", " 90 A\r\n 80 B\r\n", 2, 70, " 90 A\r\n 80 B\r\n", 2},
      {"equal to the best: nothing", " 90 A\r\n 80 B\r\n", 2, 80, " 90 A\r\n 80 B\r\n", 2},
      {"better, not past the row above", " 90 A\r\n 80 B\r\n", 2, 85, " 90 A\r\n 85 B\r\n", 2},
      {"equal to the row above: stays below", " 200 A\r\n 120 B\r\n 80 C\r\n", 3, 120,
       " 200 A\r\n 120 B\r\n 120 C\r\n", 3},
      {"past two rows", " 200 A\r\n 120 B\r\n 80 C\r\n 60 D\r\n", 4, 130, " 200 A\r\n 130 D\r\n 120 B\r\n 80 C\r\n", 2},
      {"above everyone: the new leader", " 90 A\r\n 80 B\r\n 70 C\r\n", 3, 95, " 95 C\r\n 90 A\r\n 80 B\r\n", 1},
      {"the leader's own better best", " 90 A\r\n 80 B\r\n", 1, 99, " 99 A\r\n 80 B\r\n", 1},
      // A hand-written roster need not be in order: a lower row above is
      // passed only by a better best.
      {"out of order, equal to the best: nothing", " 50 A\r\n 80 B\r\n", 2, 80, " 50 A\r\n 80 B\r\n", 2},
      {"out of order, better: past the lower row", " 50 A\r\n 80 B\r\n", 2, 81, " 81 B\r\n 50 A\r\n", 1},
      {"no such row", " 90 A\r\n", 2, 500, " 90 A\r\n", 2},
      {"no row at all", " 90 A\r\n", 0, 500, " 90 A\r\n", 0},
  };
  for (const auto& c : cases) {
    RosterRows r = Rows(c.roster);
    EXPECT_EQ(PromoteAfterGame(r, c.row, c.score), c.endsOn) << c.what;
    EXPECT_EQ(Bytes(r), c.after) << c.what;
  }
}

TEST(RosterRules, ANewPlayerGoesToTheBottomOrTakesTheLastOfEight) {
  const std::string seven = " 90 A\r\n 80 B\r\n 70 C\r\n 60 D\r\n 50 E\r\n 40 F\r\n 30 G\r\n";
  const struct {
    const char* what;
    std::string roster;
    std::int16_t row;
    std::string after;
  } cases[] = {
      {"no players", "", 1, " 0 Ivan\r\n"},
      {"one", " 90 A\r\n", 2, " 90 A\r\n 0 Ivan\r\n"},
      {"seven: the eighth row", seven, 8, seven + " 0 Ivan\r\n"},
      {"eight: the last row gives way", seven + " 20 H\r\n", 8, seven + " 0 Ivan\r\n"},
  };
  for (const auto& c : cases) {
    RosterRows r = Rows(c.roster);
    EXPECT_EQ(AddPlayer(r, "Ivan"), c.row) << c.what;
    EXPECT_EQ(Bytes(r), c.after) << c.what;
  }
}

TEST(RosterRules, ADeletedRowGoesAndTheLastPlayerStays) {
  const struct {
    const char* what;
    const char* roster;
    std::int16_t row;
    bool deleted;
    const char* after;
  } cases[] = {
      {"the middle row", " 90 A\r\n 80 B\r\n 70 C\r\n", 2, true, " 90 A\r\n 70 C\r\n"},
      {"the leader", " 90 A\r\n 80 B\r\n 70 C\r\n", 1, true, " 80 B\r\n 70 C\r\n"},
      {"the last row", " 90 A\r\n 80 B\r\n 70 C\r\n", 3, true, " 90 A\r\n 80 B\r\n"},
      {"one left at 0 becomes 1", " 50 B\r\n 0 A\r\n", 1, true, " 1 A\r\n"},
      {"one left keeps a best above 0", " 50 B\r\n 7 A\r\n", 2, true, " 50 B\r\n"},
      {"the last player stays", " 50 B\r\n", 1, false, " 50 B\r\n"},
      {"no such row", " 50 B\r\n 7 A\r\n", 3, false, " 50 B\r\n 7 A\r\n"},
      {"no row marked", " 50 B\r\n 7 A\r\n", 0, false, " 50 B\r\n 7 A\r\n"},
  };
  for (const auto& c : cases) {
    RosterRows r = Rows(c.roster);
    EXPECT_EQ(DeleteRow(r, c.row), c.deleted) << c.what;
    EXPECT_EQ(Bytes(r), c.after) << c.what;
  }
}

}  // namespace
}  // namespace glomb
