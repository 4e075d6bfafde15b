// SPDX-License-Identifier: GPL-3.0-or-later
// A platform with no window, for tests: events are injected, the clock is
// virtual and only moves when the program waits or a test advances it,
// beeps are counted and the presented frame can be read back.
#pragma once

#include <deque>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "display/display.h"

namespace glomb {

class HeadlessPlatform : public Platform {
 public:
  double Now() override { return clock_; }
  bool PollEvent(InputEvent& e) override;
  bool WaitEvent(InputEvent& e, double deadline) override;
  void ShowWindow(const char* title, int width, int height, Picture icon, Picture arrow,
                  const std::vector<std::uint8_t>& arrowMask) override;
  void Present(const Image& frame, std::span<const Rect> changed) override;
  void SetCursor(CursorKind c) override { cursor = c; }
  Pixel* Canvas(int w, int h) override;
  bool CanvasGone() override;
  void Beep() override { ++beeps; }
  void SetSoundOn(bool on) override { soundOn = on; }
  void LowBeep() override { ++lowBeeps; }
  [[noreturn]] void End(int status) override;

  // Queues input as a person would give it, in window pixels.
  void Move(int x, int y, std::int16_t buttonsHeld = 0);
  void Click(int x, int y, std::int16_t button = kLeftButton, std::int16_t shift = 0);
  // A button going down with no movement before it.
  void Press(int x, int y, std::int16_t button = kLeftButton, std::int16_t shift = 0);
  // The window manager's close, or a signal that SDL turns into a quit.
  void Quit();
  // A key of a US keyboard goes down: its key-down, then, as SDL sends
  // them, the text it types (none with Ctrl held, Caps Lock off).
  void Key(std::int16_t keyCode, std::int16_t shift = 0);
  // A key goes down and types `utf8` (nothing: no text), as a key of any
  // keyboard; keyCode 0 for a key the game has no code for (its key-down
  // only closes what a press closes; no handler of the game sees it).
  void KeyTyping(std::int16_t keyCode, std::string_view utf8, std::int16_t shift = 0);
  // Text on its own: as an input method commits it (no key, no modifier),
  // or typed by a key the game has no code for, with its modifiers.
  void Text(std::string_view utf8, std::int16_t shift = 0, std::int16_t keyCode = 0);
  // The pointer leaves the window.
  void Leave();
  bool HasPendingInput() const { return !queue_.empty(); }

  int beeps = 0;
  bool soundOn = true;  // what the display last told of the sound switch
  int lowBeeps = 0;
  // What the screen shows, tooltip included: only the rectangles each
  // present names are copied in, so drawing that forgot to say where it
  // drew never arrives. Before the first present it is all kNeverShown.
  Image frame;
  static constexpr Pixel kNeverShown = 0xFF00FF;
  std::vector<Rect> lastChanged;  // the rectangles of the last present
  // A window whose own pixels the back image may live in: lendCanvas makes
  // Canvas lend `canvas` (filled with noise, as a new surface may be), and
  // takeCanvasBack has CanvasGone say it goes.
  bool lendCanvas = false;
  bool takeCanvasBack = false;
  std::vector<Pixel> canvas;
  std::function<void(const Image&)> onPresent;  // sees every frame (tests)
  std::function<void()> onWait;                 // runs each time the program waits (tests)
  std::function<void()> onEnd;                  // runs as the program ends (tests)
  int presents = 0;
  bool ended = false;
  int exitStatus = -1;  // the status End was given
  bool shown = false;
  int width = 0, height = 0;
  std::string title;
  CursorKind cursor = CursorKind::Arrow;

 private:
  std::deque<InputEvent> queue_;
  double clock_ = 0;
};

}  // namespace glomb
