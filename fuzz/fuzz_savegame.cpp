// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of a player's saved game. A game it accepts
// must be one the board can show (cells 0..7, next colours 1..7, a score that
// is not negative), and writing it out and reading it back must restore the
// very same game. A file without a game leaves everything else at zero.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/rules.h"
#include "core/savegame_format.h"

namespace {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_savegame: %s\n", what);
  std::abort();
}

bool SameGame(const glomb::SavedGame& a, const glomb::SavedGame& b) {
  return a.HasGame == b.HasGame && a.Pole == b.Pole && a.Next3 == b.Next3 && a.Score == b.Score;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<glomb::SavedGame> game = glomb::ParseSavedGame(bytes);
  if (!game) return 0;

  if (!game->HasGame) {
    Require(SameGame(*game, glomb::SavedGame{}), "a file without a game left something set");
    return 0;
  }

  // Row and column 0 are outside the board and must stay empty.
  for (int x = 0; x <= glomb::kBoardCells; ++x)
    for (int y = 0; y <= glomb::kBoardCells; ++y) {
      const std::int16_t cell = game->Pole(x, y);
      if (x == 0 || y == 0)
        Require(cell == 0, "a cell outside the board is set");
      else
        Require(cell >= 0 && cell <= 7, "a cell outside 0..7");
    }
  Require(game->Next3[0] == 0, "the unused next colour is set");
  for (int i = 1; i <= 3; ++i) Require(game->Next3[i] >= 1 && game->Next3[i] <= 7, "a next colour outside 1..7");
  Require(game->Score >= 0, "a negative score");

  const std::string written = glomb::FormatSavedGame(game->Pole, game->Next3, game->Score);
  const std::optional<glomb::SavedGame> again = glomb::ParseSavedGame(written);
  Require(again.has_value(), "the game as written cannot be read back");
  Require(SameGame(*game, *again), "the game read back differs from the one written");
  Require(glomb::FormatSavedGame(again->Pole, again->Next3, again->Score) == written,
          "writing it twice gives other bytes");
  return 0;
}
