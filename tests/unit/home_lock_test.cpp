// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the lock that keeps a second copy of the game off a data
// directory, with real processes holding real locks: which holder is taken
// for the game (the one the kernel names, when the lock file's note names
// that very process), how the kernel's list of locks is read, and that a
// lock file removed under a running game does not let a second one in.
#include "files/files.h"

#include "core/roster_format.h"
#include "tests/unit/child_process.h"
#include "tests/unit/scratch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace glomb {
namespace {

namespace fs = std::filesystem;
using testing::RunInChild;
using testing::ScratchDir;

// A process of the test's own that runs `body` and stays until it is
// killed. `body` gets `ready`, which tells the test whether all went well
// and never returns, so whatever `body` holds (a lock) stays held.
class Waiter {
 public:
  using Ready = std::function<void(bool)>;
  explicit Waiter(const std::function<void(const Ready&)>& body) {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipe[0]);
      body([&](bool ok) {
        (void)!::write(pipe[1], ok ? "y" : "n", 1);
        for (;;) ::pause();
      });
      ::_exit(1);
    }
    ::close(pipe[1]);
    char c = 0;
    ok_ = pid_ > 0 && ::read(pipe[0], &c, 1) == 1 && c == 'y';
    ::close(pipe[0]);
  }
  ~Waiter() { Kill(); }
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  long pid() const { return pid_; }
  bool ok() const { return ok_; }

 private:
  pid_t pid_ = -1;
  bool ok_ = false;
};

// The running game: both locks on `home`, and its note.
Waiter Game(const fs::path& home) {
  return Waiter([&](const Waiter::Ready& ready) {
    HomeLock lock(home);
    ready(lock.state() == HomeLock::State::Held && lock.Note());
  });
}

// A program that is not the game holding the lock file, as flock(1) does.
Waiter FlockOnFile(const fs::path& file) {
  return Waiter([&](const Waiter::Ready& ready) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ready(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
  });
}

// The same on the directory.
Waiter FlockOnDirectory(const fs::path& dir) {
  return Waiter([&](const Waiter::Ready& ready) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ready(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
  });
}

// What a new start over `home` finds, from a process of its own.
HomeLock::State StateOfASecondStart(const fs::path& home) {
  return static_cast<HomeLock::State>(RunInChild([&] { return static_cast<int>(HomeLock(home).state()); }).status);
}

