// SPDX-License-Identifier: GPL-3.0-or-later
// One way for a test to run code in a child process: what it prints is
// captured, and it may first become a user who is not root (root writes
// into any directory, so a test of a refused write must drop it).
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace glomb::testing {

struct ChildRun {
  int status = -1;      // the child's exit status; -1 when it did not exit
  std::string printed;  // its standard output and standard error, as they came
};

// The status a child returns when it could not stop being root.
inline constexpr int kCannotDropRoot = 125;

// Runs `body` in a forked child and returns its exit status (body's
// result) and all it printed. With `asNobody`, a child running as root
// becomes nobody (65534) first, without any group of root's.
inline ChildRun RunInChild(const std::function<int()>& body, bool asNobody = false) {
  ChildRun run;
  int out[2];
  if (::pipe(out) != 0) return run;
  std::fflush(nullptr);  // nothing buffered is printed twice
  const pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    ::close(out[0]);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(out[1]);
    if (asNobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(kCannotDropRoot);
    if (asNobody && ::geteuid() == 0) ::_exit(kCannotDropRoot);
    const int status = body();
    std::fflush(nullptr);
    ::_exit(status);
  }
  ::close(out[1]);
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    run.printed.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

// What the shell command `command` prints (standard error too), and its
// exit status; -1 when it did not exit.
inline std::pair<std::string, int> RunCommand(const std::string& command) {
  std::string out;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return {"", -1};
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = ::pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace glomb::testing
