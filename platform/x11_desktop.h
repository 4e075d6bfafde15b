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
bool LeftButtonUpIn(const SDL_SysWMmsg& msg);
bool WindowManagerMoves(SDL_Window* window);
bool GrabPointer(SDL_Window* window);
void UngrabPointer(SDL_Window* window);

}  // namespace glomb
