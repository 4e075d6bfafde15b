// SPDX-License-Identifier: GPL-3.0-or-later
// Display services: everything the game window needs of a window system,
// without naming one. The back image, text output, timers, hotspots,
// cursors, the beep and event processing live here; a Platform below
// supplies real input, time, output and sound (SDL) or simulated ones
// (tests). Drawing and text are the same code on both.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/image.h"

namespace glomb {

enum class CursorKind : int { Arrow, Blank };

// Mouse buttons and modifier bits as the handlers receive them.
constexpr std::int16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
constexpr std::int16_t kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;
// Pointer positions given to hotspots are in twips, 15 to the pixel.
constexpr float kTwipsPerPixel = 15.0f;

struct Hotspot {
  const char* name;
  int Left, Top, Width, Height;
  const char* ToolTipText;  // nullptr: no tooltip
  bool Visible;
  CursorKind cursor;        // Arrow: the window's own cursor
  bool Contains(int x, int y) const {
    return x >= Left && y >= Top && x < Left + Width && y < Top + Height;
  }
};

// Raw input from a platform, in window pixels.
struct InputEvent {
  // Leave: the pointer has left the window. Text: characters typed (by a
  // key, a dead key and the key after it, or an input method).
  enum Kind { MouseMove, MouseDown, KeyDown, Expose, Quit, Leave, Text } kind = Expose;
  int x = 0, y = 0;
  std::int16_t button = 0;   // MouseDown: the button; MouseMove: buttons held
  std::int16_t shift = 0;
  std::int16_t keyCode = 0;  // virtual-key code (8, 13, 27, 32, '0'..'9', 'A'..'Z', and the ones below)
  // Text: the characters in UTF-8; keyCode and shift are those of the key
  // that typed them (keyCode 0: a key without a code, or no key at all).
  std::string text;
};

// Virtual-key codes of the keys beyond letters and digits (which are their
// capital letters' and digits' own codes).
constexpr std::int16_t kBackspace = 8, kEnter = 13, kEscape = 27, kSpace = 32;
constexpr std::int16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr std::int16_t kKeyInsert = 45, kKeyDelete = 46, kKeyF1 = 112;

constexpr double kNever = std::numeric_limits<double>::infinity();

// What a window system must provide. Times are milliseconds on a steady clock.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual double Now() = 0;
  // Takes the next pending event without waiting.
  virtual bool PollEvent(InputEvent& e) = 0;
  // Waits until an event arrives (true) or the clock reaches deadline (false).
  virtual bool WaitEvent(InputEvent& e, double deadline) = 0;
  virtual void ShowWindow(const char* title, int width, int height, Picture icon, Picture arrow,
                          const std::vector<std::uint8_t>& arrowMask) = 0;
  // Puts the given rectangles of `frame` on screen; the rest of the screen
  // already shows what `frame` holds there.
  virtual void Present(const Image& frame, std::span<const Rect> changed) = 0;
  // Pixels of the window itself, w x h in rows without gaps, in which the
  // back image may live so that presenting copies nothing; nullptr where
  // the window has no such pixels (drawn larger, another pixel layout).
  virtual Pixel* Canvas(int /*w*/, int /*h*/) { return nullptr; }
  // The canvas is about to be taken back (the window was resized): the back
  // image must move out of it before the next present.
  virtual bool CanvasGone() { return false; }
  // Where a press on the window may drag it about, in game pixels; asked
  // before the window is shown. Without it nothing drags.
  virtual void SetDragHandles(std::function<bool(int x, int y)> /*isHandle*/) {}
  virtual void SetCursor(CursorKind c) = 0;
  virtual void Beep() = 0;
  // Every sound off (false) or on again. While it is off no sound is
  // played and the audio device is closed; it is not opened for a sound
  // asked for then.
  virtual void SetSoundOn(bool on) = 0;
  // A short low sound, apart from the beep: something asked for was refused.
  virtual void LowBeep() = 0;
  // Ends the process with `status`; in tests it unwinds to the dispatcher
  // instead.
  [[noreturn]] virtual void End(int status) = 0;
};

// Thrown by a platform's End when the process must not really exit (tests).
struct ProgramEnded {};

