// SPDX-License-Identifier: GPL-3.0-or-later
// The one-time move of the players' files from beside the executable into
// the data directory.
#include "files/old_files.h"
#include "core/language.h"

#include "files/files.h"
#include "core/roster_format.h"
#include "core/savegame_format.h"

namespace glomb {
namespace {

constexpr const char* kNotMoved = N_("The players' files were not moved: %s.");

}  // namespace

std::string CopyOldFiles(const std::filesystem::path& oldDir, const std::filesystem::path& dataHome) {
  const std::string list(kRosterFileName);
  if (EntryAt(dataHome / list) != Entry::Missing) return {};
  if (EntryAt(oldDir / list) == Entry::Missing) return {};
  const std::optional<std::string> roster = ReadWholeFile(oldDir / list);
  const std::optional<RosterRows> rows = roster ? ParseRoster(*roster) : std::nullopt;
  if (!rows)
    return Fill(Tr("The old player list could not be read (it is damaged, or not a file at all), so it is left "
                   "where it is and nothing was copied: %s."),
                {(oldDir / list).string()});
  for (int i = 1; i <= rows->PlayerCount; ++i) {
    const std::string& name = rows->Players[i].Name;
    const std::optional<std::string> game = ReadWholeFile(oldDir / name);
    // Whatever else stands there under a player's name was never the game's.
    if (!game || !IsOwnPlayerFile(*game)) continue;
    // Whatever the data home holds under the name already (a newer game,
    // or a file of someone else's) is never written over.
    const std::filesystem::path to = dataHome / name;
    if (EntryAt(to) != Entry::Missing) continue;
    std::string failure;
    if (!ReplaceFile(to, *game, failure)) return Fill(Tr(kNotMoved), {failure});
  }
  std::string failure;
  if (!ReplaceFile(dataHome / list, *roster, failure))
    return Fill(Tr(kNotMoved), {failure});
  return {};
}

}  // namespace glomb
