// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the game's disk access in real temporary directories: whole-file
// replacement that leaves no temporary and keeps the old file when it fails
// (also when the tests run as root), appending, and finding the directory of
// the running executable.
#include "files/files.h"

#include "tests/unit/child_process.h"
#include "tests/unit/scratch.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace glomb {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::ChildRun;
using testing::RunInChild;
using testing::ModeOf;
using testing::ScratchDir;

using Names = std::vector<std::string>;


int CountLines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

bool AnyContent(std::string_view) { return true; }

bool Replace(const fs::path& file, std::string_view bytes) {
  std::string failure;
  return ReplaceFile(file, bytes, failure);
}

bool Append(const fs::path& file, std::string_view bytes) {
  std::string failure;
  return AppendToFile(file, bytes, AnyContent, failure);
}

TEST(FilesReplaceTest, WritesTheBytesAndLeavesNoTemporary) {
  ScratchDir dir;
  const fs::path file = dir.path() / "Anna";
  const std::string bytes = " 1 \r\n\0 and more\n"s;
  ASSERT_TRUE(Replace(file, bytes));
  EXPECT_EQ(ReadWholeFile(file), bytes);
  EXPECT_EQ(dir.Entries(), Names{"Anna"});
  EXPECT_EQ(ModeOf(file), 0644);
}

TEST(FilesReplaceTest, NothingOfTheOldContentRemains) {
  ScratchDir dir;
  const fs::path file = dir.path() / "GlombList";
  ASSERT_TRUE(Replace(file, std::string(5000, 'x')));
  ASSERT_TRUE(Replace(file, "0\r\n"));
  EXPECT_EQ(ReadWholeFile(file), "0\r\n");
  ASSERT_TRUE(Replace(file, ""));
  EXPECT_EQ(ReadWholeFile(file), "");
  EXPECT_EQ(dir.Entries(), Names{"GlombList"});
}

// Exit codes of the child that tries to write into a read-only directory.
enum ChildResult { kWriteRefused = 0, kDirectoryWritable = 11, kReplaceSucceeded = 12 };

TEST(FilesReplaceTest, FailureInAReadOnlyDirectoryKeepsTheOldFile) {
  ScratchDir dir;
  const fs::path file = dir.path() / "GlombList";
  const std::string old = " 1  Tarvel\r\n";
  ASSERT_TRUE(Replace(file, old));
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

  // Root writes into a read-only directory anyway, so the child is nobody.
  const ChildRun run = RunInChild(
      [&] {
        const fs::path probe = dir.path() / "probe";
        if (::open(probe.c_str(), O_WRONLY | O_CREAT, 0644) >= 0) return int{kDirectoryWritable};
        std::string failure;
        if (ReplaceFile(file, "something new\r\n", failure)) return int{kReplaceSucceeded};
        std::fputs(failure.c_str(), stderr);
        return int{kWriteRefused};
      },
      true);
  const std::string& err = run.printed;
  ASSERT_EQ(run.status, kWriteRefused) << err;

  // The reason first, then the file: a notice short of room keeps the reason.
  EXPECT_EQ(err, "permission denied writing " + file.string());
  EXPECT_EQ(ReadWholeFile(file), old);
  EXPECT_EQ(dir.Entries(), Names{"GlombList"});
}

// A directory standing where the file should go lets the temporary be made
// and written, and only the final rename fails.
TEST(FilesReplaceTest, FailedRenameRemovesTheTemporary) {
  ScratchDir dir;
  const fs::path file = dir.path() / "Bob";
  ASSERT_TRUE(fs::create_directory(file));
  ASSERT_TRUE(Replace(file / "inside", "kept"));

  std::string err;
  const bool ok = ReplaceFile(file, "lost\r\n", err);

  EXPECT_FALSE(ok);
  EXPECT_EQ(CountLines(err), 0) << err;
  EXPECT_TRUE(err.ends_with(" writing " + file.string())) << err;
  EXPECT_EQ(dir.Entries(), Names{"Bob"});
  EXPECT_EQ(ReadWholeFile(file / "inside"), "kept");
}

TEST(FilesReplaceTest, RelativePathIsReportedInFull) {
  ScratchDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  std::string err;
  const bool ok = ReplaceFile("missing/GlombList", "x", err);
  fs::current_path(before);

  EXPECT_FALSE(ok);
  EXPECT_EQ(err, "no such file or directory writing " + (dir.path() / "missing/GlombList").string());
  EXPECT_EQ(dir.Entries(), Names{});
}

