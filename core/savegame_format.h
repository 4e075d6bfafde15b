// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of one player's file: either a record saying there is no
// game, or a game put aside (the board, the three next colours and the
// score) so the player can carry on where they stopped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/rules.h"

namespace glomb {

// A player's file as read: HasGame false means the file holds no game and
// the other members are left at zero.
struct SavedGame {
  bool HasGame = false;
  Board Pole;
  std::array<std::int16_t, 4> Next3{};  // [1..3]; [0] unused
  std::int16_t Score = 0;
};

// Reads `Pole`, Next3[1..3] and `Score`; returns the file of a stored game:
// the flag line " 1 ", the nine rows from the top, each cell as a blank and
// its colour, ending in LF and then CR LF, the next colours "3 5 2" and the
// score, each line ending in CR LF.
std::string FormatSavedGame(const Board& Pole, const std::array<std::int16_t, 4>& Next3, std::int16_t Score);

// Reads the bytes of a player's file. A flag of 0 is a file without a game;
// any other flag is followed by the 81 cells row by row, the three next
// colours and the score, and whatever comes after those is not read. Empty
// when the file is damaged: cut short, a value that is not a 16-bit number,
// a cell outside 0..7, a next colour outside 1..7, or a negative score.
std::optional<SavedGame> ParseSavedGame(std::string_view bytes);

// True when `bytes` are what the game itself writes into a player's file:
// a saved game, one or more no-game records, a saved game followed by
// no-game records, or the default player's first file (itself perhaps
// followed by no-game records); or nothing at all, which holds nothing to
// lose. Anything else is not the game's to write over.
bool IsOwnPlayerFile(std::string_view bytes);

}  // namespace glomb
