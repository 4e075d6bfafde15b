// SPDX-License-Identifier: GPL-3.0-or-later
// The roster file GlombList: read once at start-up, written when the
// program is left. A file that cannot be read gives way to the default
// roster, one player Tarvel.
#include "game/form.h"
#include "players/files.h"

namespace glomb {
namespace {

std::optional<RosterRows> ReadRoster(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  return ParseRoster(*bytes);
}

}  // namespace

void Form::LoadList() {
  const std::filesystem::path list = DataFile(std::string(kRosterFileName));
  std::optional<RosterRows> rows = ReadRoster(list);
  if (!rows) {
    ReplaceFile(list, kDefaultRosterBytes);
    // Tarvel's own file is made only where there is none: a damaged roster
    // must not cost a saved game of a player of that name.
    const std::filesystem::path tarvel = DataFile(std::string(kDefaultPlayerName));
    if (!ReadWholeFile(tarvel)) ReplaceFile(tarvel, kDefaultPlayerGameBytes);
    rows = ReadRoster(list);
    // A directory that takes no writes: play on with the default roster,
    // without trying again.
    if (!rows) rows = ParseRoster(kDefaultRosterBytes);
  }
  Players = rows->Players;
  PlayerCount = rows->PlayerCount;
}

bool Form::SaveList() {
  return ReplaceFile(DataFile(std::string(kRosterFileName)), FormatRoster(Players, PlayerCount));
}

}  // namespace glomb