TEST(FilesAppendTest, CreatesAMissingFileThenAppends) {
  ScratchDir dir;
  const fs::path file = dir.path() / "Cy";
  ASSERT_TRUE(Append(file, " 1 \r\n"));
  EXPECT_EQ(ReadWholeFile(file), " 1 \r\n");
  ASSERT_TRUE(Append(file, " 0 \r\n"));
  EXPECT_EQ(ReadWholeFile(file), " 1 \r\n 0 \r\n");
  EXPECT_EQ(dir.Entries(), Names{"Cy"});
}

TEST(FilesAppendTest, FailureIsReportedOnOneLine) {
  ScratchDir dir;
  const fs::path file = dir.path() / "no" / "Cy";
  std::string err;
  const bool ok = AppendToFile(file, "x", AnyContent, err);
  EXPECT_FALSE(ok);
  EXPECT_EQ(err, "no such file or directory writing " + file.string());
}

TEST(FilesReadTest, MissingFileOrDirectoryReadsAsNothing) {
  ScratchDir dir;
  EXPECT_EQ(ReadWholeFile(dir.path() / "nobody"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.path()), std::nullopt);
}

TEST(FilesExecutableTest, DirectoryOfTheRunningBinaryWhateverTheCurrentDirectory) {
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  ScratchDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  const fs::path found = ExecutableDirectory();
  fs::current_path(before);

  EXPECT_EQ(found, exe.parent_path());
  EXPECT_NE(found, dir.path());
  EXPECT_TRUE(fs::is_regular_file(found / exe.filename()));
}

// What stands under a name the game would append to: only a regular file,
// reached without a link, whose content the caller accepts takes the bytes;
// nothing is followed, created elsewhere, waited on or read without end.
TEST(FilesAppendTest, OnlyAnAcceptedRegularFileTakesTheBytes) {
  const auto acceptsNoGame = [](std::string_view present) { return present == " 0 \r\n"; };
  struct Case {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    bool appended;
  } cases[] = {
      {"missing: made", [](const fs::path&, const fs::path&) {}, true},
      {"a file the caller accepts", [](const fs::path& at, const fs::path&) { std::ofstream(at) << " 0 \r\n"; }, true},
      {"a file the caller refuses", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "notes\n"; }, false},
      {"a link to an accepted file outside",
       [](const fs::path& at, const fs::path& outside) {
         std::ofstream(outside / "target") << " 0 \r\n";
         fs::create_symlink(outside / "target", at);
       },
       false},
      {"a dangling link", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "new", at); },
       false},
      {"a named pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, false},
      {"a directory", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, false},
      {"a link to /dev/zero", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); }, false},
  };
  for (const Case& c : cases) {
    ScratchDir dir, outside;
    const fs::path at = dir.path() / "Anna";
    c.make(at, outside.path());
    const Names insideBefore = dir.Entries(), outsideBefore = outside.Entries();
    std::string failure;
    EXPECT_EQ(AppendToFile(at, " 0 \r\n", +acceptsNoGame, failure), c.appended) << c.what;
    if (c.appended) {
      EXPECT_EQ(ReadWholeFile(at).value_or("<none>").substr(0, 5), " 0 \r\n") << c.what;
    } else {
      EXPECT_FALSE(failure.empty()) << c.what;
      EXPECT_EQ(dir.Entries(), insideBefore) << c.what;
    }
    EXPECT_EQ(outside.Entries(), outsideBefore) << c.what;
    if (fs::exists(outside.path() / "target")) {
      EXPECT_EQ(ReadWholeFile(outside.path() / "target"), " 0 \r\n") << c.what;
    }
  }
}

TEST(FilesReadTest, OnlySmallRegularFilesWithoutALinkAreRead) {
  ScratchDir dir;
  std::ofstream(dir.path() / "small") << "abc";
  std::ofstream(dir.path() / "big") << std::string(kMaxReadBytes + 1, 'x');
  std::ofstream(dir.path() / "limit") << std::string(kMaxReadBytes, 'x');
  fs::create_symlink(dir.path() / "small", dir.path() / "link");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
  EXPECT_EQ(ReadWholeFile(dir.path() / "small"), "abc");
  EXPECT_EQ(ReadWholeFile(dir.path() / "limit").value_or("").size(), kMaxReadBytes);
  EXPECT_EQ(ReadWholeFile(dir.path() / "big"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.path() / "small", 2), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.path() / "link"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.path() / "pipe"), std::nullopt);  // and at once
  EXPECT_EQ(ReadWholeFile("/dev/zero"), std::nullopt);
}

