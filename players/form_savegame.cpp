// SPDX-License-Identifier: GPL-3.0-or-later
// One player's saved game: loaded when the player is picked on the panel,
// saved by the Menu and exit keys, set back to "no game" when a game ends.
// A file is checked whole before anything of it reaches the board.
#include "game/form.h"
#include "players/files.h"
#include "players/savegame_format.h"
#include "screen/transparent.h"

namespace glomb {

void Form::LoadPole(const std::string& FileName) {
  const std::optional<std::string> bytes = ReadWholeFile(DataFile(FileName));
  const std::optional<SavedGame> saved = bytes ? ParseSavedGame(*bytes) : std::nullopt;
  EndSelection();
  if (saved && saved->HasGame) {
    PaintPole();
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) {
        Pole(x, y) = saved->Pole(x, y);
        if (Pole(x, y) > 0) PaintShar(x, y, Pole(x, y), 0);
      }
    for (int k = 1; k <= 3; ++k) {
      Next3[k] = saved->Next3[k];
      // Drawn as new previews are: the small ball over the old preview.
      PaintTransparentPicture(d.hDC({NextX[k], NextY, kCell, kCell}), NextX[k], NextY, kCell, kCell, sp.pbShar[Next3[k]], 0, 5 * kCell,
                              kKeyColor, 0);
    }
    Score = saved->Score;
  } else {
    // No game stored, or a file that is missing or damaged: a fresh game.
    NewGame();
  }
  PrintName(1, FileName);
  UpdateScores();
  d.Refresh();
}

void Form::SavePole(const std::string& FileName) {
  ReplaceFile(DataFile(FileName), FormatSavedGame(Pole, Next3, Score));
}

void Form::ClearPole(const std::string& FileName, bool Append) {
  if (Append)
    AppendToFile(DataFile(FileName), kNoGameRecord);
  else
    ReplaceFile(DataFile(FileName), kNoGameRecord);
}

}  // namespace glomb
