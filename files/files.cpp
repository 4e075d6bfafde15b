// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the game's files with plain POSIX calls, checking
// every one of them: a roster or a saved game that is cut short would cost
// the player their scores, so a write either lands whole or not at all; and
// nothing is read or written through a link or from anything but a regular
// file, so the game never touches a file that is not its own.
#include "files/files.h"
#include "core/language.h"
#include "core/roster_format.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace glomb {

namespace {

// Fills `failure` for a failed write of `file` with the reason `err`.
bool Fail(const std::filesystem::path& file, int err, std::string& failure) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  if (ec) full = file;
  // TRANSLATORS: why a write failed (the system's own words), then the file.
  failure = Fill(Tr("%s writing %s"), {Reason(err), full.string()});
  return false;
}

// Writes all of `bytes` to `fd`, carrying on after short writes and
// interrupted calls. False with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

int FsyncRetrying(int fd) {
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  return rc;
}

// Flushes the directory entry of a renamed file. Some file systems cannot
// sync a directory at all (EINVAL); that is no reason to call the write
// failed. Returns 0 or an errno value.
int SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = 0;
  if (FsyncRetrying(fd) != 0 && errno != EINVAL) err = errno;
  ::close(fd);
  return err;
}

// Reads what is left of an open regular file, up to `maxBytes`; nothing if
// there is more or a read fails.
std::optional<std::string> ReadOpen(int fd, std::size_t maxBytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxBytes)
    return std::nullopt;
  std::string out;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
    // It grew while being read.
    if (out.size() > maxBytes) return std::nullopt;
  }
  return out;
}

}  // namespace

std::filesystem::path ExecutableDirectory() {
  std::vector<char> buf(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0)
      throw std::runtime_error(Fill(Tr("glomb: cannot find the executable: %s"), {std::strerror(errno)}));
    if (static_cast<std::size_t>(n) < buf.size()) {
      const std::filesystem::path exe(std::string(buf.data(), static_cast<std::size_t>(n)));
      if (!exe.is_absolute() || !exe.has_parent_path())
        throw std::runtime_error(Fill(Tr("glomb: cannot find the executable: %s"), {exe.string()}));
      return exe.parent_path();
    }
    buf.resize(buf.size() * 2);  // the link may have been cut short
  }
}

bool MakePrivateDirectories(const std::filesystem::path& dir) {
  struct stat st {};
  if (dir.empty()) return false;
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (dir == dir.root_path()) return false;
  MakePrivateDirectories(dir.parent_path());
  if (::mkdir(dir.c_str(), 0700) == 0) ::chmod(dir.c_str(), 0700);
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::filesystem::path> DataHome(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
    return (std::filesystem::path(xdgDataHome) / "glomb").lexically_normal();
  if (home != nullptr && home[0] == '/')
    return (std::filesystem::path(home) / ".local" / "share" / "glomb").lexically_normal();
  return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK: opening a pipe with nobody at the other end returns at once.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> out = ReadOpen(fd, maxBytes);
  ::close(fd);
  return out;
}

Entry EntryAt(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? Entry::Missing : Entry::Other;
  return S_ISREG(st.st_mode) ? Entry::Regular : Entry::Other;
}

namespace {

// Writes `bytes` to a temporary beside `file` and renames it over `file`.
// A durable replacement is flushed to disk, file and directory; a cache's
// is not.
bool Replace(const std::filesystem::path& file, std::string_view bytes, mode_t mode, bool durable,
             std::string& failure) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // mkostemp never opens a file that already exists.
  std::string stem = file.filename().string();
  if (stem.size() > kTemporaryNameBytes) {
    std::size_t cut = kTemporaryNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    stem.resize(cut);
  }
  const std::string pattern = (dir / (std::string(kTemporaryPrefix) + stem + ".XXXXXX")).string();
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');

  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Fail(file, errno, failure);

  auto discard = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.data());
    return Fail(file, err, failure);
  };
  if (::fchmod(fd, mode) != 0) return discard(errno);
  if (!WriteAll(fd, bytes)) return discard(errno);
  if (durable && FsyncRetrying(fd) != 0) return discard(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return discard(errno);
  if (::rename(temp.data(), file.c_str()) != 0) return discard(errno);

  // The new bytes are in place; what is left is making the rename itself
  // survive a crash.
  if (durable)
    if (const int err = SyncDirectory(dir); err != 0) return Fail(file, err, failure);
  return true;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& failure) {
  return Replace(file, bytes, 0644, true, failure);
}

