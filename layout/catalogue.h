// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed parts of the game window: its sprite sheets, scratch buffers,
// hotspots and timers, with the places and sizes the drawing code relies on.
#pragma once

#include <array>
#include <string_view>

#include "layout/controls.h"
#include "display/display.h"
#include "display/image.h"
#include "layout/layout.h"

namespace glomb {

// Every sprite sheet the window is drawn from, and the scratch buffers that
// keep a saved copy of some background.
// The sheets are views of the pictures built into the executable.
struct Sprites {
  Picture pbForm;                  // 640 x 480 marble background
  Picture pbPole;                  // 324 x 324 empty board
  Picture pbMenu;                  // 324 x 324 player panel
  Picture pbGameOver;              // 324 x 324, keyed
  std::array<Picture, 8> pbShar;   // 1..7: 36 x 216 ball strips, keyed; [0] unused
  std::array<Picture, 3> pbKol;    // 1..2: 91 x 265 columns, keyed; [0] unused
  std::array<Picture, 3> pbKolNiz; // 1..2: 48 x 10 column feet, keyed; [0] unused
  Picture pbKeyNG, pbKeySL;        // 56 x 94, frames 51 x 47: lit, pressed
  Picture pbKeyNP, pbKeyDP;        // 42 x 110, frames 42 x 55: lit, pressed
  Picture pbEYN;                   // 337 x 108 name-entry panel, keyed
  Picture pbEYNEnter;              // 64 x 126, frames 64 x 63: lit, pressed
  Picture pbExit;                  // 36 x 576, 16 door frames of 36 x 36
  Picture pbNotice;                // 312 x 324 notice tablet, text field 28, 12, 256 x 300; shown cut to its text's height
  Picture pbKeyCard;               // 480 x 440 key card tablet, text field 14, 14, 452 x 412
  Picture pbBoardFrame;            // 36 x 36 keyboard's frame round a cell, keyed
  Picture pbSound;                 // 28 x 52, frames 28 x 26: the speaker mark, sound on, sound off
  Picture pbHelp;                  // 28 x 26: the help mark, beside the speaker mark

  Image pbExitBack{kExitBackSize, kExitBackSize};  // background under the exit key
  // Made when the name entry first opens, as most games never need them.
  Image pbEYNBack;               // 337 x 108: window under the name-entry panel

  Picture cursor;                // the arrow cursor, key colour where transparent
};

// How a sheet is stored: its file in assets/, size, frame height and whether
// it is keyed (key colour around its shapes) or opaque (no key colour at all).
struct SheetSpec {
  std::string_view file;
  int width, height, frameHeight;
  bool keyed;
};

// All sheets, in a fixed order that LoadSprites and the asset tests share.
// The last is the cursor (32 x 32, white, black and key colour).
extern const std::array<SheetSpec, 28> kSheets;
// The window icon: 32 x 32, opaque.
constexpr std::string_view kIconFile = "icon";

// The sheet named by a kSheets entry inside a Sprites.
Picture& SheetOf(Sprites& s, std::size_t index);

// Points the sheets at the pictures carried in the executable, and gives the
// display its icon and cursor picture. Throws std::runtime_error if a
// picture is missing or has the wrong size: the game cannot draw without them.
void LoadSprites(Sprites& s, Display& d);

// One picture the build put into the executable, decoded from assets/NAME.png
// at build time; empty if there is none of that name.
Picture EmbeddedPicture(std::string_view name);
// One byte per pixel: 1 where the picture is drawn, 0 where it holds the
// key colour.
std::vector<std::uint8_t> KeyMask(Picture pic);


// The cell under window pixel (X, Y); false off the board.
bool CellAt(float X, float Y, std::int16_t& x, std::int16_t& y);

}  // namespace glomb
