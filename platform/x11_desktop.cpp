// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 desktop: Xlib calls on SDL's connection (or one of our own for
// another process's window). Kept apart from the SDL platform because
// Xlib's macros (Expose, None, Bool...) would meet the game's names there.
#include "platform/x11_desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "display/window_scale.h"
#include "platform/platform_sdl.h"

// Xlib last: its macros (Expose, None, Bool...) would meet our names.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Xft.dpi as the desktop set it in the X resources (xrdb), read through
// the connection SDL opened for the window; 0 if unknown or not on X.
int glomb::DesktopXftDpi(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return XftDpiFrom(XResourceManagerString(info.info.x11.display));
}

// The socket of the connection SDL opened to the X server for `window`,
// and Xlib's connection through `display`; -1 when the window is not on X.
int glomb::XConnection(SDL_Window* window, void** display) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  *display = info.info.x11.display;
  return ConnectionNumber(info.info.x11.display);
}

// Sends the requests Xlib holds back; true when events already read from
// the socket wait in Xlib's queue (the socket alone would not show them).
bool glomb::XFlushAndQueued(void* display) {
  auto* x = static_cast<::Display*>(display);
  XFlush(x);
  return XEventsQueued(x, QueuedAlready) > 0;
}

bool glomb::PointerIn(const SDL_SysWMmsg& msg, PointerReport& report) {
  if (msg.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = msg.msg.x11.event;
  if ((x.type == ButtonPress || x.type == ButtonRelease) && x.xbutton.button == Button1) {
    report.kind = x.type == ButtonPress ? PointerReport::Press : PointerReport::Release;
    report.rootX = x.xbutton.x_root;
    report.rootY = x.xbutton.y_root;
    report.windowX = x.xbutton.x;
    report.windowY = x.xbutton.y;
    report.leftDown = x.type == ButtonPress;
    return true;
  }
  if (x.type == MotionNotify) {
    report.kind = PointerReport::Motion;
    report.rootX = x.xmotion.x_root;
    report.rootY = x.xmotion.y_root;
    report.windowX = x.xmotion.x;
    report.windowY = x.xmotion.y;
    // The state is the buttons as they were during the motion.
    report.leftDown = (x.xmotion.state & Button1Mask) != 0;
    return true;
  }
  return false;
}

int glomb::KeyPressWithAlt(const SDL_SysWMmsg& msg) {
  if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != KeyPress) return -1;
  return (msg.msg.x11.event.xkey.state & Mod1Mask) != 0 ? 1 : 0;
}

namespace {

::Display* XDisplayOf(SDL_Window* window, ::Window* xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  if (xwindow) *xwindow = info.info.x11.window;
  return info.info.x11.display;
}

// Set while a request may name a window that has gone; Xlib's default
// handler would end the process for that.
bool xRequestFailed = false;
int NoteXError(::Display*, XErrorEvent*) {
  xRequestFailed = true;
  return 0;
}

// The 32-bit values of `w`'s property `property` where it has type `type`
// (at most `most` of them); none where it has another type or is not there.
std::vector<unsigned long> PropertyValues(::Display* dpy, ::Window w, Atom property, Atom type, long most) {
  Atom got = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(dpy, w, property, 0, most, False, type, &got, &format, &count, &after, &data) == Success &&
      got == type && format == 32 && data) {
    const auto* v = reinterpret_cast<const unsigned long*>(data);
    values.assign(v, v + count);
  }
  if (data) XFree(data);
  return values;
}

// The window a WINDOW-typed property of `w` names, or 0; an error (w gone)
// is caught and gives 0.
::Window WindowProperty(::Display* dpy, ::Window w, Atom property) {
  XSync(dpy, False);
  xRequestFailed = false;
  const auto previous = XSetErrorHandler(NoteXError);
  const std::vector<unsigned long> named = PropertyValues(dpy, w, property, XA_WINDOW, 1);
  XSync(dpy, False);
  XSetErrorHandler(previous);
  return !xRequestFailed && named.size() == 1 ? static_cast<::Window>(named[0]) : 0;
}

}  // namespace

// A window manager is running and says it moves windows on request: its
// check window names itself (a manager that has gone leaves a stale name
// on the root), and its list of supported hints holds the move request.
// Not on X (Wayland): the compositor always takes the move.
bool glomb::WindowManagerMoves(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return false;
  if (info.subsystem != SDL_SYSWM_X11) return true;
  ::Display* dpy = info.info.x11.display;
  const ::Window root = DefaultRootWindow(dpy);
  const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
  const ::Window wm = WindowProperty(dpy, root, check);
  if (wm == 0 || WindowProperty(dpy, wm, check) != wm) return false;
  const Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
  const Atom moveResize = XInternAtom(dpy, "_NET_WM_MOVERESIZE", False);
  const std::vector<unsigned long> atoms = PropertyValues(dpy, root, supported, XA_ATOM, 4096);
  return std::find(atoms.begin(), atoms.end(), moveResize) != atoms.end();
}

