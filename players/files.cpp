// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the game's files with plain POSIX calls, checking
// every one of them: a roster or a saved game that is cut short would cost
// the player their scores, so a write either lands whole or not at all.
#include "players/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace glomb {

namespace {

// Writes one line about a failed write of `file` with the reason `err`.
bool Fail(const std::filesystem::path& file, int err) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  if (ec) full = file;
  const std::string line = "glomb: cannot write " + full.string() + ": " + std::strerror(err) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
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

}  // namespace

std::filesystem::path ExecutableDirectory() {
  std::vector<char> buf(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0)
      throw std::runtime_error(std::string("glomb: cannot find the executable: ") + std::strerror(errno));
    if (static_cast<std::size_t>(n) < buf.size()) {
      const std::filesystem::path exe(std::string(buf.data(), static_cast<std::size_t>(n)));
      if (!exe.is_absolute() || !exe.has_parent_path())
        throw std::runtime_error("glomb: cannot find the executable: " + exe.string());
      return exe.parent_path();
    }
    buf.resize(buf.size() * 2);  // the link may have been cut short
  }
}

namespace {

bool UsableBase(const char* dir) { return dir != nullptr && dir[0] == '/'; }

}  // namespace

void MakePrivateDirectories(const std::filesystem::path& dir) {
  if (dir.empty() || dir == dir.root_path()) return;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) return;
  MakePrivateDirectories(dir.parent_path());
  if (::mkdir(dir.c_str(), 0700) == 0) ::chmod(dir.c_str(), 0700);
}

std::filesystem::path ChooseDataDirectory(const std::filesystem::path& exeDir, const char* xdgDataHome,
                                          const char* home) {
  // access() also answers EROFS for a read-only mount, which root would
  // otherwise write through.
  if (::access(exeDir.c_str(), W_OK) == 0) return exeDir;
  std::filesystem::path dir;
  if (UsableBase(xdgDataHome))
    dir = std::filesystem::path(xdgDataHome) / "glomb";
  else if (UsableBase(home))
    dir = std::filesystem::path(home) / ".local" / "share" / "glomb";
  else
    return exeDir;
  MakePrivateDirectories(dir.lexically_normal());
  return dir;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

namespace {

// Writes `bytes` to a hidden temporary beside `file` and renames it over
// `file`. A durable replacement is flushed to disk, file and directory, and
// a failure is reported; a cache's is neither.
bool Replace(const std::filesystem::path& file, std::string_view bytes, mode_t mode, bool durable) {
  const auto fail = [&](int err) { return durable ? Fail(file, err) : false; };
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // The leading dot keeps the temporary out of the way of players' files,
  // and mkostemp never opens a file that already exists.
  const std::string pattern = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');

  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(errno);

  auto discard = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.data());
    return fail(err);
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
    if (const int err = SyncDirectory(dir); err != 0) return Fail(file, err);
  return true;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
  return Replace(file, bytes, 0644, true);
}

bool ReplaceCacheFile(const std::filesystem::path& file, std::string_view bytes) {
  return Replace(file, bytes, 0600, false);
}

bool AppendToFile(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(file, errno);
  if (!WriteAll(fd, bytes) || FsyncRetrying(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return Fail(file, err);
  }
  if (::close(fd) != 0) return Fail(file, errno);
  return true;
}

}  // namespace glomb
