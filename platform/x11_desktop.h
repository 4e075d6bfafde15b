// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 desktop beside the SDL platform: what SDL does not say of the X
// server the window is on. Xft.dpi as the desktop set it, the connection's
// socket to sleep on, whether an X event shows the left button up, whether
// a window manager is there to take a move, the pointer grab that keeps a
// move of our own in our hands until the button is let go, finding another
// process's window and bringing it to the front, and the connection's loss.
// Each answers "not on X" harmlessly when the window is on Wayland.
#pragma once

struct SDL_Window;
struct SDL_SysWMmsg;

namespace glomb {

int DesktopXftDpi(SDL_Window* window);
// The socket of SDL's X connection for `window` (and Xlib's connection in
// `display`); -1 when the window is not on X.
int XConnection(SDL_Window* window, void** display);
bool XFlushAndQueued(void* display);
// What an X event says of the left button and the pointer: a press or a
// release of the left button, or a motion, each with the pointer's place on
// the screen and in the window when it happened, and whether the left
// button is down once it has happened. False for any other event.
struct PointerReport {
  enum Kind { Press, Motion, Release } kind = Motion;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  bool leftDown = false;
};
bool PointerIn(const SDL_SysWMmsg& msg, PointerReport& report);
// For an X key press: whether an Alt key (the Mod1 modifier) was held with
// it, 1 or 0; -1 for any other event. Where the right Alt key is AltGr
// (ISO_Level3_Shift, Mode_switch) SDL reports it as right Alt, but it sets
// no Mod1.
int KeyPressWithAlt(const SDL_SysWMmsg& msg);
bool WindowManagerMoves(SDL_Window* window);
// Writes the window's name (ASCII) as ICCCM's plain STRING. Under a UTF-8
// locale SDL writes WM_NAME in the locale's own encoding, a type that
// window managers and tools reading only WM_NAME cannot take; the name in
// _NET_WM_NAME stays as SDL wrote it.
void PlainWindowName(SDL_Window* window, const char* title);
bool GrabPointer(SDL_Window* window);
// Where the pointer is now, and whether the left button is down (a motion)
// or up (a release).
bool PointerNow(SDL_Window* window, PointerReport& report);
void UngrabPointer(SDL_Window* window);

}  // namespace glomb
