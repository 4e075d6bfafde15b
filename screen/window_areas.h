// SPDX-License-Identifier: GPL-3.0-or-later
// The window's frame-free behaviour in plain numbers: where a press may
// drag the borderless window about, how a window pixel maps back to the
// game's 640 x 480 picture when it is drawn k times larger, and which k to
// draw it at. No window system here, so all of it is unit tested.
#pragma once

namespace glomb {

enum class WindowArea { Normal, Draggable };

// What a point of the game picture is to the window. The marble around the
// board is a handle that moves the window; the board, the keys (shown or
// not), the name and score slots, the coming balls and the columns are the
// game's, and so is anything outside the picture.
WindowArea AreaAt(int x, int y);

// One coordinate of a window pixel in game pixels at scale k: the k x k
// block it lies in, rounding down (left of or above the window as well).
int ToGamePixel(int windowPixel, int k);

// The scale to open the window at. An asked scale (> 0) comes first; else
// the desktop's: GDK_SCALE when it is a whole number >= 1, else the X
// resources' Xft.dpi over 96 (rounded down); else 1. Whatever the choice,
// the window must fit the usable area of its display (ignored when a size
// is 0 or less), and the scale is never below 1.
int ChooseScale(int asked, const char* gdkScale, int xftDpi, int usableW, int usableH);

// Xft.dpi from the text of the X resource database (one "name:\tvalue" a
// line), in whole dots per inch; 0 when it is missing or not a number.
int XftDpiFrom(const char* resources);

}  // namespace glomb