bool ReplaceCacheFile(const std::filesystem::path& file, std::string_view bytes) {
  std::string ignored;
  return Replace(file, bytes, 0600, false, ignored);
}

bool AppendToFile(const std::filesystem::path& file, std::string_view bytes,
                  bool (*mayAppendTo)(std::string_view present), std::string& failure) {
  // The file as it is, read and written through one descriptor, so that
  // what was checked is what takes the bytes.
  int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    const std::optional<std::string> present = ReadOpen(fd, kMaxReadBytes);
    if (!present || !mayAppendTo(*present)) {
      ::close(fd);
      failure = NotTheGamesFailure(file);
      return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink != 1) {
      ::close(fd);
      return ReplaceFile(file, *present + std::string(bytes), failure);
    }
  } else if (errno == ENOENT) {
    fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(file, errno, failure);
  } else if (errno == ELOOP || errno == ENXIO || errno == EISDIR || errno == EWOULDBLOCK) {
    failure = NotTheGamesFailure(file);
    return false;
  } else {
    return Fail(file, errno, failure);
  }
  if (!WriteAll(fd, bytes) || FsyncRetrying(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return Fail(file, err, failure);
  }
  if (::close(fd) != 0) return Fail(file, errno, failure);
  return true;
}

std::optional<std::filesystem::path> PutAside(const std::filesystem::path& file,
                                              const std::vector<std::string>& names, std::string& failure) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  for (const std::string& name : names) {
    const std::filesystem::path to = dir / name;
    // The kernel refuses to replace what stands there, whatever it is.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
    if (errno != EEXIST) {
      failure = Reason(errno);
      return std::nullopt;
    }
  }
  failure = Fill(TrN("%s copy is kept already", "%s copies are kept already", names.size()),
                 {std::to_string(names.size())});
  return std::nullopt;
}

std::string Reason(int err) {
  std::string reason = std::strerror(err);
  // The C library's English messages start a sentence; here they stand
  // inside one. Its translations are taken as they are.
  static const locale_t plain = ::newlocale(LC_ALL_MASK, "C", nullptr);
  if (plain && reason != ::strerror_l(err, plain)) return reason;
  if (reason.size() > 1 && reason[0] >= 'A' && reason[0] <= 'Z' && !(reason[1] >= 'A' && reason[1] <= 'Z'))
    reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  return reason;
}

std::string NotTheGamesFailure(const std::filesystem::path& file) {
  return Fill(Tr("a file that is not the game's stands there, and is left as it is: %s"), {file.string()});
}

bool IsTemporaryName(std::string_view name) {
  constexpr std::size_t kTail = 7;  // ".XXXXXX"
  if (!name.starts_with(kTemporaryPrefix) || name.size() < kTemporaryPrefix.size() + 1 + kTail) return false;
  const std::string_view stem = name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTail);
  const std::string_view tail = name.substr(name.size() - kTail);
  if (stem.size() > kTemporaryNameBytes || tail[0] != '.') return false;
  return std::all_of(tail.begin() + 1, tail.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

void RemoveLeftTemporaries(const std::filesystem::path& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (!IsTemporaryName(name)) continue;
    // Only files and links: a directory of that name was made by hand.
    ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

FileLock::FileLock(const std::filesystem::path& file) {
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EWOULDBLOCK) state_ = State::HeldElsewhere;
  ::close(fd_);
  fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), state_(other.state_) {
  other.fd_ = -1;
  other.state_ = State::Unavailable;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    state_ = other.state_;
    other.fd_ = -1;
    other.state_ = State::Unavailable;
  }
  return *this;
}

bool FileLock::Note(std::string_view text) {
  if (state_ != State::Held) return false;
  struct stat linked {};
  if (::fstat(fd_, &linked) != 0 || linked.st_nlink != 1) return false;
  // Written over the old note, then cut to length only when the old one
  // was longer: emptying the file first frees its block for the write to
  // take a new one, work for the file system on every start.
  if (::lseek(fd_, 0, SEEK_SET) != 0 || !WriteAll(fd_, text)) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  const auto length = static_cast<off_t>(text.size());
  return st.st_size <= length || ::ftruncate(fd_, length) == 0;
}

