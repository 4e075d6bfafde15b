// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the game touches the disk: finding its own directory
// and the one its players' files live in, reading a file whole, writing a
// file so that a crash or a full disk never leaves half of it behind, and
// the lock that keeps two copies of the game off the same files. Nothing
// here prints: a failed write says why, and the caller tells the player.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace glomb {

// The directory that holds the running executable, wherever it was started
// from. Throws std::runtime_error when /proc/self/exe cannot be read.
std::filesystem::path ExecutableDirectory();

// Where the roster and the saved games live: `$XDG_DATA_HOME/glomb` when
// `xdgDataHome` is an absolute path, else `$HOME/.local/share/glomb` when
// `home` is; nothing when neither is (a relative value names no place).
// Only chooses; MakePrivateDirectories makes it.
std::optional<std::filesystem::path> DataHome(const char* xdgDataHome, const char* home);

// Makes `dir` and whatever of its parents is missing, each with mode 0700
// whatever the umask. Parents that exist are left as they are. True when
// `dir` is a directory afterwards.
bool MakePrivateDirectories(const std::filesystem::path& dir);

// Every read is capped: no file of the game's comes near this, so anything
// larger is not the game's and reads as damaged.
inline constexpr std::size_t kMaxReadBytes = 64 * 1024;

// Reads the whole of `file` if it is a regular file of at most `maxBytes`,
// not reached through a symbolic link. A pipe, a device, a directory, a link
// or a larger file reads as nothing, at once: nothing waits on the open.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxReadBytes);

// What stands at `file`, without following a link there.
enum class Entry { Missing, Regular, Other };
Entry EntryAt(const std::filesystem::path& file);

// The temporaries of a replacement start with this. No player's name can
// give it: the roster's format ends a name at a comma.
inline constexpr std::string_view kTemporaryPrefix = ".glomb,";
// A temporary's name: the prefix, the replaced file's name cut to at most
// this many bytes (whole characters), a dot and six letters or digits; so
// it stays within a file name's 255 bytes whatever the name it stands for.
inline constexpr std::size_t kTemporaryNameBytes = 200;
// Whether `name` is one the game gives its temporaries, exactly.
bool IsTemporaryName(std::string_view name);

// Replaces `file` with `bytes` in one step: writes a temporary in the same
// directory, flushes it to disk and renames it over `file` (a link standing
// there is replaced, never followed). New files get mode 0644. On failure
// the old file is left as it was, no temporary remains, `failure` says
// "<reason> writing <path>" (the reason first: a notice that must shorten
// the path keeps it), and the result is false.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& failure);

// Replaces a file that can always be made again (a cache) in one step, as
// ReplaceFile does, but with mode 0600 and without flushing it to disk: the
// result alone says whether it was written.
bool ReplaceCacheFile(const std::filesystem::path& file, std::string_view bytes);

// Appends `bytes` to `file` and flushes it to disk. A missing file is made
// (mode 0644). An existing one takes the bytes only if it is a regular file,
// not reached through a link, whose present content `mayAppendTo` accepts;
// otherwise nothing is written. A file with more than one name (a hard link
// to it elsewhere) is replaced with its content and the bytes instead of
// written in place, so the other name keeps what it held. Fails like
// ReplaceFile.
bool AppendToFile(const std::filesystem::path& file, std::string_view bytes,
                  bool (*mayAppendTo)(std::string_view present), std::string& failure);

// Moves `file` to the first of `names` (in the same directory) that no
// entry takes yet, never replacing one; returns the name it went to, or
// nothing (with `failure` saying why, without the path) when none is free
// or it cannot move.
std::optional<std::filesystem::path> PutAside(const std::filesystem::path& file,
                                              const std::vector<std::string>& names, std::string& failure);

// The reason for error `err` as it reads inside a sentence ("permission
// denied").
std::string Reason(int err);
// Why a file was not written over: it is not one the game wrote.
std::string NotTheGamesFailure(const std::filesystem::path& file);

// Removes what an interrupted replacement left in `dir`: the files and links
// whose names are temporaries' names (IsTemporaryName), and nothing else.
void RemoveLeftTemporaries(const std::filesystem::path& dir);

// A lock on a file that only one process holds at a time; the kernel lets
// go of it when the process ends, however it ends, so there is never a
// stale lock to clean up.
class FileLock {
 public:
  enum class State { Held, HeldElsewhere, Unavailable };
  FileLock() = default;
  // Takes the lock on `file`, making the file (mode 0600) if missing; never
  // waits. Unavailable where the file cannot be made or opened or locked.
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  State state() const { return state_; }
  // Replaces what the lock file says (for the copy that finds it held); the
  // lock's holder only. Not where the lock file has another name (a hard
  // link): that file is not the game's to write; false then.
  bool Note(std::string_view text);
  // The process the kernel says holds the lock on `file`, or 0.
  static long Holder(const std::filesystem::path& file);

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

// The processes that the kernel's list of locks (`locks`, the text of
// /proc/locks) names as holding an exclusive flock on the file with inode
// `ino` on device `dev`, first to last. Some file systems (btrfs) list
// another device number there than stat gives; where no line names `dev`,
// the lines with the inode on any device are taken, for the caller to
// check further.
std::vector<long> FlockHolders(std::string_view locks, dev_t dev, ino_t ino);

// What the game writes into its lock file to say which process it is:
// "PID START BOOT\n", START the moment the kernel started process `pid`
// (clock ticks since boot) and BOOT the id of this boot. A pid is given to
// another process once its own has ended, but no two processes ever share
// all three. Empty where /proc does not tell (no such process).
std::string ProcessNote(long pid);

// One copy of the game per data directory. The lock is taken on the
// directory itself, which cannot be removed while the players' files are
// in it (a lock file alone can be, and the next start would then make and
// take a new one), and on the lock file in it (kLockFileName), which older
// copies of the game take and which carries the note saying which process
// holds the lock.
class HomeLock {
 public:
  using State = FileLock::State;
  // Takes both locks, never waiting. Where another process holds the
  // directory, the lock file is neither made nor opened. A directory that
  // cannot be locked at all (a file system without locks on directories)
  // leaves the work to the lock file.
  explicit HomeLock(const std::filesystem::path& home);
  ~HomeLock();
  HomeLock(const HomeLock&) = delete;
  HomeLock& operator=(const HomeLock&) = delete;
  State state() const { return state_; }
  // Writes this process's ProcessNote into the lock file; false where it
  // cannot (see FileLock::Note).
  bool Note();
  // The copy of the game that holds the lock on `home`, or 0 when the
  // holder is some other program or cannot be told. The kernel says which
  // process holds the lock file; that process is the game only when the
  // file's note is that very process's ProcessNote, which only the game
  // writes, and only of itself. A note alone is never believed: the
  // process it names may have ended, its pid gone to another program, or
  // the note may be a copy from elsewhere.
  static long Game(const std::filesystem::path& home);

 private:
  int dirFd_ = -1;
  FileLock file_;
  State state_ = State::Unavailable;
};

}  // namespace glomb
