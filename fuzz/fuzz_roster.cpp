// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the roster reader. Whatever it accepts must be a roster
// the game can live with (at most eight players, every name a plain file
// name that cannot break a line or a record), and writing it out and reading
// it back must give the very same rows, or a save would change the roster.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/roster_format.h"

namespace {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_roster: %s\n", what);
  std::abort();
}

// The rule for a name that may name a player's file, written out again here
// rather than borrowed from the reader, so a slip in the reader's own test
// cannot hide itself.
bool PlainNameByHand(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name == "GlombList") return false;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/' || b < 0x20 || b == 0x7F) return false;
  }
  return true;
}

bool SameRows(const glomb::RosterRows& a, const glomb::RosterRows& b) {
  if (a.PlayerCount != b.PlayerCount) return false;
  for (std::size_t i = 0; i < a.Players.size(); ++i)
    if (a.Players[i].Name != b.Players[i].Name || a.Players[i].BestScore != b.Players[i].BestScore) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<glomb::RosterRows> rows = glomb::ParseRoster(bytes);
  if (!rows) return 0;

  Require(rows->PlayerCount >= 0 && rows->PlayerCount <= glomb::kMaxPlayers, "player count outside 0..8");
  Require(rows->Players[0].Name.empty() && rows->Players[0].BestScore == 0, "row 0 is not left empty");
  for (int i = 1; i < static_cast<int>(rows->Players.size()); ++i) {
    const glomb::PlayerRec& p = rows->Players[i];
    if (i > rows->PlayerCount) {
      Require(p.Name.empty() && p.BestScore == 0, "a row past the player count is filled");
      continue;
    }
    Require(glomb::IsPlainFileName(p.Name), "a name that is not a plain file name");
    Require(PlainNameByHand(p.Name), "a name that could reach outside the game's directory");
    Require(p.Name.find_first_of(",\r\n") == std::string_view::npos, "a name with a comma or a line break");
  }

  const std::string written = glomb::FormatRoster(rows->Players, rows->PlayerCount);
  const std::optional<glomb::RosterRows> again = glomb::ParseRoster(written);
  Require(again.has_value(), "the roster as written cannot be read back");
  Require(SameRows(*rows, *again), "the roster read back differs from the one written");
  Require(glomb::FormatRoster(again->Players, again->PlayerCount) == written, "writing it twice gives other bytes");
  return 0;
}