long FileLock::Holder(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  // The kernel's list of every lock; it says its size is 0 and is read to its end.
  const std::optional<std::string> locks = ReadWholeFile("/proc/locks", 1 << 20);
  if (!locks) return 0;
  const std::vector<long> holders = FlockHolders(*locks, st.st_dev, st.st_ino);
  return holders.empty() ? 0 : holders.front();
}

std::vector<long> FlockHolders(std::string_view locks, dev_t dev, ino_t ino) {
  // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF", the device's major
  // and minor numbers in hex; a waiter's line has "->" after the number.
  char id[64];
  std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(dev), minor(dev), static_cast<unsigned long long>(ino));
  const std::string inode = ":" + std::to_string(static_cast<unsigned long long>(ino));
  std::vector<long> here, anywhere;
  std::istringstream lines{std::string(locks)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string number, kind, mode, access, holder, where;
    if (!(words >> number >> kind >> mode >> access >> holder >> where)) continue;
    if (kind != "FLOCK" || access != "WRITE") continue;
    const long pid = std::strtol(holder.c_str(), nullptr, 10);
    if (pid <= 0) continue;
    if (where == id)
      here.push_back(pid);
    else if (where.size() > inode.size() && where.compare(where.size() - inode.size(), inode.size(), inode) == 0)
      anywhere.push_back(pid);
  }
  return here.empty() ? anywhere : here;
}

std::string ProcessNote(long pid) {
  if (pid <= 0) return {};
  const std::optional<std::string> stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat", 4096);
  std::optional<std::string> boot = ReadWholeFile("/proc/sys/kernel/random/boot_id", 64);
  if (!stat || !boot) return {};
  // "PID (NAME) STATE PPID ...": the name may hold blanks and parentheses,
  // so the fields are counted after its last ")", from the third (the
  // state) to the 22nd, the start time.
  const std::size_t name = stat->rfind(')');
  if (name == std::string::npos) return {};
  std::istringstream fields(stat->substr(name + 1));
  std::string start;
  for (int field = 3; field <= 22; ++field)
    if (!(fields >> start)) return {};
  while (!boot->empty() && (boot->back() == '\n' || boot->back() == ' ')) boot->pop_back();
  const auto digits = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(start) || boot->empty() || boot->find_first_of(" \n") != std::string::npos) return {};
  return std::to_string(pid) + " " + start + " " + *boot + "\n";
}

HomeLock::HomeLock(const std::filesystem::path& home) {
  dirFd_ = ::open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ >= 0) {
    int rc;
    do rc = ::flock(dirFd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      const int err = errno;
      ::close(dirFd_);
      dirFd_ = -1;
      if (err == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
        return;
      }
    }
  }
  file_ = FileLock(home / std::string(kLockFileName));
  state_ = file_.state();
  // The lock file held by another (an older copy of the game, which locks
  // only the file): the directory is not this copy's to keep either.
  if (state_ != State::Held && dirFd_ >= 0) {
    ::close(dirFd_);
    dirFd_ = -1;
  }
}

HomeLock::~HomeLock() {
  if (dirFd_ >= 0) ::close(dirFd_);
}

bool HomeLock::Note() {
  const std::string note = ProcessNote(::getpid());
  return !note.empty() && file_.Note(note);
}

long HomeLock::Game(const std::filesystem::path& home) {
  // The note and the inode the kernel is asked about come from one open
  // file: a lock file replaced in between cannot lend its note to another.
  const int fd = ::open((home / std::string(kLockFileName)).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  std::optional<std::string> note;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) note = ReadOpen(fd, 256);
  ::close(fd);
  if (!note || note->empty()) return 0;
  const std::optional<std::string> locks = ReadWholeFile("/proc/locks", 1 << 20);
  if (!locks) return 0;
  // The kernel's word first: the note only confirms the holder it names.
  for (const long pid : FlockHolders(*locks, st.st_dev, st.st_ino))
    if (ProcessNote(pid) == *note) return pid;
  return 0;
}

}  // namespace glomb
