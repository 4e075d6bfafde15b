// SPDX-License-Identifier: GPL-3.0-or-later
// The real window: SDL2 input, time, presenting and sound.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "display/display.h"

namespace glomb {

// No display to open the window on: the one named by DISPLAY or
// WAYLAND_DISPLAY is not there (or neither is set).
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// askedScale > 0 draws the window that many times its size (as far as the
// display has room); 0 takes the desktop's scale. Throws NoDisplay when no
// display can be opened: SDL's stand-ins that show nothing (off screen, a
// dummy) are used only when SDL_VIDEODRIVER names one.
std::unique_ptr<Platform> MakeSdlPlatform(int askedScale = 0);

// The scale the window of a platform made above is drawn at: 0 before it
// is shown, or for another platform.
int SdlWindowScale(const Platform& platform);

// When the connection to the X server breaks (the server ended, a logout),
// `lastWords` runs (it must not draw) and the process ends with the status
// it returns. Without this, Xlib ends the process on the spot.
void WhenDisplayLost(std::function<int()> lastWords);

// Brings the window of the process `pid` on the display to the front, as
// a click on it in a task list would. False when no such window is found
// or there is no display.
bool BringWindowOfProcessToFront(long pid);

// Makes the game come forward when a second start asks it to (see
// AskToComeForward), from the platform made above; the first call only.
// Only the copy that goes on to play listens, and it listens before it
// lets a second start find it. A second start does not: the message box
// it may show is drawn by a forked child of SDL's, and a fork while
// another thread is starting can leave the child waiting for ever on a
// lock that thread held.
void ListenForComeForward();

// Asks the game running as process `pid` to bring its window forward
// itself: where no window of another program can be found (Wayland), the
// game asks the compositor on its own behalf. False when the process is
// not there. The caller makes sure `pid` is the game's.
bool AskToComeForward(long pid);

// Tells the player `text` in a small window of its own; false if it cannot.
bool ShowMessageBox(const std::string& text);

}  // namespace glomb
