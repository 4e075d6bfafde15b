// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of the roster file GlombList: one line per player, best
// score first, then the name. The name also names the player's own file of
// a saved game, so a name that could reach outside the game's directory, or
// clash with the roster itself, makes the whole roster unreadable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glomb {

// One row of the roster.
struct PlayerRec {
  std::string Name;
  std::int16_t BestScore = 0;
};

// A roster as read from its file: rows 1..PlayerCount; [0] unused.
struct RosterRows {
  std::array<PlayerRec, 9> Players{};
  std::int16_t PlayerCount = 0;
};

inline constexpr int kMaxPlayers = 8;
inline constexpr std::string_view kRosterFileName = "GlombList";
// Where an unreadable roster is kept aside, and the file whose lock keeps a
// second copy of the game off the same files.
inline constexpr std::string_view kKeptRosterFileName = "GlombList.bad";
// How many damaged rosters are kept: GlombList.bad, then GlombList.bad.2 up
// to GlombList.bad.9; none is ever replaced.
inline constexpr int kMostKeptRosters = 9;
// The name the n-th kept roster takes (1..kMostKeptRosters).
std::string KeptRosterFileName(int n);
inline constexpr std::string_view kLockFileName = "GlombList.lock";
// The longest name a file can have.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// What a fresh installation holds: one player, Tarvel, best score 1, with no
// saved game in his file.
inline constexpr std::string_view kDefaultRosterBytes = " 1  Tarvel\r\n";
inline constexpr std::string_view kDefaultPlayerName = "Tarvel";
inline constexpr std::string_view kDefaultPlayerGameBytes = "0\r\n";

// A player's file that holds no game.
inline constexpr std::string_view kNoGameRecord = " 0 \r\n";

// Reads `name`; true when it can name a file in the game's own directory:
// not empty, not "." or "..", at most kMaxFileNameBytes, no '/', no control
// byte (below 0x20, or 0x7F), and none of the names the game keeps for its
// own files (the roster, the kept-aside roster, the lock).
bool IsPlainFileName(std::string_view name);

// Reads rows 1..PlayerCount of `Players` (PlayerCount is held to 0..8) and
// returns the file: for each row the best score in print form, the name and
// CR LF. No players, no bytes.
std::string FormatRoster(const std::array<PlayerRec, 9>& Players, int PlayerCount);

// Reads the bytes of a roster file. Empty when the file is damaged: more than
// eight players, a best score that is not a 16-bit number, a record cut
// short, or a name that is not a plain file name. An empty file is a valid
// roster without players; blank lines after the last row are no damage.
std::optional<RosterRows> ParseRoster(std::string_view bytes);

}  // namespace glomb
