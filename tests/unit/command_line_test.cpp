// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of reading the command line: what each argument list asks for, the
// exact text printed and where it goes, and the exit status.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <variant>
#include <vector>

namespace glomb {
namespace {

// The list is taken by value and gets the program name in front, so ParseCommandLine sees the
// count and array that main would, and the cases' own lists stay as written.
std::variant<Options, Exit> Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "glomb");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// An argument list and the scale the resulting Options must carry; 0 is what an empty list leaves.
struct RunCase {
  std::vector<const char*> args;
  int scale;
};

TEST(CommandLineTest, ArgumentsThatStartTheGame) {
  // Both spellings, "--scale K" and "--scale=K", are covered, and a later --scale replaces an
  // earlier one whichever spelling each uses.
  const RunCase cases[] = {
      {{}, 0},
      {{"--scale", "1"}, 1},
      {{"--scale", "2"}, 2},
      {{"--scale", "8"}, 8},
      {{"--scale=3"}, 3},
      {{"--scale", "2", "--scale", "5"}, 5},  // the last one counts
      {{"--scale=7", "--scale", "4"}, 4},
  };
  for (const RunCase& c : cases) {
    const auto got = Parse(c.args);
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    // The streamed message is evaluated only when the assertion fails, that is when an Exit came
    // back, so std::get<Exit> is reached only when it holds one.
    ASSERT_TRUE(std::holds_alternative<Options>(got)) << shown << "-> " << std::get<Exit>(got).text;
    EXPECT_EQ(std::get<Options>(got).scale, c.scale) << shown;
  }
}

TEST(CommandLineTest, HelpAndVersionGoToStandardOutputAndSucceed) {
  const std::string version = "glomb " + std::string(ProgramVersion()) + "\n";
  struct Case {
    std::vector<const char*> args;
    std::string text;
  };
  // The first of --help, -h or --version decides, even after a --scale. Nothing after it is
  // parsed, so "--version --scale 0" prints the version instead of an error.
  const Case cases[] = {
      {{"--help"}, Help()},
      {{"-h"}, Help()},
      {{"--scale", "3", "-h"}, Help()},
      {{"--version"}, version},
      {{"--scale", "2", "--help"}, Help()},
      {{"--version", "--help"}, version},     // the first one ends the reading
      {{"--help", "--bogus"}, Help()},        // nothing after it is looked at
      {{"--version", "--scale", "0"}, version},
  };
  for (const Case& c : cases) {
    const auto got = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<Exit>(got)) << c.args[0];
    const Exit& e = std::get<Exit>(got);
    EXPECT_EQ(e.code, 0) << c.args[0];
    // Help and version go to standard output with status 0, unlike the mistakes below.
    EXPECT_FALSE(e.toStderr) << c.args[0];
    EXPECT_EQ(e.text, c.text) << c.args[0];
  }
}

TEST(CommandLineTest, VersionIsTheProjectsNumber) {
  // regex_match must cover the whole string: three dot-separated numbers, with no prefix or suffix
  // allowed.
  EXPECT_TRUE(std::regex_match(std::string(ProgramVersion()), std::regex(R"(\d+\.\d+\.\d+)"))) << ProgramVersion();
}

