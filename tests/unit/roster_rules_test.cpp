// SPDX-License-Identifier: GPL-3.0-or-later
// The roster's changes as plain functions: a better best score moving a row
// up, a new player at the bottom, a deleted row and its return; on the
// roster value, the player who played last followed through each.
#include "core/roster_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace glomb {
namespace {

// Dereferences the parse result without a check, so every roster string a case gives has to parse.
RosterRows Rows(const std::string& bytes) { return *ParseRoster(bytes); }
// Formats the rows back to bytes, so one comparison checks each row's order, each best score and
// the player count together.
std::string Bytes(const RosterRows& r) { return FormatRoster(r.Players, r.PlayerCount); }

// Rows are numbered from 1. A row's best is replaced only by a strictly higher score, and the row
// then moves up past each row above with a strictly lower best. A row of 0 or past the count
// changes nothing and returns the row given. For example, 130 on row 4 of 200, 120, 80, 60 passes
// 80 and 120, stops under 200, and ends on row 2.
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
  // Each case parses its own roster, so no case sees another's changes.
  for (const auto& c : cases) {
    RosterRows r = Rows(c.roster);
    EXPECT_EQ(PromoteAfterGame(r, c.row, c.score), c.endsOn) << c.what;
    EXPECT_EQ(Bytes(r), c.after) << c.what;
  }
}

