// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line by hand: three options do not need getopt, and
// a pure function keeps every case testable without starting the game.
#include "core/command_line.h"

#include "core/language.h"

#include <optional>

#ifndef GLOMB_VERSION
#error "GLOMB_VERSION must come from the build"
#endif

namespace glomb {
namespace {

// The largest K that --scale accepts; the usage text and both complaints spell out 1 to 8
// themselves, so they must change along with it.
constexpr int kMaxScale = 8;

// A whole number 1..kMaxScale written with plain digits only.
std::optional<int> ParseScale(std::string_view s) {
  // More than two characters is refused before any digit is read, which also keeps value from
  // overflowing; two are let through, so "08" reads as 8 while "10" fails the range check below.
  if (s.size() > 2)
    return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // An empty string never enters the loop and leaves value 0, so it is refused here, as are "0"
  // and "00".
  if (value < 1 || value > kMaxScale)
    return std::nullopt;
  return value;
}

// Every complaint exits with code 2 on standard error, its one line prefixed with "glomb: " and
// followed by the whole usage text.
Exit Complain(const std::string &line) {
  return Exit{2, "glomb: " + line + "\n" + Usage(), true};
}

} // namespace

// The macro comes from the build; the #error above stops any build that does not define it.
std::string_view ProgramVersion() { return GLOMB_VERSION; }

// The whole usage is one catalogue entry, so a translation must keep its line breaks and the
// alignment of its columns in one piece.
std::string Usage() {
  // TRANSLATORS: keep the options and K as they are, and the columns
  // aligned with blanks.
  return Tr(
      "Usage: glomb [--scale K]\n"
      "       glomb -h | --help | --version\n"
      "Glomb, a ball puzzle: line up five or more balls of one colour.\n"
      "\n"
      "  --scale K   draw the window K times its size (K a whole number 1..8)\n"
      "  -h, --help  show this help and exit\n"
      "  --version   show the version and exit\n");
}

// Each paragraph is looked up on its own, so a catalogue that lacks one still translates the rest;
// the usage text leads, and blank lines separate the paragraphs.
std::string Help() {
  // A paragraph to each text, its lines broken at 80 columns.
  // clang-format off
  return Usage() +
         "\n" + Tr(
             "How to play: click a ball, then a free cell, and the ball walks there if a\n"
             "free path leads to it. Five or more of one colour in a row, column or\n"
             "diagonal leave the board and score 5, 7, 10, 14 or 19 points for 5 to 9\n"
             "balls; a ball that completes several runs at once earns the first run's\n"
             "points, plus the second's squared, plus the third's cubed, and so on. A move\n"
             "that removes nothing brings three new balls in the colours shown above the\n"
             "board, and a full board ends the game. The panel lists the players:\n"
             "left-click a name to play, right-click one to mark it, then the key right of\n"
             "the list deletes it. The key left of the list adds a player: type the name\n"
             "(up to 9 letters, digits or blanks; the first letter comes out capital unless\n"
             "Shift is held, the others small), then Enter; Escape cancels. Below the\n"
             "board, New Game (left) starts afresh, Menu (middle) saves the game and goes\n"
             "back to the panel, and the door (right) saves everything and quits.\n") +
         "\n" + Tr(
             "Keys: the arrow keys move a frame over the board (the first one shows it),\n"
             "Space or Enter clicks the framed cell, Escape lets a picked ball go (with none\n"
             "picked it is the Menu key). Ctrl+Z takes the last move back, Ctrl+N is New\n"
             "Game, Ctrl+Q saves everything and quits, F1 (or the question mark beside\n"
             "the speaker mark) shows the key card. On the panel, Up and Down mark a name,\n"
             "Enter plays it (with none marked: the player who played last), and\n"
             "Delete deletes it; Ctrl+Z then brings the deleted player back while nothing\n"
             "else has changed. Insert adds a player. While a name is typed, every key is\n"
             "part of the name.\n") +
         "\n" + Tr(
             "Sound: M (everywhere but in the name entry) or a click on the speaker mark\n"
             "above the left end of the board turns every sound off and on. The choice\n"
             "is kept in $XDG_CONFIG_HOME/glomb/settings (else ~/.config/glomb/settings)\n"
             "as the line sound=off or sound=on; a missing or damaged file means sound on.\n") +
         "\n" + Tr(
             "The route: while a ball is picked, the pointer over a free cell shows the\n"
             "shortest route the ball would take there (dots, and a ring where it would\n"
             "stop), or a red cross where no free path leads; a click there is refused\n"
             "with a red flash and a low tone. When a full board ends the game, the final\n"
             "score stands in the ring of the game-over picture, with \"New best!\" below\n"
             "it when it beats the player's best.\n");
  // clang-format on
}

std::variant<Options, Exit> ParseCommandLine(int argc,
                                             const char *const *argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    // A null entry reads as an empty argument, which falls through to the unexpected-argument
    // complaint.
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help" || arg == "-h")
      return Exit{0, Help(), false};
    if (arg == "--version")
      return Exit{0, "glomb " + std::string(ProgramVersion()) + "\n", false};
    std::optional<std::string_view> value;
    // The separate form takes the next entry whatever it is, so "--scale -h" complains of an
    // invalid scale '-h' instead of showing help.
    if (arg == "--scale") {
      if (i + 1 >= argc || argv[i + 1] == nullptr)
        return Complain(Tr("option '--scale' needs a number K from 1 to 8"));
      value = argv[++i];
    } else if (arg.starts_with("--scale=")) {
      // Eight is the length of "--scale="; "--scale=" alone leaves an empty value, which
      // ParseScale refuses.
      value = arg.substr(8);
    }
    if (value) {
      const std::optional<int> k = ParseScale(*value);
      if (!k)
        return Complain(
            Fill(Tr("invalid scale '%s' (K is a whole number from 1 to 8)"),
                 {*value}));
      // A later --scale overrides an earlier one: "--scale 2 --scale=3" yields 3.
      options.scale = *k;
      continue;
    }
    // Anything that starts with a dash, a lone "-" included, is an unknown option; everything else
    // is an unexpected argument.
    if (arg.starts_with("-"))
      return Complain(Fill(Tr("unknown option '%s'"), {arg}));
    return Complain(Fill(Tr("unexpected argument '%s'"), {arg}));
  }
  // With no arguments the scale stays 0, meaning none was given.
  return options;
}

} // namespace glomb