TEST(CommandLineTest, UsageNamesEveryOption) {
  const std::string usage = Usage();
  // rfind with position 0 looks only at the start, so this is a starts-with test.
  EXPECT_EQ(usage.rfind("Usage: glomb", 0), 0u) << usage;
  for (const char* option : {"--scale K", "--help", "--version", "1..8"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  EXPECT_EQ(usage.back(), '\n');
}

// --help teaches the game: the keys below the board, the panel and its
// keys, how a name is typed, and the points per run.
TEST(CommandLineTest, HelpExplainsHowToPlay) {
  const std::string help = Help();
  // The help must begin with the whole usage text, then go on to the game.
  ASSERT_EQ(help.rfind(Usage(), 0), 0u) << help;
  // Each fragment must appear word for word somewhere in the help; their order is not checked.
  const char* const musts[] = {
      "New Game",                        // the keys below the board
      "Menu",
      "the door",
      "left-click a name to play",       // the panel
      "right-click one to mark it",
      "key right of",
      "key left of the list adds a player",
      "first letter comes out capital",  // typing a name
      "Shift",
      "Enter",
      "Escape",
      "up to 9 letters, digits or blanks",
      "5, 7, 10, 14 or 19 points for 5 to 9",  // the points per run
      "squared",
      "arrow keys",                      // the keyboard
      "Space or Enter",
      "Escape lets a picked ball go",
      "Ctrl+Z",
      "Ctrl+N",
      "Ctrl+Q",
      "F1",
      "Up and Down mark a name",
      "Delete deletes it",
      "Ctrl+Z then brings the deleted player back",
      "the player who played last",
      "question mark",
      "Insert",
      "M (everywhere but in the name entry)",  // the sound switch and where it is kept
      "speaker mark",
      "$XDG_CONFIG_HOME/glomb/settings",
      "sound=off",
      "shows the",                       // the route under the pointer
      "route the ball would take",
      "red cross",
      "refused",
      "final",                           // the game over
      "New best!",
  };
  for (const char* must : musts) EXPECT_NE(help.find(must), std::string::npos) << must;
  // A terminal of 80 columns shows it unbroken.
  std::size_t start = 0;
  // end - start is a line's length without its '\n'; at most 79 characters keeps each line within
  // 80 columns.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  // After the loop start is one past the last '\n', so it equals the size only when nothing
  // follows the final line end.
  EXPECT_EQ(start, help.size()) << "the help ends without a line end";
}

TEST(CommandLineTest, MistakesAreNamedThenTheUsageFollowsOnStandardError) {
  struct Case {
    std::vector<const char*> args;
    std::string line;
  };
  // A value must be plain digits from 1 to 8: a sign, a blank, a decimal point, a trailing letter
  // and the empty value are each refused. 4294967298 is 2^32 + 2, which would read as 2 if cut to
  // 32 bits, and must still be refused. "--scale --help" takes --help as the value rather than
  // asking for help. A bad later --scale fails even after a good one.
  const Case cases[] = {
      {{"--bogus"}, "glomb: unknown option '--bogus'"},
      {{"-x"}, "glomb: unknown option '-x'"},
      {{"--"}, "glomb: unknown option '--'"},
      {{"--scale=4", "--helpme"}, "glomb: unknown option '--helpme'"},
      {{"board"}, "glomb: unexpected argument 'board'"},
      {{"--scale"}, "glomb: option '--scale' needs a number K from 1 to 8"},
      {{"--scale", "0"}, "glomb: invalid scale '0' (K is a whole number from 1 to 8)"},
      {{"--scale", "9"}, "glomb: invalid scale '9' (K is a whole number from 1 to 8)"},
      {{"--scale", "10"}, "glomb: invalid scale '10' (K is a whole number from 1 to 8)"},
      {{"--scale", "-1"}, "glomb: invalid scale '-1' (K is a whole number from 1 to 8)"},
      {{"--scale", "+2"}, "glomb: invalid scale '+2' (K is a whole number from 1 to 8)"},
      {{"--scale", "2.0"}, "glomb: invalid scale '2.0' (K is a whole number from 1 to 8)"},
      {{"--scale", "2x"}, "glomb: invalid scale '2x' (K is a whole number from 1 to 8)"},
      {{"--scale", " 2"}, "glomb: invalid scale ' 2' (K is a whole number from 1 to 8)"},
      {{"--scale", ""}, "glomb: invalid scale '' (K is a whole number from 1 to 8)"},
      {{"--scale", "4294967298"}, "glomb: invalid scale '4294967298' (K is a whole number from 1 to 8)"},
      {{"--scale="}, "glomb: invalid scale '' (K is a whole number from 1 to 8)"},
      {{"--scale=abc"}, "glomb: invalid scale 'abc' (K is a whole number from 1 to 8)"},
      {{"--scale", "3", "--scale", "99"}, "glomb: invalid scale '99' (K is a whole number from 1 to 8)"},
      {{"--scale", "--help"}, "glomb: invalid scale '--help' (K is a whole number from 1 to 8)"},
  };
  for (const Case& c : cases) {
    const auto got = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<Exit>(got)) << c.line;
    const Exit& e = std::get<Exit>(got);
    // Every mistake exits with 2 on standard error, and the text is the one line naming it, a
    // '\n', then Usage() unchanged.
    EXPECT_EQ(e.code, 2) << c.line;
    EXPECT_TRUE(e.toStderr) << c.line;
    EXPECT_EQ(e.text, c.line + "\n" + Usage());
  }
}

}  // namespace
}  // namespace glomb
