// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/font_cache.h"

#include "files/files.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

namespace glomb {
namespace {

// 2: an answer without a family means the system lacks it (the game draws
// with its own face then); 1 named a substitute's files instead.
constexpr std::string_view kHeader = "glomb font cache 2";

// What fontconfig reads besides its files: where its configuration and the
// user's fonts are, and the language it matches for.
constexpr const char* kSteeringVariables[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",   "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",   "XDG_CACHE_HOME",  "LANG",               "LC_ALL", "LC_CTYPE"};

// A path's state as one token: time, size and inode, or "-" when absent.
std::string Stamp(const std::string& path) {
  struct stat st {};
  // A path that cannot be stat'ed stamps as "-", so a watched file that appears or vanishes
  // changes its stamp too.
  if (::stat(path.c_str(), &st) != 0) return "-";
  // For example "12.5/4096/42": seconds.nanoseconds of the modification time, then size, then
  // inode. A file replaced by another with the same time and size still differs by inode.
  return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "/" +
         std::to_string(st.st_size) + "/" + std::to_string(st.st_ino);
}

// Splits off the text up to the next space.
std::string_view Word(std::string_view& rest) {
  const std::size_t space = rest.find(' ');
  const std::string_view word = rest.substr(0, space);
  // Without a space, the whole rest is the word and rest becomes empty. For example, "0 1 /a b"
  // gives "0" and leaves "1 /a b".
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return word;
}

// "<index> <heavy> <path>", the path possibly empty for a missing face.
bool ParseFace(std::string_view rest, FontFace& face) {
  const std::string_view index = Word(rest), heavy = Word(rest);
  // At most four digits, so atoi cannot overflow. The path is everything after the second word,
  // spaces included.
  if (index.empty() || index.size() > 4 || index.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  if (heavy != "0" && heavy != "1") return false;
  face.index = std::atoi(std::string(index).c_str());
  face.heavy = heavy == "1";
  face.path = std::string(rest);
  // A relative path is refused; an empty one stands for a face that was not found.
  return face.path.empty() || face.path.front() == '/';
}

bool OneLine(std::string_view s) { return s.find('\n') == std::string_view::npos; }

}  // namespace

std::string FontLookupKey(std::string_view asked) {
  std::string key(asked);
  for (const char* name : kSteeringVariables) {
    // Each variable is appended after a 0x1f separator. An unset variable appears without "=", so
    // unset and set-to-empty give different keys.
    key += '\x1f';
    key += name;
    if (const char* value = std::getenv(name)) {
      key += '=';
      key += value;
    }
  }
  return key;
}

std::optional<KeptFontChoice> ReadKeptFontChoice(const std::filesystem::path& file, std::string_view key) {
  // An empty path means there is no cache location, as FontCacheFile returns when it finds none.
  if (file.empty()) return std::nullopt;
  const auto text = ReadWholeFile(file);
  if (!text || text->empty()) return std::nullopt;
  std::string_view rest = *text;
  KeptFontChoice kept;
  FontChoice& choice = kept.choice;
  bool sawKey = false, sawFamily = false, sawRegular = false, sawBold = false, sawEnd = false;
  for (int n = 0; !rest.empty(); ++n) {
    const std::size_t eol = rest.find('\n');
    // Every line must end in '\n', so a file whose last line lacks one is taken as cut short and
    // refused.
    if (eol == std::string_view::npos) return std::nullopt;  // cut short
    std::string_view line = rest.substr(0, eol);
    rest.remove_prefix(eol + 1);
    // Anything after the "end" line refuses the whole file.
    if (sawEnd) return std::nullopt;
    if (n == 0) {
      // Only this exact header is accepted, so a file in the older format 1 is refused and the
      // font is looked up again.
      if (line != kHeader) return std::nullopt;
      continue;
    }
    const std::string_view what = Word(line);
    if (what == "key") {
      // A key written for another face or another environment refuses the file.
      if (line != key) return std::nullopt;
      sawKey = true;
    } else if (what == "family") {
      choice.family = std::string(line);
      sawFamily = true;
    } else if (what == "regular") {
      if (!ParseFace(line, choice.regular)) return std::nullopt;
      sawRegular = true;
    } else if (what == "bold") {
      if (!ParseFace(line, choice.bold)) return std::nullopt;
      sawBold = true;
    } else if (what == "watch") {
      const std::string_view stamp = Word(line);
      // A watch line is "<stamp> <path>"; the path is the rest of the line and must not be empty.
      if (line.empty()) return std::nullopt;
      kept.watched.emplace_back(std::string(line), std::string(stamp));
    } else if (what == "end" && line.empty()) {
      sawEnd = true;
    } else {
      return std::nullopt;
    }
  }
  // All five kinds of line are required. A repeated family, regular or bold line replaces the
  // earlier one.
  if (!(sawKey && sawFamily && sawRegular && sawBold && sawEnd)) return std::nullopt;
  return kept;
}

bool KeptFontChoice::StillHolds() const {
  // Any change to any watched path refuses the choice: modified, resized, replaced, created or
  // removed. With no watched paths the choice holds.
  for (const auto& [path, stamp] : watched)
    if (Stamp(path) != stamp) return false;
  return true;
}

std::optional<FontChoice> ReadFontCache(const std::filesystem::path& file, std::string_view key) {
  auto kept = ReadKeptFontChoice(file, key);
  if (!kept || !kept->StillHolds()) return std::nullopt;
  return std::move(kept->choice);
}

void WriteFontCache(const std::filesystem::path& file, std::string_view key, const FontChoice& choice,
                    const std::vector<std::string>& watched) {
  if (file.empty()) return;
  std::vector<std::string> all = watched;
  // The files of found faces are watched too, so a changed font file makes the kept choice stale.
  for (const FontFace* face : {&choice.regular, &choice.bold})
    if (face->Found()) all.push_back(face->path);
  // A line break in any of it could not be read back as written.
  bool plain = OneLine(key) && OneLine(choice.family) && OneLine(choice.regular.path) && OneLine(choice.bold.path);
  // An empty watched path could not be read back either, since a watch line needs a path.
  for (const std::string& path : all) plain = plain && !path.empty() && OneLine(path);
  if (!plain) return;

  std::ostringstream out;
  out << kHeader << "\nkey " << key << "\nfamily " << choice.family << '\n';
  // The bool heavy prints as 0 or 1, the form ParseFace accepts.
  out << "regular " << choice.regular.index << ' ' << choice.regular.heavy << ' ' << choice.regular.path << '\n';
  out << "bold " << choice.bold.index << ' ' << choice.bold.heavy << ' ' << choice.bold.path << '\n';
  // Stamps are taken now, at write time, so a change after this point invalidates the file when it
  // is read.
  for (const std::string& path : all) out << "watch " << Stamp(path) << ' ' << path << '\n';
  out << "end\n";
  MakePrivateDirectories(file.parent_path());
  ReplaceCacheFile(file, out.str());
}

std::filesystem::path FontCacheFile(const char* xdgCacheHome, const char* home) {
  // Only absolute values count. XDG_CACHE_HOME comes first, then HOME/.cache; for example,
  // XDG_CACHE_HOME=/c gives /c/glomb/font.
  if (xdgCacheHome && xdgCacheHome[0] == '/') return std::filesystem::path(xdgCacheHome) / "glomb" / "font";
  if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "glomb" / "font";
  return {};
}

}  // namespace glomb
