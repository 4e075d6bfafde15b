// SPDX-License-Identifier: GPL-3.0-or-later
// How a window drawn k times larger maps back to the game's picture, and
// which k to draw it at: plain numbers, so all of it is unit tested without
// a window system.
#pragma once

namespace glomb {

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
