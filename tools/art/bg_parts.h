// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the background half: the window background with its keys
// and door, the board, the columns, the cursor and the icon. Everything is
// drawn in window coordinates where it has a place on the window, so a key
// or door frame is cut from the same stone as the background around it.
#pragma once

#include "tools/art/bg_image.h"

namespace art::bg {

// Where things are on the window.
constexpr int kBoardX = 161, kBoardY = 71, kBoardSize = 324;
constexpr int kKeyNGX = 235, kKeySLX = 298, kKeyY = 412, kKeyW = 51, kKeyH = 47;
constexpr int kDoorX = 371, kDoorY = 416, kDoorSize = 36;
constexpr int kColumnX[2] = {44, 506};
constexpr int kColumnBase = 420;
constexpr int kFootX[2] = {66, 528};
constexpr int kFootY = 410;
constexpr int kPreviewX[3] = {242, 304, 365};
constexpr int kPreviewY = 25;
// The speaker mark and the help mark beside it, on the slate between the
// left panel and the crest.
constexpr int kSoundX = 161, kSoundY = 22, kSoundW = 28, kSoundH = 26;
constexpr int kHelpX = 195, kHelpY = kSoundY;

enum class KeyLook { kPlain, kLit, kPressed };

// The window background without the keys and the door leaves.
Image DrawFormBase();
// Draws the New Game (ng = true) or Menu key in the given look at its place.
void DrawKey(Image& form, bool ng, KeyLook look);
// Draws frame 0..15 of the exit door at its place.
void DrawDoor(Image& form, int frame);
// Draws the speaker mark at its place, with the sound on or off.
void DrawSoundMark(Image& form, bool on);
// Draws the help mark (a question mark on a tablet like the speaker's).
void DrawHelpMark(Image& form);

// The board picture, 324 x 324.
Image DrawBoard();

// Column 1 (the one on the left) and its coverage; `behind` is the colour
// the column stands on.
void DrawColumn(Image& img, Mask& cover);

// The tile colour balls blend toward.
inline Rgb TileAverage() { return Rgb8(196, 190, 180); }
MarbleStyle TileMarble();

void SaveCursor();
void SaveIcon();

}  // namespace art::bg
