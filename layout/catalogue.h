// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed parts of the game window: its sprite sheets, scratch buffers,
// hotspots and timers, with the places and sizes the drawing code relies on.
#pragma once

#include <array>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "layout/controls.h"
#include "display/display.h"
#include "display/image.h"
#include "layout/layout.h"

namespace glomb {

// Every sprite sheet the window is drawn from: views of the pictures built
// into the executable. Pictures and nothing else, so that the table of
// sheets below can tell it fills every one of them.
struct SheetPictures {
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
  Picture cursor;                  // the arrow cursor, key colour where transparent
};

// The sheets, and the scratch buffers that keep a saved copy of some
// background.
struct Sprites : SheetPictures {
  Image pbExitBack{kExitBackSize, kExitBackSize};  // background under the exit key
  // Made when the name entry first opens, as most games never need them.
  Image pbEYNBack;               // 337 x 108: window under the name-entry panel
};

// Where a sheet goes among the pictures: a member of its own (index 0), or
// number `index` of a numbered set, whose [0] is unused.
struct SheetPlace {
  Picture& (*in)(SheetPictures&);
  std::size_t index = 0;
};
template <Picture SheetPictures::*Member>
constexpr SheetPlace Own() {
  return {[](SheetPictures& s) -> Picture& { return s.*Member; }};
}
template <auto Set, std::size_t Index>
constexpr SheetPlace Numbered() {
  constexpr std::size_t size = std::tuple_size_v<std::remove_cvref_t<decltype(SheetPictures{}.*Set)>>;
  static_assert(Index >= 1 && Index < size, "a numbered set counts from 1");
  return {[](SheetPictures& s) -> Picture& { return (s.*Set)[Index]; }, Index};
}

// How a sheet is stored: its file in assets/, size, frame height and whether
// it is keyed (key colour around its shapes) or opaque (no key colour at all),
// and which of the pictures it is.
struct SheetSpec {
  std::string_view file;
  int width, height, frameHeight;
  bool keyed;
  SheetPlace place;
};

// All sheets, in the order LoadSprites and the asset tests go through them.
// A new sheet is a member above, a row here and its file in assets/.
inline constexpr auto kSheets = std::to_array<SheetSpec>({
    {"pbForm", 640, 480, 480, false, Own<&SheetPictures::pbForm>()},
    {"pbPole", 324, 324, 324, false, Own<&SheetPictures::pbPole>()},
    {"pbMenu", 324, 324, 324, false, Own<&SheetPictures::pbMenu>()},
    {"pbGameOver", 324, 324, 324, true, Own<&SheetPictures::pbGameOver>()},
    {"pbShar1", 36, 216, 36, true, Numbered<&SheetPictures::pbShar, 1>()},
    {"pbShar2", 36, 216, 36, true, Numbered<&SheetPictures::pbShar, 2>()},
    {"pbShar3", 36, 216, 36, true, Numbered<&SheetPictures::pbShar, 3>()},
    {"pbShar4", 36, 216, 36, true, Numbered<&SheetPictures::pbShar, 4>()},
    {"pbShar5", 36, 216, 36, true, Numbered<&SheetPictures::pbShar, 5>()},
    {"pbShar6", 36, 216, 36, true, Numbered<&SheetPictures::pbShar, 6>()},
    {"pbShar7", 36, 216, 36, true, Numbered<&SheetPictures::pbShar, 7>()},
    {"pbKol1", 91, 265, 265, true, Numbered<&SheetPictures::pbKol, 1>()},
    {"pbKol2", 91, 265, 265, true, Numbered<&SheetPictures::pbKol, 2>()},
    {"pbKolNiz1", 48, 10, 10, true, Numbered<&SheetPictures::pbKolNiz, 1>()},
    {"pbKolNiz2", 48, 10, 10, true, Numbered<&SheetPictures::pbKolNiz, 2>()},
    {"pbKeyNG", 56, 94, 47, false, Own<&SheetPictures::pbKeyNG>()},
    {"pbKeySL", 56, 94, 47, false, Own<&SheetPictures::pbKeySL>()},
    {"pbKeyNP", 42, 110, 55, false, Own<&SheetPictures::pbKeyNP>()},
    {"pbKeyDP", 42, 110, 55, false, Own<&SheetPictures::pbKeyDP>()},
    {"pbEYN", 337, 108, 108, true, Own<&SheetPictures::pbEYN>()},
    {"pbEYNEnter", 64, 126, 63, false, Own<&SheetPictures::pbEYNEnter>()},
    {"pbExit", 36, 576, 36, false, Own<&SheetPictures::pbExit>()},
    {"pbNotice", 312, 324, 324, false, Own<&SheetPictures::pbNotice>()},
    {"pbKeyCard", 480, 440, 440, false, Own<&SheetPictures::pbKeyCard>()},
    {"pbBoardFrame", 36, 36, 36, true, Own<&SheetPictures::pbBoardFrame>()},
    {"pbSound", 28, 52, 26, false, Own<&SheetPictures::pbSound>()},
    {"pbHelp", 28, 26, 26, false, Own<&SheetPictures::pbHelp>()},
    // The cursor (32 x 32, white, black and key colour): key colour marks
    // its transparent pixels.
    {"cursor", 32, 32, 32, true, Own<&SheetPictures::cursor>()},
});

// Every picture of SheetPictures has exactly one row: no two rows share a
// file or a picture, and the rows (with the unused [0] of each numbered
// set, counted once by its row number 1) are as many as the pictures.
// A member without a row, a numbered set with a gap, or a row copied
// without changing its place stops the build.
// Two rows' places are told apart by the pictures they reach in one object
// (comparing the functions themselves is no constant expression for every
// compiler and its options).
template <std::size_t N>
constexpr bool EverySheetOnce(const std::array<SheetSpec, N>& rows) {
  SheetPictures probe{};
  std::size_t sets = 0;
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (rows[i].file == rows[j].file || &rows[i].place.in(probe) == &rows[j].place.in(probe)) return false;
    sets += rows[i].place.index == 1;
  }
  return N + sets == sizeof(SheetPictures) / sizeof(Picture);
}
static_assert(sizeof(SheetPictures) % sizeof(Picture) == 0, "SheetPictures holds pictures only");
static_assert(EverySheetOnce(kSheets), "each picture of SheetPictures needs one row of kSheets");

// The window icon: 32 x 32, opaque.
constexpr std::string_view kIconFile = "icon";

// The sheet named by a kSheets entry inside a Sprites.
inline Picture& SheetOf(Sprites& s, std::size_t index) { return kSheets.at(index).place.in(s); }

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