TEST(FilesTemporaryTest, OnlyTheGamesLeftTemporariesAreRemoved) {
  ScratchDir dir;
  const std::string temp = std::string(kTemporaryPrefix) + "Anna.a1b2c3";
  // Names of the player's own that only start like a temporary stay.
  for (const char* name : {"Anna", ".Anna.a1b2c3", ".glomb", "GlombList", ".glomb,my notes", ".glomb,Anna.a1b2",
                           ".glomb,Anna.a1b2c3d", ".glomb,.a1b2c3"})
    std::ofstream(dir.path() / name) << "x";
  std::ofstream(dir.path() / temp) << "half a game";
  std::ofstream(dir.path() / ".glomb,settings.AbC123") << "sound=o";
  fs::create_symlink("/nowhere", dir.path() / (std::string(kTemporaryPrefix) + "GlombList.zz9Q0x"));
  RemoveLeftTemporaries(dir.path());
  EXPECT_EQ(dir.Entries(), (Names{".Anna.a1b2c3", ".glomb", ".glomb,.a1b2c3", ".glomb,Anna.a1b2", ".glomb,Anna.a1b2c3d",
                                  ".glomb,my notes", "Anna", "GlombList"}));
  // A replacement's own temporary starts with the prefix.
  std::string failure;
  ASSERT_TRUE(ReplaceFile(dir.path() / "Anna", "y", failure));
  EXPECT_EQ(dir.Entries(), (Names{".Anna.a1b2c3", ".glomb", ".glomb,.a1b2c3", ".glomb,Anna.a1b2", ".glomb,Anna.a1b2c3d",
                                  ".glomb,my notes", "Anna", "GlombList"}));
}

