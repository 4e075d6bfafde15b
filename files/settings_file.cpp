// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file, kept by the same rules as the players' files.
#include "files/settings_file.h"
#include "core/language.h"

#include <optional>

#include "files/files.h"

namespace glomb {

std::filesystem::path SettingsFile(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
    return (std::filesystem::path(xdgConfigHome) / "glomb" / "settings").lexically_normal();
  if (home != nullptr && home[0] == '/')
    return (std::filesystem::path(home) / ".config" / "glomb" / "settings").lexically_normal();
  return {};
}

SettingsOnDisk ReadSettingsFile(const std::filesystem::path& file) {
  SettingsOnDisk out;
  if (file.empty()) return out;
  // Looked at without following a link first: a dangling link reads as
  // missing to open(), but it is not ours to replace.
  const Entry entry = EntryAt(file);
  if (entry == Entry::Missing) return out;
  out.kind = SettingsOnDisk::Kind::Foreign;
  if (entry != Entry::Regular) return out;
  const std::optional<std::string> text = ReadWholeFile(file, kMaxSettingsBytes);
  if (!text) return out;
  const std::optional<Settings> parsed = ParseSettings(*text);
  if (!parsed) return out;
  out.kind = SettingsOnDisk::Kind::Ours;
  out.settings = *parsed;
  return out;
}

bool WriteSettingsFile(const std::filesystem::path& file, const Settings& settings, std::string& failure) {
  if (file.empty()) {
    failure = Tr("cannot write the settings: there is no home directory to keep them in");
    return false;
  }
  if (ReadSettingsFile(file).kind == SettingsOnDisk::Kind::Foreign) {
    failure = NotTheGamesFailure(file);
    return false;
  }
  MakePrivateDirectories(file.parent_path());
  return ReplaceFile(file, FormatSettings(settings), failure);
}

}  // namespace glomb
