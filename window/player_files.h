// SPDX-License-Identifier: GPL-3.0-or-later
// The data directory and the players' saved games in it: a file per
// player, named after them, that holds their game or the record of no game.
// A file is checked whole before anything of it reaches the board, and only
// a file that is missing or holds what the game itself writes is written
// over. Failures go to the notices.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/rules.h"
#include "core/savegame_format.h"
#include "window/notices.h"

namespace glomb {

class PlayerFiles {
 public:
  // `dir` holds the roster and the saved games; nothing is read or written
  // anywhere else. Empty: there is no data directory.
  PlayerFiles(std::filesystem::path dir, Notices& notices) : dir_(std::move(dir)), notices_(notices) {}

  // Where the file of a given name lives.
  std::filesystem::path File(const std::string& name) const { return dir_ / name; }
  const std::filesystem::path& Directory() const { return dir_; }

  // False when nothing may be written (no lock on the data directory, or
  // no data directory at all): not the saved games, not the roster.
  bool Saving() const { return saving_; }
  void StopSaving() { saving_ = false; }

  // The player's saved game, checked whole; empty when the file is missing
  // or damaged, or there is no data directory.
  std::optional<SavedGame> Read(const std::string& FileName) const;
  // The saved game's board, previews and score put into `g` (its random
  // numbers stay).
  static void Restore(const SavedGame& saved, GameValue& g);
  // The game `g` as the player's saved game.
  void Save(const std::string& FileName, const GameValue& g);
  // The player's file holds no game: written over, or with `Append` the
  // no-game record added to whatever the game's file holds (or a new file).
  void Clear(const std::string& FileName, bool Append);

  // The player's file may be written over: it is missing, or a regular file
  // holding what the game itself writes there.
  bool MayWrite(const std::string& FileName) const;
  // Replaces the player's file with `bytes` where it may; otherwise, or
  // when the write fails, reports `what` did not happen and why.
  bool Write(const std::string& FileName, std::string_view bytes, const std::string& what);

 private:
  std::filesystem::path dir_;
  Notices& notices_;
  bool saving_ = true;
};

}  // namespace glomb