// The longest name a file system takes (255 bytes) can be replaced: the
// temporary beside it carries a bounded part of the name, whole characters.
TEST(FilesTemporaryTest, AnyNameCanBeReplacedThroughABoundedTemporary) {
  ScratchDir dir;
  for (const std::string& name : {std::string(255, 'a'), std::string(250, 'b'), std::string(199, 'c') + "\xc3\xbc" + "d"}) {
    std::string failure;
    EXPECT_TRUE(ReplaceFile(dir.path() / name, "bytes", failure)) << failure;
    EXPECT_EQ(ReadWholeFile(dir.path() / name), "bytes");
  }
  struct Case {
    std::string name;
    bool temporary;
  } cases[] = {
      {std::string(kTemporaryPrefix) + std::string(200, 'a') + ".Ab12Cd", true},
      {std::string(kTemporaryPrefix) + std::string(201, 'a') + ".Ab12Cd", false},
      {std::string(kTemporaryPrefix) + "GlombList.Ab1-Cd", false},
      {std::string(kTemporaryPrefix) + "GlombList_Ab12Cd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name.size();
}

// A save cut short (here: the writer killed by the file size limit on its
// first write) leaves its temporary beside the file, under the name the
// writer really gives it: the prefix, the file's name cut to whole
// characters within the bound, a dot and six letters or digits. The next
// start's clean-up knows that name and removes it, and nothing else.
TEST(FilesTemporaryTest, ACrashsLeftoverIsFoundByTheCleanUp) {
  const std::string zhe = "\xD0\xB6";  // a two-byte character
  std::string zhes;
  for (int i = 0; i < 120; ++i) zhes += zhe;
  struct Case {
    const char* what;
    std::string name;
    std::string kept;  // the part of the name the temporary carries
  } cases[] = {
      {"a short name", "Anna", "Anna"},
      {"the roster", "GlombList", "GlombList"},
      {"a name of 255 bytes", std::string(255, 'a'), std::string(200, 'a')},
      {"a name cut inside a character", "a" + zhes, "a" + zhes.substr(0, 198)},
      {"a name cut between characters", zhes, zhes.substr(0, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    std::ofstream(dir.path() / "Bob") << " 0 \r\n";
    const ChildRun run = RunInChild([&] {
      const struct rlimit none = {0, 0};
      ::setrlimit(RLIMIT_CORE, &none);
      ::setrlimit(RLIMIT_FSIZE, &none);
      ::signal(SIGXFSZ, SIG_DFL);
      std::string failure;
      ReplaceFile(dir.path() / c.name, "a game", failure);
      return 0;
    });
    ASSERT_EQ(run.status, -1) << "the writer was not stopped: " << run.printed;
    const std::vector<std::string> left = dir.Entries();
    ASSERT_EQ(left.size(), 2u);
    const std::string& temp = left[0];  // before "Bob": a dot sorts first
    const std::string start = std::string(kTemporaryPrefix) + c.kept + ".";
    EXPECT_EQ(temp.substr(0, start.size()), start);
    EXPECT_EQ(temp.size(), start.size() + 6);
    EXPECT_TRUE(IsTemporaryName(temp));
    RemoveLeftTemporaries(dir.path());
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Bob"});
  }
}

// A file with another name elsewhere (a hard link) is never written in
// place: an append replaces it, so the other name keeps its bytes, and the
// lock's note is not written at all (the lock holds all the same, and the
// kernel still tells who holds it).
TEST(FilesHardLinkTest, AFileWithAnotherNameIsNeverWrittenInPlace) {
  ScratchDir dir, outside;
  std::ofstream(outside.path() / "record") << " 0 \r\n";
  fs::create_hard_link(outside.path() / "record", dir.path() / "Anna");
  std::string failure;
  EXPECT_TRUE(AppendToFile(dir.path() / "Anna", " 0 \r\n", AnyContent, failure)) << failure;
  EXPECT_EQ(ReadWholeFile(dir.path() / "Anna"), " 0 \r\n 0 \r\n");
  EXPECT_EQ(ReadWholeFile(outside.path() / "record"), " 0 \r\n");

  std::ofstream(outside.path() / "precious") << "keep me";
  fs::create_hard_link(outside.path() / "precious", dir.path() / "GlombList.lock");
  FileLock lock(dir.path() / "GlombList.lock");
  ASSERT_EQ(lock.state(), FileLock::State::Held);
  EXPECT_FALSE(lock.Note("1234\n"));
  EXPECT_EQ(ReadWholeFile(outside.path() / "precious"), "keep me");
  EXPECT_EQ(FileLock::Holder(dir.path() / "GlombList.lock"), ::getpid());
}

TEST(FilesLockTest, OneHolderAtATimeAndFreedWhenTheHolderDies) {
  ScratchDir dir;
  const fs::path file = dir.path() / "GlombList.lock";
  const auto stateInChild = [&] {
    return RunInChild([&] { return static_cast<int>(FileLock(file).state()); }).status;
  };
  {
    FileLock held(file);
    ASSERT_EQ(held.state(), FileLock::State::Held);
    EXPECT_TRUE(held.Note("1234\n"));
    EXPECT_EQ(ReadWholeFile(file), "1234\n");
    EXPECT_TRUE(held.Note("56\n"));
    EXPECT_EQ(ReadWholeFile(file), "56\n");
    EXPECT_TRUE(held.Note("789012\n"));
    EXPECT_EQ(ReadWholeFile(file), "789012\n");
    EXPECT_EQ(stateInChild(), static_cast<int>(FileLock::State::HeldElsewhere));
  }
  EXPECT_EQ(stateInChild(), static_cast<int>(FileLock::State::Held));
  // A holder killed outright leaves no lock behind.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    FileLock mine(file);
    const char c = mine.state() == FileLock::State::Held ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(stateInChild(), static_cast<int>(FileLock::State::HeldElsewhere));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(stateInChild(), static_cast<int>(FileLock::State::Held));
  ::close(ready[0]);
  ::close(ready[1]);
}

// Who holds a lock is asked of the kernel, never read from the file.
TEST(FilesLockTest, TheHolderIsTheProcessTheKernelSaysHoldsTheLock) {
  ScratchDir dir;
  const fs::path file = dir.path() / "GlombList.lock", other = dir.path() / "other.lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    FileLock mine(file);
    (void)!::write(ready[1], mine.state() == FileLock::State::Held ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  FileLock ours(other);
  ASSERT_EQ(ours.state(), FileLock::State::Held);
  std::ofstream(dir.path() / "free.lock") << std::to_string(holder) << "\n";
  struct Case {
    const char* what;
    fs::path file;
    long holder;
  };
  const Case cases[] = {
      {"a lock another process holds", file, holder},
      {"our own lock", other, ::getpid()},
      {"a file nobody locks, naming a process", dir.path() / "free.lock", 0},
      {"a file that is not there", dir.path() / "missing.lock", 0},
  };
  for (const Case& k : cases) EXPECT_EQ(FileLock::Holder(k.file), k.holder) << k.what;
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(FileLock::Holder(file), 0) << "the holder is gone";
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FilesLockTest, NoLockWhereNothingMayBeWrittenOrALinkStands) {
  ScratchDir dir;
  fs::create_symlink(dir.path() / "elsewhere", dir.path() / "linked.lock");
  EXPECT_EQ(FileLock(dir.path() / "linked.lock").state(), FileLock::State::Unavailable);
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
  fs::create_directory(dir.path() / "dir.lock");
  EXPECT_EQ(FileLock(dir.path() / "dir.lock").state(), FileLock::State::Unavailable);
  // Root makes files anywhere: the read-only case needs a user who may not.
  ::chmod(dir.path().c_str(), 0555);
  const int got =
      RunInChild([&] { return static_cast<int>(FileLock(dir.path() / "GlombList.lock").state()); }, true).status;
  EXPECT_EQ(got, static_cast<int>(FileLock::State::Unavailable));
}

}  // namespace
}  // namespace glomb