// The handlers of the game window. The dispatcher calls exactly these.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // The window is created (before it is shown) and first activated.
  virtual void Form_Load() = 0;
  virtual void Form_Activate() = 0;
  // The window system asks the program to close (a session ending, a signal).
  virtual void Form_Unload() = 0;
  // The first frame is on screen (called once, right after it).
  virtual void FirstFrameShown() = 0;
  // Text is drawn in another face from now on (the system's own face for
  // the game turned up after the first frame): what shows text is drawn
  // again.
  virtual void FontChanged() = 0;
  // Timers and hotspots by their place in the tables the game handed in.
  virtual void TimerTick(int t) = 0;
  virtual void HotspotMouseMove(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;
  virtual void HotspotMouseDown(int h, std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;
  virtual void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;
  // The pointer moved over the window surface itself (no hotspot under it).
  virtual void Form_MouseMove(std::int16_t /*Button*/, std::int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
  virtual void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) = 0;
  // Text was typed: `utf8` its characters, `Shift` the modifiers held with
  // the key that typed it and `KeyCode` that key's code, both 0 where no
  // key did (an input method's commit). A key with a code goes down as
  // Form_KeyDown first.
  virtual void Form_TextInput(std::string_view /*utf8*/, std::int16_t /*Shift*/, std::int16_t /*KeyCode*/) {}
  // The pointer moved to window pixel (x, y), over a hotspot or not (the
  // hotspot hears of it too).
  virtual void PointerMoved(int /*x*/, int /*y*/) {}
  // The pointer left the window: whatever lights up under it goes out.
  virtual void PointerLeft() {}
};

class Display;

// A timer ticks on the user-interface thread once per Interval while Enabled.
class Timer {
 public:
  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  void SetEnabled(bool on);
  // A new interval applies from now on: the next tick is one interval away.
  void SetInterval(int ms);
  double Deadline() const { return enabled_ ? deadline_ : kNever; }

 private:
  friend class Display;
  Display* owner_ = nullptr;
  bool enabled_ = false;
  bool running_ = false;  // its handler is on the stack; it does not tick nested in itself
  int interval_ = 0;
  double deadline_ = 0;
};

class TextRenderer;

class Display {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr double kTooltipDelayMs = 500;
  // Delay(Count) lasts Count times this long, so that a walking ball's
  // step takes the same time on any machine.
  static constexpr double kPassMs = 0.1;

  // The face the game's text asks for.
  static constexpr const char* kFontFamily = "PetersburgCTT";

  explicit Display(Platform& platform);
  // With its text renderer made earlier, so that finding the font can start
  // before the window system is reached.
  Display(Platform& platform, std::unique_ptr<TextRenderer> text);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The persistent back image of the client area (the window's hDC). Whoever
  // takes it to draw says where, and only that rectangle goes to the screen
  // with the next present; without a rectangle the whole image does.
  Image& hDC(const Rect& area) {
    MarkChanged(area);
    return back_;
  }
  Image& hDC() { return hDC(Rect{0, 0, back_.w, back_.h}); }
  const Image& BackImage() const { return back_; }

  // Opaque copy from a picture into the back image.
  void PaintPicture(Picture pic, int x, int y, int w, int h, int sx, int sy);
  void PaintPicture(Picture pic, int x, int y) { PaintPicture(pic, x, y, pic.w, pic.h, 0, 0); }

  // Text output. Size, weight and colour stay set until changed.
  int CurrentX = 0;
  int CurrentY = 0;
  double FontSize = 9.75;         // points at 96 dpi
  bool FontBold = true;
  std::uint32_t ForeColor = 0;    // 0x00BBGGRR
  // Keeps the text settings above (size, weight, colour and place) and puts
  // them back when it goes out of scope: text drawn onto a picture of one's
  // own leaves the window's settings as it found them.
  class TextSettingsKept {
   public:
    explicit TextSettingsKept(Display& d)
        : d_(d), size_(d.FontSize), bold_(d.FontBold), color_(d.ForeColor), x_(d.CurrentX), y_(d.CurrentY) {}
    ~TextSettingsKept() {
      d_.FontSize = size_;
      d_.FontBold = bold_;
      d_.ForeColor = color_;
      d_.CurrentX = x_;
      d_.CurrentY = y_;
    }
    TextSettingsKept(const TextSettingsKept&) = delete;
    TextSettingsKept& operator=(const TextSettingsKept&) = delete;

   private:
    Display& d_;
    double size_;
    bool bold_;
    std::uint32_t color_;
    int x_, y_;
  };
  // Prints text at (CurrentX, CurrentY); then CurrentX = 0 and CurrentY moves
  // down by one line, as a print statement does. Returns the rectangle the
  // glyphs may have touched, so a caller can wipe all of it later.
  Rect Print(std::string_view text);
  // The same, printed into a picture of one's own instead of the window.
  Rect Print(Image& picture, std::string_view text);
  // Height of one printed line at the current size and weight.
  int LineHeight() const;
  // How far below CurrentY the baseline of printed text lies.
  int Ascent() const;
  // Width in pixels of `text` at the current size and weight.
  int TextWidth(std::string_view text) const;
  // Where the glyphs of `text` at the current size and weight may touch,
  // from the point it is printed at: a glyph's ink may stand out past the
  // width it advances by.
  Rect TextExtent(std::string_view text) const;
  // Name of the face that text is drawn in (the requested one or its stand-in).
  std::string FontFamily() const;

  // The game's controls, which the display services know only by number:
  // its hotspots front to back, its timers' intervals, and how many
  // overlays it may lay over the window (the lower number underneath). A
  // game names them with an enumeration of its own, which the accessors
  // below take as it is.
  void SetControls(std::span<const Hotspot> hotspots, std::span<const int> intervals, int overlays);
  template <class Id>
  Timer& timer(Id t) {
    return timers_.at(static_cast<std::size_t>(t));
  }
  template <class Id>
  Hotspot& hotspot(Id h) {
    return hotspots_.at(static_cast<std::size_t>(h));
  }
  template <class Id>
  const Hotspot& hotspot(Id h) const {
    return hotspots_.at(static_cast<std::size_t>(h));
  }

  // Puts the back image on screen now. Drawing also reaches the screen by
  // itself: when the handler that drew returns, and at every DoEvents pass.
  void Refresh();
  // Sounds play only while the sound is on: every sound the game makes
  // comes through here and asks SoundOn() first.
  void Beep() {
    if (soundOn_) platform_.Beep();
  }
  // The player's sound switch; the platform closes its audio device while
  // it is off.
  void SetSoundOn(bool on) {
    soundOn_ = on;
    platform_.SetSoundOn(on);
  }
  bool SoundOn() const { return soundOn_; }
  void LowBeep() {
    if (soundOn_) platform_.LowBeep();
  }
  // Handles every pending event and due timer, then returns.
  void DoEvents();
  // Waits Count x kPassMs, handling every event and due timer as it comes
  // and keeping the screen up to date; Delay(0) handles nothing.
  void Delay(int Count);
  // Ends the program: status 0, or 1 when something could not be saved.
  [[noreturn]] void End(int status = 0);

  // Window size in pixels; the load handler sets the height.
  int Width = kWidth;
  int Height = 0;

  // Runs the load handler, opens the window, runs the activation handler,
  // then handles events until End.
  void Run(EventSink& form);
  // For tests: attaches the handlers without opening anything.
  void Attach(EventSink& form) { sink_ = &form; }
  // Opens the window, between the load and the activation handlers; the
  // back image moves into the window's pixels where it lends them.
  void ShowWindow();
  // Asks the system whether it has the game's own face (once; a kept answer
  // makes it free) and, where that changes the face, has the window draw
  // its text again. Run does it right after the first frame.
  void TakeSystemFont();
  // Handles events and timers until the clock reaches `until` (or End).
  void RunUntil(double until);
  bool Ended() const { return ended_; }
  double Now() { return platform_.Now(); }

  // The points of the window a press may drag it by (the game's to say).
  std::function<bool(int x, int y)> DragHandles;

  // The window's icon, cursor picture (MouseIcon) and the cursor's mask.
  Picture Icon;
  Picture MouseIcon;
  std::vector<std::uint8_t> MouseIconMask;

  bool TooltipShown() const { return tooltipShown_; }

  // Overlays: pictures laid over the window for the player's eyes only. The
  // back image under one stays the handlers' own: each present lays the
  // overlay over the rectangles it sends and puts the pixels under it back
  // at once, so drawing under an overlay carries on unseen and shows when
  // it goes, and nothing of it is left behind. Showing one again replaces
  // its picture (and place). One that closes on the next press goes with
  // the next mouse button or key going down, and that press reaches no
  // handler. Higher numbers lie on top; the tooltip above them all. A
  // see-through overlay leaves the back image showing wherever its picture
  // holds the key colour, as a keyed sprite does.
  enum class Closes { WhenHidden, OnNextPress };
  enum class Look { Opaque, SeeThrough };
  template <class Id>
  void ShowOverlay(Id id, int x, int y, Image picture, Closes closes = Closes::WhenHidden,
                   Look look = Look::Opaque) {
    ShowOverlayAt(static_cast<std::size_t>(id), x, y, std::move(picture), closes, look);
  }
  template <class Id>
  void HideOverlay(Id id) {
    HideOverlayAt(static_cast<std::size_t>(id));
  }
  template <class Id>
  bool OverlayShown(Id id) const {
    return overlays_.at(static_cast<std::size_t>(id)).shown;
  }
  // Where the screen shows something other than the back image: every shown
  // overlay and the tooltip.
  std::vector<Rect> OverlayAreas() const;
  // The back image is drawn straight into the window's pixels.
  bool OnCanvas() const { return onCanvas_; }
  CursorKind CurrentCursor() const { return cursor_; }


 private:
  friend class Timer;
  void ShowOverlayAt(std::size_t id, int x, int y, Image picture, Closes closes, Look look);
  void HideOverlayAt(std::size_t id);
  void Dispatch(const InputEvent& e);
  void RouteMouse(const InputEvent& e);
  void FireDueTimers();
  double NextDeadline() const;
  int HotspotAt(int x, int y) const;
  void UpdateCursor();
  void Present();
  std::string TooltipText() const;
  Rect TooltipBox(std::string_view text) const;
  Rect TooltipArea(const Rect& box, std::string_view text) const;
  void DrawTooltip(const Rect& box, std::string_view text);
  void AdoptCanvas();
  double TooltipDeadline() const;
  void HideTooltip();
  // Hides every overlay that closes on the next press; true if there was one.
  bool ClosePressOverlays();
  bool PressOverlayShown() const;
  void PointerAt(int x, int y);

  Platform& platform_;
  EventSink* sink_ = nullptr;
  Image back_;
  bool onCanvas_ = false;  // the back image lives in the window's own pixels
  bool drawnOn_ = false;   // something has been drawn into the back image
  Rect tooltipRect_;  // where the tooltip on screen is
  std::vector<Timer> timers_;      // made once, by SetControls: timers point back at us
  std::vector<Hotspot> hotspots_;
  std::vector<int> dueTimers_;     // the timers one pass fires, kept to spare an allocation
  std::unique_ptr<TextRenderer> text_;
  bool ended_ = false;
  bool keyClosedOverlay_ = false;  // the event just dispatched was a key down that did only that
  bool soundOn_ = true;
  // Where the frame on screen is out of date: what was drawn into the back
  // image, and where the tooltip came or went, since the last present.
  // A few rectangles are kept apart (a ball's old and new cell); more than
  // that are merged into one around them all.
  static constexpr std::size_t kMaxChanged = 8;
  std::vector<Rect> changed_;
  bool tooltipAppeared_ = false;

  struct Overlay {
    bool shown = false;
    Closes closes = Closes::WhenHidden;
    Look look = Look::Opaque;
    Rect area;  // on the window
    Image picture;
  };
  std::vector<Overlay> overlays_;
  int overlaysShown_ = 0;  // presents skip all overlay work while this is 0
  void MarkChanged(const Rect& area);
  void PresentIfChanged() {
    if (!changed_.empty() || tooltipAppeared_) Present();
  }

  // Pointer and tooltip.
  int pointerX_ = -1, pointerY_ = -1;
  double lastMotion_ = 0;
  bool tooltipShown_ = false;
  int tooltipHotspot_ = -1;
  CursorKind cursor_ = CursorKind::Arrow;
};

}  // namespace glomb