void WriteNote(const fs::path& file, const std::string& note) {
  // In place, as the game writes it: the inode the kernel lists stays.
  std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc) << note;
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(HomeLockTest, FlockHoldersAreTheProcessesTheKernelListsForTheFile) {
  const dev_t dev = makedev(8, 1);
  const ino_t ino = 5678;
  const std::string held = "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF\n";
  struct Case {
    const char* what;
    std::string locks;
    std::vector<long> holders;
  };
  const Case cases[] = {
      {"the holder", held, {1234}},
      {"among other locks", "1: POSIX  ADVISORY  WRITE 99 08:01:77 0 EOF\n" + held + "3: FLOCK  ADVISORY  WRITE 7 08:01:9 0 EOF\n",
       {1234}},
      {"a waiter is no holder", held + "1: -> FLOCK  ADVISORY  WRITE 1300 08:01:5678 0 EOF\n", {1234}},
      {"a shared lock", "1: FLOCK  ADVISORY  READ 1234 08:01:5678 0 EOF\n", {}},
      {"a lock of another kind", "2: POSIX  ADVISORY  WRITE 99 08:01:5678 0 EOF\n3: OFDLCK ADVISORY  WRITE -1 08:01:5678 0 EOF\n",
       {}},
      {"another inode ending in the same digits", "1: FLOCK  ADVISORY  WRITE 1234 08:01:15678 0 EOF\n", {}},
      {"another inode", "1: FLOCK  ADVISORY  WRITE 1234 08:01:567 0 EOF\n", {}},
      {"the inode listed on another device only (btrfs)", "1: FLOCK  ADVISORY  WRITE 1234 00:2a:5678 0 EOF\n", {1234}},
      {"the inode on this device and on another", "1: FLOCK  ADVISORY  WRITE 55 00:2a:5678 0 EOF\n" + held, {1234}},
      {"lines cut short", "1: FLOCK  ADVISORY\n\n" + held + "2:", {1234}},
      {"nothing", "", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(FlockHolders(k.locks, dev, ino), k.holders) << k.what;
  // Major and minor numbers in hex, at least two digits each.
  EXPECT_EQ(FlockHolders("1: FLOCK  ADVISORY  WRITE 42 103:0a:5678 0 EOF\n", makedev(259, 10), ino), std::vector<long>{42});
  EXPECT_EQ(FlockHolders("1: FLOCK  ADVISORY  WRITE 42 103:0a:5678 0 EOF\n"
                         "2: FLOCK  ADVISORY  WRITE 43 08:01:5678 0 EOF\n",
                         makedev(259, 10), ino),
            std::vector<long>{42});
}

// The note names one process: its pid, when it started and the boot, read
// past a process name with blanks and parentheses in it.
TEST(HomeLockTest, AProcessNoteNamesOneProcess) {
  const std::string mine = ProcessNote(::getpid());
  const std::vector<std::string> words = Words(mine);
  ASSERT_EQ(words.size(), 3u) << mine;
  EXPECT_EQ(words[0], std::to_string(::getpid()));
  EXPECT_EQ(mine.back(), '\n');
  EXPECT_EQ(ProcessNote(::getpid()), mine);

  // A child's note, under its own name and again after it takes a name
  // that looks like the end of the name and the fields after it.
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string before = ProcessNote(::getpid());
    ::prctl(PR_SET_NAME, "x) R 1 2 3 4 5", 0, 0, 0);
    const std::string after = ProcessNote(::getpid());
    (void)!::write(pipe[1], before == after && !after.empty() ? "y" : "n", 1);
    ::_exit(0);
  }
  char c = 0;
  EXPECT_EQ(::read(pipe[0], &c, 1), 1);
  EXPECT_EQ(c, 'y') << "a process name with \") \" in it moves the start time";
  ::waitpid(child, nullptr, 0);
  ::close(pipe[0]);
  ::close(pipe[1]);
  // Another process, even of the same program, has another note.
  Waiter other([](const Waiter::Ready& ready) { ready(true); });
  ASSERT_TRUE(other.ok());
  const std::string theirs = ProcessNote(other.pid());
  EXPECT_EQ(Words(theirs).size(), 3u) << theirs;
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(Words(theirs).at(2), words[2]) << "one boot";
  other.Kill();
  EXPECT_EQ(ProcessNote(other.pid()), "") << "a process that has ended";
  EXPECT_EQ(ProcessNote(0), "");
}

// Only a holder the kernel names is taken for the game, and only when the
// lock file's note is that very process's own; what the note says alone is
// never believed.
TEST(HomeLockTest, TheGameIsTheHolderTheKernelNamesWhenItsNoteNamesItself) {
  ScratchDir dir;
  const fs::path home = dir.path();
  const fs::path file = home / std::string(kLockFileName);
  EXPECT_EQ(HomeLock::Game(home), 0) << "no lock file";
  {
    Waiter game = Game(home);
    ASSERT_TRUE(game.ok());
    EXPECT_EQ(HomeLock::Game(home), game.pid()) << "the game";
    game.Kill();
    EXPECT_EQ(HomeLock::Game(home), 0) << "the game has ended, its note still there";
  }

  // Another program holds the lock file, with one note or another in it.
  Waiter holder = FlockOnFile(file);
  ASSERT_TRUE(holder.ok());
  Waiter bystander([](const Waiter::Ready& ready) { ready(true); });
  ASSERT_TRUE(bystander.ok());
  std::string ended;
  {
    Waiter gone([](const Waiter::Ready& ready) { ready(true); });
    ended = ProcessNote(gone.pid());
  }
  const std::string holders = ProcessNote(holder.pid());
  const std::vector<std::string> w = Words(holders);
  ASSERT_EQ(w.size(), 3u) << holders;
  struct Case {
    const char* what;
    std::string note;
    long game;
  };
  const Case cases[] = {
      {"the holder's own note", holders, holder.pid()},
      {"no note", "", 0},
      {"the holder's pid alone", w[0] + "\n", 0},
      {"the note of a live process that does not hold the lock", ProcessNote(bystander.pid()), 0},
      {"the note of the process asking", ProcessNote(::getpid()), 0},
      {"the note of a process that has ended", ended, 0},
      {"the holder's pid with another start (the pid used again)",
       w[0] + " " + std::to_string(std::stoll(w[1]) + 1) + " " + w[2] + "\n", 0},
      {"the holder's pid and start in another boot", w[0] + " " + w[1] + " 00000000-0000-0000-0000-000000000000\n", 0},
  };
  for (const Case& k : cases) {
    WriteNote(file, k.note);
    EXPECT_EQ(HomeLock::Game(home), k.game) << k.what;
  }

  // The holder's note in a lock file that is not the one it holds: the
  // file it locked was removed and another one put in its place.
  WriteNote(file, holders);
  fs::remove(file);
  std::ofstream(file) << holders;
  EXPECT_EQ(HomeLock::Game(home), 0) << "a lock file put in place of the one held";
}

// Whatever holds the directory or the lock file keeps a new start out; a
// lock file removed under a running game is not made again by a start that
// finds the directory held.
TEST(HomeLockTest, ALockFileRemovedUnderTheGameStillKeepsASecondCopyOut) {
  using State = HomeLock::State;
  ScratchDir dir;
  const fs::path home = dir.path();
  const fs::path file = home / std::string(kLockFileName);
  EXPECT_EQ(StateOfASecondStart(home), State::Held) << "nothing holds the lock";
  {
    Waiter game = Game(home);
    ASSERT_TRUE(game.ok());
    EXPECT_EQ(StateOfASecondStart(home), State::HeldElsewhere) << "the game";
    fs::remove(file);
    EXPECT_EQ(StateOfASecondStart(home), State::HeldElsewhere) << "the game, its lock file removed";
    EXPECT_FALSE(fs::exists(file)) << "a start that finds the game running made a lock file";
    EXPECT_EQ(HomeLock::Game(home), 0) << "no note to confirm the holder";
  }
  EXPECT_EQ(StateOfASecondStart(home), State::Held) << "the game has ended";
  {
    Waiter older = FlockOnFile(file);
    ASSERT_TRUE(older.ok());
    EXPECT_EQ(StateOfASecondStart(home), State::HeldElsewhere) << "a copy that locks only the file";
  }
  {
    Waiter other = FlockOnDirectory(home);
    ASSERT_TRUE(other.ok());
    fs::remove(file);
    EXPECT_EQ(StateOfASecondStart(home), State::HeldElsewhere) << "a process holding the directory";
    EXPECT_FALSE(fs::exists(file));
  }
}

}  // namespace
}  // namespace glomb
