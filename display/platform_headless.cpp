// SPDX-License-Identifier: GPL-3.0-or-later
// The test platform: injected input, a virtual clock, counted beeps.
#include "display/platform_headless.h"

#include <algorithm>
#include <cmath>

namespace glomb {

// Events come out in the order the test queued them.
bool HeadlessPlatform::PollEvent(InputEvent& e) {
  if (queue_.empty()) return false;
  e = queue_.front();
  queue_.pop_front();
  return true;
}

// Nothing arrives while the program waits, so waiting only moves the clock.
bool HeadlessPlatform::WaitEvent(InputEvent& e, double deadline) {
  // A queued event returns at once with the clock unchanged. Events that onWait queues are seen
  // only on the next call.
  if (PollEvent(e)) return true;
  if (onWait) onWait();
  // The clock never goes back, and an infinite deadline leaves it alone: at 2.0 a deadline of 1.5
  // keeps 2.0.
  if (std::isfinite(deadline)) clock_ = std::max(clock_, deadline);
  return false;
}


void HeadlessPlatform::ShowWindow(const char* t, int w, int h, Picture, Picture,
                                  const std::vector<std::uint8_t>&) {
  title = t;
  width = w;
  height = h;
  shown = true;
}

void HeadlessPlatform::Present(const Image& f, std::span<const Rect> changed) {
  // A size change starts the frame over as kNeverShown, so any part of the new size that no
  // rectangle covers shows it.
  if (frame.w != f.w || frame.h != f.h) frame = Image(f.w, f.h, kNeverShown);
  lastChanged.assign(changed.begin(), changed.end());
  for (const Rect& r : changed) CopyRect(frame, r.x, r.y, r.w, r.h, f, r.x, r.y);
  ++presents;
  if (onPresent) onPresent(frame);
}

Pixel* HeadlessPlatform::Canvas(int w, int h) {
  if (!lendCanvas) return nullptr;
  canvas.resize(static_cast<std::size_t>(w) * h);
  // Each index multiplied by a constant and cut to 24 bits: noise, so a test catches drawing that
  // assumes a lent surface starts black.
  for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] = static_cast<Pixel>(i * 2654435761u) & 0xFFFFFF;
  return canvas.data();
}

bool HeadlessPlatform::CanvasGone() {
  if (!takeCanvasBack) return false;
  // Reported once, and Canvas lends nothing after it.
  takeCanvasBack = false;
  lendCanvas = false;
  return true;
}

void HeadlessPlatform::End(int status) {
  if (onEnd) onEnd();
  ended = true;
  exitStatus = status;
  // Throwing returns control to the test instead of ending the process.
  throw ProgramEnded{};
}

void HeadlessPlatform::Move(int x, int y, std::int16_t buttonsHeld) {
  InputEvent e;
  e.kind = InputEvent::MouseMove;
  e.x = x;
  e.y = y;
  e.button = buttonsHeld;
  queue_.push_back(e);
}

void HeadlessPlatform::Click(int x, int y, std::int16_t button, std::int16_t shift) {
  // A press with no release after it.
  Move(x, y);
  Press(x, y, button, shift);
}

void HeadlessPlatform::Leave() {
  InputEvent e;
  e.kind = InputEvent::Leave;
  queue_.push_back(e);
}

void HeadlessPlatform::Quit() {
  InputEvent e;
  e.kind = InputEvent::Quit;
  queue_.push_back(e);
}

void HeadlessPlatform::Press(int x, int y, std::int16_t button, std::int16_t shift) {
  InputEvent e;
  e.kind = InputEvent::MouseDown;
  e.x = x;
  e.y = y;
  e.button = button;
  e.shift = shift;
  queue_.push_back(e);
}

void HeadlessPlatform::Key(std::int16_t keyCode, std::int16_t shift) {
  std::string text;
  // With Ctrl held a key types nothing; a letter is lowercase unless Shift is held ('A' + 32 is
  // 'a'), and a shifted digit gives the US symbol above it ('1' gives '!').
  if (shift & kCtrlMask)
    ;
  else if (keyCode >= 'A' && keyCode <= 'Z')
    text = static_cast<char>(shift & kShiftMask ? keyCode : keyCode + 32);
  else if (keyCode >= '0' && keyCode <= '9')
    text = shift & kShiftMask ? ")!@#$%^&*("[keyCode - '0'] : static_cast<char>(keyCode);
  else if (keyCode == kSpace)
    text = " ";
  KeyTyping(keyCode, text, shift);
}

void HeadlessPlatform::KeyTyping(std::int16_t keyCode, std::string_view utf8, std::int16_t shift) {
  // As a window system sends it: the key-down (code 0 for a key the game
  // has no code for), then its text.
  InputEvent e;
  e.kind = InputEvent::KeyDown;
  e.keyCode = keyCode;
  e.shift = shift;
  queue_.push_back(e);
  // The text carries the same key code and modifiers as its key-down.
  if (!utf8.empty()) Text(utf8, shift, keyCode);
}

void HeadlessPlatform::Text(std::string_view utf8, std::int16_t shift, std::int16_t keyCode) {
  InputEvent e;
  e.kind = InputEvent::Text;
  e.text = std::string(utf8);
  e.shift = shift;
  e.keyCode = keyCode;
  queue_.push_back(e);
}

}  // namespace glomb
