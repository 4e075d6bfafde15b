// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line: what it asks for, or the text to print and the
// status to leave with when it asks only for help or gets something wrong.
// No SDL and no output here; main() does the printing.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace glomb {

struct Options {
  int scale = 0;  // --scale K: the window drawn K times its size; 0 when not given
};

// The program should end at once: print `text` (to standard error when
// `toStderr`, else to standard output) and exit with `code`.
struct Exit {
  int code = 0;
  std::string text;
  bool toStderr = false;
};

// The version of the program, as CMake's project() gives it.
std::string_view ProgramVersion();

// The options, which also follow every complaint.
std::string Usage();

// The text of --help: the options, then how to play.
std::string Help();

// Reads argv[1..argc-1] from left to right. --help and --version end the
// reading at once; so does the first unknown option or bad value, with one
// line naming it, then the usage, and code 2.
std::variant<Options, Exit> ParseCommandLine(int argc, const char* const* argv);

}  // namespace glomb
