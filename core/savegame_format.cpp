// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading a player's file of a saved game. The reader takes the
// file as a plain sequence of numbers, so it does not care how the lines are
// broken, only about the order and the range of the values.
#include "core/savegame_format.h"

#include "core/number_forms.h"
#include "core/roster_format.h"

namespace glomb {

namespace {

// Reads the next number at `pos` and moves `pos` past it and a comma that
// ends it. Empty when the file ends first or the value is not a number.
std::optional<std::int16_t> ReadValue(std::string_view bytes, std::size_t& pos) {
  auto is_break = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  while (pos < bytes.size() && is_break(bytes[pos])) ++pos;
  if (pos == bytes.size()) return std::nullopt;
  std::size_t end = pos;
  while (end < bytes.size() && bytes[end] != ',' && !is_break(bytes[end])) ++end;
  const std::optional<std::int16_t> value = ReadInt16Field(bytes.substr(pos, end - pos));
  pos = end;
  if (pos < bytes.size() && bytes[pos] == ',') ++pos;
  return value;
}

// Reads a value that must lie in lo..hi.
bool ReadInRange(std::string_view bytes, std::size_t& pos, std::int16_t lo, std::int16_t hi,
                 std::int16_t& out) {
  const std::optional<std::int16_t> value = ReadValue(bytes, pos);
  if (!value || *value < lo || *value > hi) return false;
  out = *value;
  return true;
}

}  // namespace

std::string FormatSavedGame(const Board& Pole, const std::array<std::int16_t, 4>& Next3, std::int16_t Score) {
  std::string out = IntegerPrintForm(1) + "\r\n";
  for (int y = 1; y <= kBoardCells; ++y) {
    for (int x = 1; x <= kBoardCells; ++x) out += NumberTextForm(Pole(x, y));
    // Each row ends with a bare LF before its CR LF; readers skip both.
    out += "\n\r\n";
  }
  out += PlainForm(Next3[1]) + NumberTextForm(Next3[2]) + NumberTextForm(Next3[3]) + "\r\n";
  out += PlainForm(Score) + "\r\n";
  return out;
}

std::optional<SavedGame> ParseSavedGame(std::string_view bytes) {
  std::size_t pos = 0;
  const std::optional<std::int16_t> flag = ReadValue(bytes, pos);
  if (!flag) return std::nullopt;
  SavedGame game;
  if (*flag == 0) return game;
  game.HasGame = true;
  for (int y = 1; y <= kBoardCells; ++y)
    for (int x = 1; x <= kBoardCells; ++x)
      if (!ReadInRange(bytes, pos, 0, 7, game.Pole(x, y))) return std::nullopt;
  for (int i = 1; i <= 3; ++i)
    if (!ReadInRange(bytes, pos, 1, 7, game.Next3[i])) return std::nullopt;
  if (!ReadInRange(bytes, pos, 0, kMaxScore, game.Score)) return std::nullopt;
  return game;
}

bool IsOwnPlayerFile(std::string_view bytes) {
  // Whatever number of no-game records a new player's entry appended...
  while (bytes.ends_with(kNoGameRecord)) bytes.remove_suffix(kNoGameRecord.size());
  // ... after nothing (an empty file holds nothing to lose, and a save cut
  // short by a full disk leaves one), the default player's first file, or a
  // game exactly as the game writes it.
  if (bytes.empty()) return true;
  if (bytes == kDefaultPlayerGameBytes) return true;
  const std::optional<SavedGame> game = ParseSavedGame(bytes);
  return game && game->HasGame && FormatSavedGame(game->Pole, game->Next3, game->Score) == bytes;
}

}  // namespace glomb