// Takes the pointer for our window until UngrabPointer: motion and the
// release come to us wherever the pointer goes. False when someone else
// holds it.
bool glomb::GrabPointer(SDL_Window* window) {
  ::Window xwindow = 0;
  ::Display* dpy = XDisplayOf(window, &xwindow);
  if (!dpy) return false;
  const int rc = XGrabPointer(dpy, xwindow, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                              GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  XFlush(dpy);
  return rc == GrabSuccess;
}

bool glomb::PointerNow(SDL_Window* window, PointerReport& report) {
  ::Window xwindow = 0, root = 0, child = 0;
  ::Display* dpy = XDisplayOf(window, &xwindow);
  unsigned int mask = 0;
  if (!dpy || !XQueryPointer(dpy, xwindow, &root, &child, &report.rootX, &report.rootY, &report.windowX,
                             &report.windowY, &mask))
    return false;
  report.leftDown = (mask & Button1Mask) != 0;
  report.kind = report.leftDown ? PointerReport::Motion : PointerReport::Release;
  return true;
}

void glomb::UngrabPointer(SDL_Window* window) {
  if (::Display* dpy = XDisplayOf(window, nullptr)) {
    XUngrabPointer(dpy, CurrentTime);
    XFlush(dpy);
  }
}

namespace {

std::function<int()>& LastWords() {
  static std::function<int()> lastWords;
  return lastWords;
}

// Xlib calls this once the connection is broken and ends the process when
// it returns; so it never returns. No X call may be made here.
int DisplayLost(::Display*) {
  std::fputs("glomb: the display went away; saving and leaving\n", stderr);
  std::fflush(stderr);
  const int status = LastWords() ? LastWords()() : 1;
  std::_Exit(status);
}

// A CARDINAL property of a window: the process id it belongs to, the
// workspace it is on; `otherwise` when it has none.
long CardinalProperty(::Display* dpy, ::Window w, Atom property, long otherwise) {
  const std::vector<unsigned long> value = PropertyValues(dpy, w, property, XA_CARDINAL, 1);
  return value.size() == 1 ? static_cast<long>(value[0]) : otherwise;
}

long WindowPid(::Display* dpy, ::Window w, Atom pidAtom) { return CardinalProperty(dpy, w, pidAtom, 0); }

// Asks the window manager for `message` about window `w`, as the user's own
// request (which a second start is: they started the game to see it).
void AskWindowManager(::Display* dpy, ::Window w, const char* message, long value) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy, message, False);
  ev.xclient.format = 32;
  // _NET_ACTIVE_WINDOW takes the source first, _NET_WM_DESKTOP second.
  const bool activate = std::strcmp(message, "_NET_ACTIVE_WINDOW") == 0;
  ev.xclient.data.l[0] = activate ? 2 : value;
  ev.xclient.data.l[1] = activate ? CurrentTime : 2;
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

// Whether the window manager manages `w` as a top-level window: it then
// carries WM_STATE, also while it is minimised or on another workspace
// (and so not viewable).
bool Managed(::Display* dpy, ::Window w, Atom wmState) { return !PropertyValues(dpy, w, wmState, wmState, 2).empty(); }

// The top-level window of process `pid` below `w` (a window manager puts
// each in a frame of its own, so it may be a level or two down), or 0: a
// window on view, or one the window manager keeps out of view (minimised,
// on another workspace). Windows of the process that are neither (never
// shown) are passed over.
::Window FindWindowOf(::Display* dpy, ::Window w, long pid, Atom pidAtom, Atom wmState, int depth) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
  ::Window found = 0;
  for (unsigned int i = n; i-- > 0 && !found;) {
    XWindowAttributes a;
    if (WindowPid(dpy, children[i], pidAtom) == pid && XGetWindowAttributes(dpy, children[i], &a) &&
        (a.map_state == IsViewable || Managed(dpy, children[i], wmState)))
      found = children[i];
    else if (depth > 0)
      found = FindWindowOf(dpy, children[i], pid, pidAtom, wmState, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

void glomb::WhenDisplayLost(std::function<int()> lastWords) {
  LastWords() = std::move(lastWords);
  XSetIOErrorHandler(DisplayLost);
}

bool glomb::BringWindowOfProcessToFront(long pid) {
  if (pid <= 0) return false;
  ::Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  const ::Window root = DefaultRootWindow(dpy);
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
  const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
  const ::Window w = FindWindowOf(dpy, root, pid, pidAtom, wmState, 2);
  if (w) {
    // A game on another workspace comes over to this one, where the player
    // started it again (a window manager leaves it where it is otherwise).
    const long here = CardinalProperty(dpy, root, XInternAtom(dpy, "_NET_CURRENT_DESKTOP", False), -1);
    const long there = CardinalProperty(dpy, w, XInternAtom(dpy, "_NET_WM_DESKTOP", False), -1);
    constexpr long kEveryWorkspace = 0xFFFFFFFF;
    if (here >= 0 && there >= 0 && there != here && there != kEveryWorkspace)
      AskWindowManager(dpy, w, "_NET_WM_DESKTOP", here);
    // The window manager's way, which also brings it back from a minimised
    // state; a server without one takes the raise as it is.
    AskWindowManager(dpy, w, "_NET_ACTIVE_WINDOW", 0);
    XRaiseWindow(dpy, w);
    XSync(dpy, False);
  }
  XCloseDisplay(dpy);
  return w != 0;
}

void glomb::PlainWindowName(SDL_Window* window, const char* title) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XTextProperty name{};
  char* list[] = {const_cast<char*>(title)};
  if (!XStringListToTextProperty(list, 1, &name)) return;
  XSetWMName(info.info.x11.display, info.info.x11.window, &name);
  XFree(name.value);
}
