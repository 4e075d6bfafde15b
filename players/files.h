// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the game touches the disk: finding its own directory
// and the one its players' files live in, reading a file whole, and writing
// a file so that a crash or a full disk never leaves half of it behind. A
// failed write says so on standard error; nothing else here prints.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glomb {

// The directory that holds the running executable, wherever it was started
// from. Throws std::runtime_error when /proc/self/exe cannot be read.
std::filesystem::path ExecutableDirectory();

// Where the roster and the saved games live. Beside the executable when
// this process may write there (a copy in a folder of one's own); otherwise,
// as for an installed copy, in `$XDG_DATA_HOME/glomb` when `xdgDataHome` is
// an absolute path, else in `$HOME/.local/share/glomb`. That directory and
// its missing parents are made with mode 0700; when that fails the path is
// returned all the same, and every write there then fails with its own
// message. Without a usable home (unset, empty or relative) the executable's
// directory is the only place left and is returned.
std::filesystem::path ChooseDataDirectory(const std::filesystem::path& exeDir, const char* xdgDataHome,
                                          const char* home);

// Reads the whole of `file`. Empty when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces `file` with `bytes` in one step: writes a hidden temporary in the
// same directory, flushes it to disk and renames it over `file`. New files
// get mode 0644. On failure the old file is left as it was, no temporary
// remains, one line "glomb: cannot write <path>: <reason>" goes to standard
// error, and the result is false.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// Replaces a file that can always be made again (a cache) in one step, as
// ReplaceFile does, but with mode 0600, without flushing it to disk and
// without a word on failure: the result alone says whether it was written.
bool ReplaceCacheFile(const std::filesystem::path& file, std::string_view bytes);

// Makes `dir` and whatever of its parents is missing, each with mode 0700
// whatever the umask. Parents that exist are left as they are.
void MakePrivateDirectories(const std::filesystem::path& dir);

// Appends `bytes` to `file`, creating it (mode 0644) when missing, and
// flushes it to disk. Reports a failure like ReplaceFile and returns false.
bool AppendToFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace glomb
