// SPDX-License-Identifier: GPL-3.0-or-later
// The key card: a tablet over the middle of the window, the board and the
// panel under it, that teaches the game (the goal, the points, the new
// balls, the end), then what the mouse and the keys do; the next key or
// click only closes it. The card keeps its tablet as last drawn, until the
// face changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "layout/catalogue.h"

namespace glomb {

class KeyCard {
 public:
  KeyCard(Display& d, Sprites& sp) : d_(d), sp_(sp) {}

  // What the card says, top to bottom, in the player's language: headings,
  // the text that teaches the game, rows of what the player does (`left`)
  // and what that does (`right`), and the closing line.
  struct Entry {
    enum class Kind { Heading, Text, Row, Closing } kind;
    std::string left, right;
  };
  static std::vector<Entry> Entries();
  // The card's text as it is laid out in its field: the size in points,
  // where a row's second column starts, and each line: its first column (a
  // heading, a line of text, or what the player does), its second (what
  // that does, on one line unless even the least size cannot give it one),
  // and its top, all from the field's corner.
  struct Layout {
    double points = 0;
    int column = 0;
    struct Line {
      std::string left, right;
      bool heading = false, bold = true, centred = false;
      int y = 0;
    };
    std::vector<Line> lines;
  };
  Layout LayOut() { return LayOut(Entries()); }
  Layout LayOut(const std::vector<Entry>& entries);
  // The card's tablet with its text.
  Image Draw();

  // The card over the window until the next key or click.
  void Show();
  bool Shown() const;
  // The face changed: the tablet is drawn again, and shown again if it is up.
  void FontChanged();

 private:
  Display& d_;
  Sprites& sp_;
  std::optional<Image> drawn_;  // the tablet as last drawn, in the face the window has
};

}  // namespace glomb