// A new player starts with a best of 0 on the row after the last. Eight rows make the roster full,
// and then the eighth row is overwritten instead, so the count stays eight.
TEST(RosterRules, ANewPlayerGoesToTheBottomOrTakesTheLastOfEight) {
  // Seven rows, one short of full.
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

// Rows below the deleted one move up by one. Deleting is refused for the only player, for row 0
// and for a row past the count. When one player is left with a best of 0, that best becomes 1; a
// best of 7 is kept.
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

// A roster value as the tests write it: the rows' bytes, the marked or
// current row, and the row of the player who played last.
struct State {
  // The roster's bytes in the form Rows parses.
  std::string rows;
  // A cur of 0 means no row is marked.
  std::int16_t cur = 0, last = 1;
};

// Roster is built on RosterRows, so the parsed rows are assigned to its base part and the two row
// numbers are set afterwards.
Roster Make(const State& s) {
  Roster r;
  static_cast<RosterRows&>(r) = Rows(s.rows);
  r.CurPlayer = s.cur;
  r.LastPlayer = s.last;
  return r;
}

// Checks both row numbers as well as the rows, so a change to either number fails a case.
void ExpectState(const Roster& r, const State& want, const char* what) {
  EXPECT_EQ(Bytes(r), want.rows) << what;
  EXPECT_EQ(r.CurPlayer, want.cur) << what;
  EXPECT_EQ(r.LastPlayer, want.last) << what;
}

const char* const kThree = " 90 A\r\n 80 B\r\n 70 C\r\n";
// Eight rows make the roster full, which is where adding and bringing back behave differently.
const std::string kEight = " 90 A\r\n 80 B\r\n 70 C\r\n 60 D\r\n 50 E\r\n 40 F\r\n 30 G\r\n 20 H\r\n";

// EndGame promotes the current row with the score, sets the last player to the row they end on and
// clears the current row to 0. For example, C on row 3 of 90, 80, 70 with 85 passes B and ends on
// row 2. With no current row, the rows and the last player stay as they were.
TEST(RosterValue, AnEndedGamePromotesItsPlayerWhoBecomesTheLastPlayer) {
  const struct {
    const char* what;
    State before;
    std::int16_t score;
    State after;
  } cases[] = {
      {"past one row", {kThree, 3, 1}, 85, {" 90 A\r\n 85 C\r\n 80 B\r\n", 0, 2}},
      {"to the top", {kThree, 2, 3}, 95, {" 95 B\r\n 90 A\r\n 70 C\r\n", 0, 1}},
      {"equal to the row above: stays", {kThree, 3, 1}, 80, {" 90 A\r\n 80 B\r\n 80 C\r\n", 0, 3}},
      {"no better best: the row stays, still the last player", {kThree, 2, 3}, 40, {kThree, 0, 2}},
      {"no current row: only the row is let go", {kThree, 0, 2}, 500, {kThree, 0, 2}},
  };
  for (const auto& c : cases) {
    Roster r = Make(c.before);
    EndGame(r, c.score);
    ExpectState(r, c.after, c.what);
  }
}

// A full roster's eighth row is overwritten, and only when it held the last player does the last
// player move to row 1. Otherwise their row number is unchanged, and so is any marked row.
TEST(RosterValue, ANewPlayerLeavesTheLastPlayerWhereTheyAreUnlessTheirRowGaveWay) {
  const std::string seven = " 90 A\r\n 80 B\r\n 70 C\r\n 60 D\r\n 50 E\r\n 40 F\r\n 30 G\r\n";
  const std::string eightWithIvan = seven + " 0 Ivan\r\n";
  const struct {
    const char* what;
    State before;
    std::int16_t row;
    State after;
  } cases[] = {
      {"at the bottom", {" 90 A\r\n", 0, 1}, 2, {" 90 A\r\n 0 Ivan\r\n", 0, 1}},
      {"the eighth row of seven, the last player on the seventh", {seven, 0, 7}, 8, {eightWithIvan, 0, 7}},
      {"a full roster's last row was the last player's: row 1", {kEight, 0, 8}, 8, {eightWithIvan, 0, 1}},
      {"a full roster's last row was another's", {kEight, 0, 3}, 8, {eightWithIvan, 0, 3}},
      {"a marked row stays marked", {kThree, 2, 1}, 4, {std::string(kThree) + " 0 Ivan\r\n", 2, 1}},
  };
  for (const auto& c : cases) {
    Roster r = Make(c.before);
    EXPECT_EQ(AddNamedPlayer(r, "Ivan"), c.row) << c.what;
    ExpectState(r, c.after, c.what);
  }
}

// Each deletion, what it leaves, and the deletion taken back: the roster as
// it stood, with no row marked.
TEST(RosterValue, ADeletionFollowsTheLastPlayerAndIsTakenBackWhole) {
  // DeletePlayer clears the current row and moves the last player up one row when a row above
  // theirs goes, to row 1 when their own row goes, and not at all when a row below goes. The
  // record keeps the row, whether it was the last player's and whether a 0 best was raised, which
  // lets BringBack put back the 0, the row and the old last player.
  const struct {
    const char* what;
    State before;
    std::int16_t row;
    State after;
    bool wasLast, raised;
    State back;
  } cases[] = {
      {"a row above the last player's", {kThree, 1, 3}, 1, {" 80 B\r\n 70 C\r\n", 0, 2}, false, false, {kThree, 0, 3}},
      {"the last player's row", {kThree, 2, 2}, 2, {" 90 A\r\n 70 C\r\n", 0, 1}, true, false, {kThree, 0, 2}},
      {"a row below the last player's", {kThree, 3, 2}, 3, {" 90 A\r\n 80 B\r\n", 0, 2}, false, false, {kThree, 0, 2}},
      {"the leader, who played last", {kThree, 1, 1}, 1, {" 80 B\r\n 70 C\r\n", 0, 1}, true, false, {kThree, 0, 1}},
      {"one left at 0 is raised to 1", {" 50 B\r\n 0 A\r\n", 1, 2}, 1, {" 1 A\r\n", 0, 1}, false, true,
       {" 50 B\r\n 0 A\r\n", 0, 2}},
      {"one left at 0 below the deleted row", {" 0 A\r\n 0 B\r\n", 2, 1}, 2, {" 1 A\r\n", 0, 1}, false, true,
       {" 0 A\r\n 0 B\r\n", 0, 1}},
      {"one left above 0 stays", {" 0 A\r\n 50 B\r\n", 1, 1}, 1, {" 50 B\r\n", 0, 1}, true, false,
       {" 0 A\r\n 50 B\r\n", 0, 1}},
  };
  for (const auto& c : cases) {
    Roster r = Make(c.before);
    const std::optional<DeletedPlayer> gone = DeletePlayer(r, c.row);
    // Stops this case before gone is dereferenced below.
    ASSERT_TRUE(gone.has_value()) << c.what;
    ExpectState(r, c.after, c.what);
    EXPECT_EQ(gone->row, c.row) << c.what;
    EXPECT_EQ(gone->wasLast, c.wasLast) << c.what;
    EXPECT_EQ(gone->raised, c.raised) << c.what;
    // A row marked since is let go as well.
    r.CurPlayer = 1;
    EXPECT_TRUE(BringBack(r, *gone)) << c.what;
    ExpectState(r, c.back, c.what);
  }
}

TEST(RosterValue, ARefusedDeletionChangesNothing) {
  const struct {
    const char* what;
    State before;
    std::int16_t row;
  } cases[] = {
      {"the last player stays", {" 50 B\r\n", 1, 1}, 1},
      {"no such row", {kThree, 2, 3}, 4},
      {"no row marked", {kThree, 0, 2}, 0},
  };
  for (const auto& c : cases) {
    Roster r = Make(c.before);
    // The state is compared against the one before, so a refused deletion must not even clear the
    // marked row.
    EXPECT_FALSE(DeletePlayer(r, c.row).has_value()) << c.what;
    ExpectState(r, c.before, c.what);
  }
}

TEST(RosterValue, NoPlayerComesBackIntoAFullRoster) {
  Roster r = Make({kEight, 0, 4});
  // The record gives row 2, the player's record, a wasLast of true and a raised of false, in that
  // order. Eight rows leave no room, so BringBack returns false and leaves the rows and both row
  // numbers as they were.
  EXPECT_FALSE(BringBack(r, DeletedPlayer{2, PlayerRec{"Zed", 75}, true, false}));
  ExpectState(r, {kEight, 0, 4}, "full");
}

}  // namespace
}  // namespace glomb
