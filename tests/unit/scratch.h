// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch directory for a test of the files layer, and the mode of a
// file: what the tests of the disk share.
#pragma once

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace glomb::testing {

// A fresh directory of its own under $TMPDIR (else /tmp), open to everyone
// for reading (mode 0755) so an unprivileged child can reach it (where
// $TMPDIR itself lets it through); removed with everything in it, even
// below directories a test left without write permission.
class ScratchDir {
 public:
  ScratchDir() {
    std::string name = (std::filesystem::temp_directory_path() / "glomb_test_XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + name);
    path_ = name;
    ::chmod(name.c_str(), 0755);
  }
  ~ScratchDir() {
    std::error_code ec;
    ::chmod(path_.c_str(), 0755);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0755);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

  // Names of all entries, hidden ones included, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Makes a directory at `name` with `mode` (the umask does not apply).
  std::filesystem::path Dir(const std::string& name, mode_t mode) const {
    const std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p);
    ::chmod(p.c_str(), mode);
    return p;
  }

 private:
  std::filesystem::path path_;
};

// A scratch directory that has the same name in every run, for a test whose
// picture shows the path: /proc/self/cwd/NAME, with a fresh ScratchDir as
// the process's working directory while it lives (each test runs in a
// process of its own), so two runs at once never share it. The working
// directory is given back at the end.
class SameNamedDir {
 public:
  explicit SameNamedDir(const std::string& name) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(scratch_.path());
    path_ = std::filesystem::path("/proc/self/cwd") / name;
    std::filesystem::create_directories(path_);
  }
  ~SameNamedDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
  }
  SameNamedDir(const SameNamedDir&) = delete;
  SameNamedDir& operator=(const SameNamedDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  ScratchDir scratch_;
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The permission bits of `p` (following a link), or -1 when it is not there.
inline int ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

// The files that `act` wrote in `dir`, in the order their writes were done
// (each put in place by a rename, or closed after a write), as the kernel
// reported them; temporaries left out.
template <typename Act>
std::vector<std::string> WritesDuring(const std::filesystem::path& dir, Act act) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::vector<std::string> names;
  if (watch < 0 || inotify_add_watch(watch, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
    if (watch >= 0) close(watch);
    act();
    names.push_back("<cannot watch " + dir.string() + ">");
    return names;
  }
  act();
  alignas(inotify_event) char buf[8192];
  for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;)
    for (char* at = buf; at < buf + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(at);
      const std::string name = e->len ? e->name : "";
      if (!name.empty() && name.rfind(".glomb,", 0) != 0) names.push_back(name);
      at += sizeof(inotify_event) + e->len;
    }
  close(watch);
  return names;
}

}  // namespace glomb::testing
