// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the roster file GlombList. The reader takes the file
// as a stream of fields, best score and name by turns, so a record may also
// be split by commas instead of line ends.
#include "core/roster_format.h"

#include <algorithm>

#include "core/number_forms.h"

namespace glomb {

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Steps over the byte that ended a field at `pos`: a comma, a blank, or a
// line end, where CR LF counts as one.
void ConsumeTerminator(std::string_view bytes, std::size_t& pos) {
  if (pos >= bytes.size()) return;
  if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ++pos;
  ++pos;
}

// Reads a best score at `pos` and moves `pos` past it and its terminator.
// Blanks and line breaks before it are skipped; running out of bytes there
// means the record is missing, which is damage, not the end of the roster.
std::optional<std::int16_t> ReadBestScore(std::string_view bytes, std::size_t& pos) {
  while (pos < bytes.size() && (bytes[pos] == ' ' || IsLineBreak(bytes[pos]))) ++pos;
  if (pos == bytes.size()) return std::nullopt;
  std::size_t end = pos;
  while (end < bytes.size() && bytes[end] != ' ' && bytes[end] != ',' && !IsLineBreak(bytes[end])) ++end;
  const std::optional<std::int16_t> score = ReadInt16Field(bytes.substr(pos, end - pos));
  pos = end;
  ConsumeTerminator(bytes, pos);
  return score;
}

// Reads a name at `pos`: the rest of the line up to a comma, without the
// blanks around it. Moves `pos` past the comma or line end.
std::string_view ReadName(std::string_view bytes, std::size_t& pos) {
  while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
  const std::size_t start = pos;
  while (pos < bytes.size() && bytes[pos] != ',' && !IsLineBreak(bytes[pos])) ++pos;
  std::string_view name = bytes.substr(start, pos - start);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  ConsumeTerminator(bytes, pos);
  return name;
}

}  // namespace

std::string KeptRosterFileName(int n) {
  return std::string(kKeptRosterFileName) + (n <= 1 ? "" : "." + std::to_string(n));
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileNameBytes) return false;
  if (name == kRosterFileName || name == kLockFileName) return false;
  for (int n = 1; n <= kMostKeptRosters; ++n)
    if (name == KeptRosterFileName(n)) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return c == '/' || b < 0x20 || b == 0x7F;
  });
}

std::string FormatRoster(const std::array<PlayerRec, 9>& Players, int PlayerCount) {
  std::string out;
  const int count = std::clamp(PlayerCount, 0, kMaxPlayers);
  for (int i = 1; i <= count; ++i) out += IntegerPrintForm(Players[i].BestScore) + Players[i].Name + "\r\n";
  return out;
}

std::optional<RosterRows> ParseRoster(std::string_view bytes) {
  RosterRows rows;
  // A hand-edited file often ends in an empty line or two.
  while (!bytes.empty() && (IsLineBreak(bytes.back()) || bytes.back() == ' ')) bytes.remove_suffix(1);
  std::size_t pos = 0;
  int count = 0;
  while (pos < bytes.size()) {
    if (++count > kMaxPlayers) return std::nullopt;
    const std::optional<std::int16_t> score = ReadBestScore(bytes, pos);
    if (!score) return std::nullopt;
    const std::string_view name = ReadName(bytes, pos);
    if (!IsPlainFileName(name)) return std::nullopt;
    rows.Players[count] = PlayerRec{std::string(name), *score};
  }
  rows.PlayerCount = static_cast<std::int16_t>(count);
  return rows;
}

}  // namespace glomb
