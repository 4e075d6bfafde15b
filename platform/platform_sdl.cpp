// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on SDL2: a borderless window whose surface receives our
// back image (k times larger on a high-density desktop), input translated
// into the display services' events in game pixels, a marble surround that
// drags the window, a steady clock, blocking waits, the two cursors and a
// short beep.
#include "platform/platform_sdl.h"
#include "core/language.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "display/beep_tone.h"
#include "display/key_text.h"
#include "display/window_scale.h"
#include "platform/x11_desktop.h"

namespace glomb {


namespace {

// The window's pixels are new memory the whole first frame is drawn into:
// one call maps all of their pages, where drawing would stop at each page
// to fault it in (half of the time the first frame's drawing takes here).
// A kernel without the call leaves the pages to be faulted in as before.
void PrefaultForWriting(void* start, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto from = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(start) + bytes;
  madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

// The beep: a short soft tone. Its highest partial is 1760 Hz, far below
// what 32 kHz carries, and the lower rate makes each buffer below last
// longer for the same number of samples.
constexpr int kBeepRate = 32000;
constexpr double kBeepMs = 70;
constexpr double kBeepFadeMs = 5;
constexpr double kBeepHz = 880;
// The refusal: the same kind of tone two octaves down, a little longer, so
// it reads as a "no" beside the selection's tick.
constexpr double kLowBeepMs = 120;
constexpr double kLowBeepFadeMs = 10;
constexpr double kLowBeepHz = 220;
// An open audio device keeps a thread waking every buffer, so it is opened
// at a beep and closed this long after the last beep has played: a selected
// ball beeps every 300 ms, and reopening for each beep costs more than
// keeping the device through the selection.
constexpr double kAudioIdleMs = 1000;
// Samples per buffer: 64 ms, about 16 wake-ups a second while open (the
// device's thread is most of what a pulsing ball costs), and no more than
// that before a beep is heard: a sound is not heard as late against its
// picture below about a tenth of a second. Some drivers round a buffer up
// to a power of two, so the length is set by the rate, not by the count.
constexpr int kAudioBufferSamples = 2048;

// ALSA reports a missing sound card on stderr; without one the beep is
// simply silent, so those reports are dropped.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

std::int16_t Buttons(Uint32 state) {
  std::int16_t b = 0;
  if (state & SDL_BUTTON_LMASK) b |= kLeftButton;
  if (state & SDL_BUTTON_RMASK) b |= kRightButton;
  if (state & SDL_BUTTON_MMASK) b |= kMiddleButton;
  return b;
}

// Modifier bits of the game's events from SDL's modifier state.
std::int16_t ShiftBits(Uint16 mod) {
  std::int16_t s = 0;
  if (mod & KMOD_SHIFT) s |= kShiftMask;
  if (mod & KMOD_CTRL) s |= kCtrlMask;
  if (mod & KMOD_ALT) s |= kAltMask;
  return s;
}

std::int16_t ShiftState() { return ShiftBits(static_cast<Uint16>(SDL_GetModState())); }

// A hang-up (the terminal closed, the session ended) ends the game as
// SIGTERM does. SDL's own handler only turns SIGINT and SIGTERM into a
// quit event, so the hang-up is passed on as a SIGTERM to this thread,
// which runs SDL's handler before raise() returns.
void RaiseTerminate(int) { raise(SIGTERM); }

// Only where SDL caught SIGTERM, and only for a hang-up nobody has chosen to
// ignore or catch (nohup).
void HangUpLikeTerminate() {
  struct sigaction hup {};
  if (sigaction(SIGHUP, nullptr, &hup) != 0 || hup.sa_handler != SIG_DFL) return;
  struct sigaction term {};
  if (sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN) return;
  struct sigaction pass = term;
  pass.sa_flags &= ~SA_SIGINFO;
  pass.sa_handler = RaiseTerminate;
  sigaction(SIGHUP, &pass, nullptr);
}

// Virtual-key code of the keys the game listens to; 0 for the rest.
std::int16_t KeyCode(SDL_Keycode k) {
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<std::int16_t>('0' + (k - SDLK_0));
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<std::int16_t>('A' + (k - SDLK_a));
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_UP: return kKeyUp;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_INSERT: return kKeyInsert;
    case SDLK_DELETE: return kKeyDelete;
    case SDLK_F1: return kKeyF1;
    default: return 0;
  }
}

// The code of a key as the game knows it. On a keyboard of another alphabet
// (Cyrillic, Greek) the letter keys carry that alphabet's letters, and the
// shortcuts (Ctrl+Z, Ctrl+Q, M) go by where the key is: the Latin letter
// it has on a US keyboard, as Windows' virtual-key codes have it.
std::int16_t KeyCode(const SDL_Keysym& key) {
  const std::int16_t code = KeyCode(key.sym);
  if (code == 0 && key.sym >= 0x80 && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
    return static_cast<std::int16_t>('A' + (key.scancode - SDL_SCANCODE_A));
  return code;
}

// Builds a two-colour cursor from a picture of black and white pixels and
// a mask of drawn pixels, each pixel a k x k block so that the cursor keeps
// its size beside the window's. SDL wants rows of whole bytes, so the width
// is padded to a multiple of 8 with transparent pixels.
SDL_Cursor* MakeCursor(Picture pic, const std::vector<std::uint8_t>& mask, int k) {
  if (pic.Empty() || mask.size() < pic.Pixels().size()) return nullptr;
  const int w = pic.w * k, h = pic.h * k;
  const int stride = (w + 7) / 8;
  std::vector<Uint8> data(static_cast<std::size_t>(stride) * h), bits(data.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = x / k, sy = y / k;
      if (!mask[static_cast<std::size_t>(sy) * pic.w + sx]) continue;
      const Pixel p = pic.At(sx, sy);
      const int luma = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      const std::size_t at = static_cast<std::size_t>(y) * stride + x / 8;
      const Uint8 bit = static_cast<Uint8>(0x80 >> (x % 8));
      bits[at] |= bit;
      if (luma < 3 * 128) data[at] |= bit;  // black; white leaves data 0
    }
  return SDL_CreateCursor(data.data(), bits.data(), stride * 8, h, 0, 0);
}

SDL_Cursor* MakeBlankCursor() {
  std::vector<Uint8> zeros(2 * 16, 0);
  return SDL_CreateCursor(zeros.data(), zeros.data(), 16, 16, 0, 0);
}

// On X the game sleeps in poll() on its connection (SleepOnConnection). A
// signal that comes between its last look at SDL's queue and that sleep
// would wake nothing: SDL's handler only notes the quit for its next look,
// and the signal may as well have been taken by another thread. So each
// request that comes by a signal (SIGTERM, SIGINT and a hang-up through
// SDL's handler, SIGURG through the come-forward listener) also leaves a
// byte in this pipe, which the sleep watches beside the connection.
int wakePipe[2] = {-1, -1};

void WakeTheGame() {
  if (wakePipe[1] < 0) return;
  const int saved = errno;
  const char byte = 1;
  if (::write(wakePipe[1], &byte, 1) < 0) {
    // A full pipe has a wake-up waiting already.
  }
  errno = saved;
}

// SDL's handlers for SIGTERM and SIGINT, which this one runs first.
struct sigaction sdlTerminate {}, sdlInterrupt {};

void TerminateAndWake(int sig) {
  struct sigaction& sdl = sig == SIGINT ? sdlInterrupt : sdlTerminate;
  struct sigaction self {};
  sigaction(sig, nullptr, &self);
  sdl.sa_handler(sig);
  // SDL's handler sets itself again with signal(): this one takes its place.
  sigaction(sig, &self, nullptr);
  WakeTheGame();
}

void WakeOnTerminate() {
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (const int sig : {SIGTERM, SIGINT}) {
    struct sigaction& sdl = sig == SIGINT ? sdlInterrupt : sdlTerminate;
    // Only where SDL caught it: a signal the player ignores stays ignored.
    if (sigaction(sig, nullptr, &sdl) != 0 || (sdl.sa_flags & SA_SIGINFO) || sdl.sa_handler == SIG_DFL ||
        sdl.sa_handler == SIG_IGN)
      continue;
    struct sigaction wake = sdl;
    wake.sa_handler = TerminateAndWake;
    sigaction(sig, &wake, nullptr);
  }
}

// A second start of the game asks this one to come forward with SIGURG:
// ignored by default, so a game that does not listen (an older one) comes
// to no harm. The handler may only write to a pipe; a thread that waits on
// the pipe puts an event into SDL's queue, which wakes the game's wait
// whichever window system it sleeps on.
int comeForwardPipe[2] = {-1, -1};
Uint32 comeForwardEvent = 0;

void ComeForwardSignal(int) {
  const int saved = errno;
  const char byte = 1;
  if (::write(comeForwardPipe[1], &byte, 1) < 0) {
    // A full pipe has a wake-up waiting already.
  }
  errno = saved;
}

// The pipe and the handler, as soon as this copy knows it is the one that
// plays: a request that comes before the listener waits in the pipe. The
// write end never blocks, so the handler cannot hang the game on a full pipe.
void SetUpComeForward() {
  comeForwardEvent = SDL_RegisterEvents(1);
  if (comeForwardEvent == static_cast<Uint32>(-1) || ::pipe2(comeForwardPipe, O_CLOEXEC) != 0) return;
  ::fcntl(comeForwardPipe[1], F_SETFL, O_NONBLOCK);
  struct sigaction urgent {};
  urgent.sa_handler = ComeForwardSignal;
  sigemptyset(&urgent.sa_mask);
  urgent.sa_flags = SA_RESTART;
  sigaction(SIGURG, &urgent, nullptr);
}

// The thread that turns the pipe's bytes into events, started after the
// first frame: a new thread is work the first frame need not wait for.
void StartComeForwardListener() {
  if (comeForwardPipe[0] < 0) return;
  std::thread([] {
    // Signals are the main thread's to take: one taken here would not
    // interrupt the main thread's sleep.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    char bytes[16];
    for (;;) {
      const ssize_t n = ::read(comeForwardPipe[0], bytes, sizeof bytes);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      SDL_Event ev{};
      ev.type = comeForwardEvent;
      SDL_PushEvent(&ev);
      WakeTheGame();
    }
  }).detach();
}

class SdlPlatform final : public Platform {
 public:
  explicit SdlPlatform(int askedScale) : askedScale_(askedScale) {
    StartVideo();
    // On X a window surface of X's own (shared memory) presents several
    // times faster than SDL's texture behind it. Wayland has no surface of
    // its own in SDL: there the texture is the only way to a surface, so
    // it is left to SDL.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    HangUpLikeTerminate();
    WakeOnTerminate();
    // A press that moves the window is SDL's alone, and so is its release:
    // only the window system's own events tell when the move is over.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // Sound starts with the first beep: finding the sound system takes
    // time that the first frame should not wait for.
  }

  // Only video (sound comes at the first beep): joystick support would turn
  // waiting into polling. Left to itself, SDL would fall back to drawing
  // off screen when the display named is not there, and the game would run
  // unseen for ever; so it is given the window systems named by the
  // environment and nothing else, unless SDL_VIDEODRIVER chooses.
  static void StartVideo() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && chosen[0]) {
      if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(Fill(Tr("cannot open the display with SDL_VIDEODRIVER=%s: %s"), {chosen, SDL_GetError()}));
      return;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string tried;
    for (const auto& [driver, name] : {std::pair{"x11", x11}, std::pair{"wayland", wayland}}) {
      if (!name || !name[0]) continue;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
      tried += std::string(tried.empty() ? "" : "; ") + Fill(Tr("cannot open the display %s (%s)"), {name, SDL_GetError()});
    }
    if (tried.empty()) throw NoDisplay(Tr("no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"));
    throw NoDisplay(tried);
  }

  ~SdlPlatform() override {
    CloseAudio();
    FinishClosingAudio();
    if (arrow_) SDL_FreeCursor(arrow_);
    if (blank_) SDL_FreeCursor(blank_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  double Now() override {
    using Ms = std::chrono::duration<double, std::milli>;
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

  bool PollEvent(InputEvent& e) override {
    CloseAudioIfIdle();
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (Translate(ev, e)) return true;
    return false;
  }

  // On X the game sleeps on the connection itself. SDL's own wait passes
  // over the connection three or four times before it sleeps, each pass a
  // handful of system calls, and a pulsing or walking ball wakes the game
  // several times a second; here SDL looks once after each wake that may
  // have brought something, and a wake at the deadline brings nothing.
  bool WaitEvent(InputEvent& e, double deadline) override {
    bool look = true;
    for (;;) {
      if (look && PollEvent(e)) return true;
      CloseAudioIfIdle();
      const double now = Now();
      if (now >= deadline) return false;
      // Wake for the audio device's closing time as well.
      const double until = std::min(deadline, audioCloseAt_);
      if (xConnection_ >= 0) {
        look = SleepOnConnection(until - now);
        continue;
      }
      SDL_Event ev;
      int got;
      if (std::isinf(until)) {
        got = SDL_WaitEvent(&ev);
      } else {
        const double ms = std::ceil(until - now);
        got = SDL_WaitEventTimeout(&ev, static_cast<int>(std::clamp(ms, 1.0, double(INT_MAX))));
      }
      if (got && Translate(ev, e)) return true;
    }
  }

  // Sleeps until the X server sends something, a signal asks for
  // something (WakeTheGame) or `ms` have passed, with Xlib's pending
  // requests sent first; true when there may be something to look at:
  // data, events Xlib read already, or a signal's request (a close request
  // reaches SDL's queue at its next look).
  bool SleepOnConnection(double ms) {
    if (XFlushAndQueued(xDisplay_)) return true;
    pollfd watched[2] = {{xConnection_, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    const int timeout = std::isinf(ms) ? -1 : static_cast<int>(std::clamp(std::ceil(ms), 1.0, double(INT_MAX)));
    const int n = poll(watched, wakePipe[0] >= 0 ? 2 : 1, timeout);
    if (n > 0 && (watched[1].revents & POLLIN)) {
      // Emptied before the look, so that a request after it wakes the next sleep.
      char bytes[64];
      while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
      }
    }
    return n != 0;
  }

  void ShowWindow(const char* title, int width, int height, Picture icon, Picture arrow,
                  const std::vector<std::uint8_t>& arrowMask) override {
    if (window_) return;
    // The window is made hidden, so that the desktop's scale can be read
    // through SDL's own connection, then sized, centred on the first display
    // (where it must fit) and shown.
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(Fill(Tr("cannot open the window: %s"), {SDL_GetError()}));
    xConnection_ = XConnection(window_, &xDisplay_);
    PlainWindowName(window_, title);
    const int dpi = askedScale_ > 0 ? 0 : DesktopXftDpi(window_);
    scale_ = ChooseScale(askedScale_, std::getenv("GDK_SCALE"), dpi, 0, 0);
    // Only a larger window needs fitting to the usable area (asking the
    // window system for it is a round trip).
    SDL_Rect usable{};
    if (scale_ > 1 && SDL_GetDisplayUsableBounds(0, &usable) == 0)
      scale_ = ChooseScale(askedScale_, std::getenv("GDK_SCALE"), dpi, usable.w, usable.h);
    if (scale_ != 1) {
      SDL_SetWindowSize(window_, width * scale_, height * scale_);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // A window without a surface would stay blank for ever: that is an
    // error, said once, not a game nobody can see.
    if (!SDL_GetWindowSurface(window_))
      throw std::runtime_error(Fill(Tr("the window has no surface to draw on: %s"), {SDL_GetError()}));
    SDL_ShowWindow(window_);
    TakeFocus();
    // Without a frame the marble is the handle: the window manager moves the
    // window when it honours this, and FollowPointer does when it does not.
    SDL_SetWindowHitTest(window_, HitTest, this);
    // Nobody sees the icon or the cursors before the first frame: they are
    // made once it is on screen.
    icon_ = icon;
    arrowPicture_ = arrow;
    arrowMask_ = &arrowMask;
  }

  // Only the changed rectangles are copied and sent to the window system:
  // a pulsing ball costs a 36 x 36 copy, not the whole window.
  void Present(const Image& frame, std::span<const Rect> changed) override {
    if (!window_ || changed.empty()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const int k = scale_;
    const Rect shown{0, 0, std::min(frame.w, surface->w / k), std::min(frame.h, surface->h / k)};
    // The changed rectangles inside the window, in game pixels.
    visible_.clear();
    for (const Rect& c : changed)
      if (const Rect r = Intersection(c, shown); !r.Empty()) visible_.push_back(r);
    if (canvas_ && frame.px.data() == canvas_) {
      // Drawn where the window system reads: nothing to copy.
    } else if (surface->format->format == SDL_PIXELFORMAT_XRGB8888) {
      if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
      for (const Rect& r : visible_) CopyScaled(frame, surface, r);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
      // Any other surface: SDL converts and stretches, nearest pixel.
      SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(frame.px.data()), frame.w,
                                                             frame.h, 32, frame.w * 4, SDL_PIXELFORMAT_XRGB8888);
      if (!view) return;
      SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
      for (const Rect& r : visible_) {
        SDL_Rect from{r.x, r.y, r.w, r.h}, to{r.x * k, r.y * k, r.w * k, r.h * k};
        SDL_BlitScaled(view, &from, surface, &to);
      }
      SDL_FreeSurface(view);
    }
    sent_.clear();
    for (const Rect& r : visible_) sent_.push_back(SDL_Rect{r.x * k, r.y * k, r.w * k, r.h * k});
    if (!sent_.empty()) SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
    if (!decorated_) Decorate();
  }

  // The window's icon, the two cursors and the listener for a second
  // start, after the first frame.
  void Decorate() {
    decorated_ = true;
    StartComeForwardListener();
    if (!icon_.Empty()) {
      // SDL only reads the pixels it is lent here.
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(icon_.px), icon_.w, icon_.h, 32,
                                                          icon_.w * 4, SDL_PIXELFORMAT_XRGB8888);
      if (s) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
      }
    }
    if (arrowMask_) arrow_ = MakeCursor(arrowPicture_, *arrowMask_, scale_);
    blank_ = MakeBlankCursor();
    ApplyCursor();
  }

  // The window's surface, when it is the game's size in the game's pixel
  // layout: the back image can live there and presenting copies nothing.
  Pixel* Canvas(int w, int h) override {
    if (!window_ || scale_ != 1) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || s->w != w || s->h != h || s->pitch != w * static_cast<int>(sizeof(Pixel)) ||
        s->format->format != SDL_PIXELFORMAT_XRGB8888 || SDL_MUSTLOCK(s))
      return nullptr;
    canvas_ = static_cast<Pixel*>(s->pixels);
    canvasW_ = w;
    canvasH_ = h;
    PrefaultForWriting(canvas_, static_cast<std::size_t>(w) * h * sizeof(Pixel));
    return canvas_;
  }

  // SDL makes a new surface after a resize, freeing the old one the next
  // time the surface is asked for; the window's size changes as the old
  // one becomes invalid, so a changed size is the sign.
  bool CanvasGone() override {
    if (!canvas_) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w == canvasW_ && h == canvasH_) return false;
    canvas_ = nullptr;
    return true;
  }

  void SetDragHandles(std::function<bool(int x, int y)> isHandle) override { isHandle_ = std::move(isHandle); }

  void SetCursor(CursorKind c) override {
    if (c == cursor_ && applied_) return;
    cursor_ = c;
    ApplyCursor();
  }

  void Beep() override {
    if (!OpenAudio()) return;
    // A sine with a little of its octave, softer than a pure tone.
    if (tone_.empty()) tone_ = BeepTone(kBeepRate, kBeepMs, kBeepFadeMs, kBeepHz);
    Play(tone_);
  }

  void LowBeep() override {
    if (!OpenAudio()) return;
    if (lowTone_.empty()) lowTone_ = BeepTone(kBeepRate, kLowBeepMs, kLowBeepFadeMs, kLowBeepHz);
    Play(lowTone_);
  }

  // Queues a tone on the open device.
  void Play(const std::vector<float>& tone) {
    SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(float)));
    SDL_PauseAudioDevice(audio_, 0);
    // A beep during a beep plays after it; silence starts when the queue runs out.
    const double queuedMs = SDL_GetQueuedAudioSize(audio_) / sizeof(float) * 1000.0 / kBeepRate;
    audioCloseAt_ = Now() + queuedMs + kAudioIdleMs;
  }

  // Off closes the device at once (a beep still queued is cut short), and
  // no sound opens it again until the sound is back on.
  void SetSoundOn(bool on) override {
    soundOn_ = on;
    if (!on) {
      CloseAudio();
      FinishClosingAudio();
    }
  }

  [[noreturn]] void End(int status) override {
    CloseAudio();
    FinishClosingAudio();
    SDL_Quit();
    std::exit(status);
  }

  int Scale() const { return window_ ? scale_ : 0; }

 private:
  // Rectangle r of the frame into the window's surface, each pixel a k x k
  // block: each row widened once, then copied k - 1 times. At k = 2 this
  // takes two thirds of the time SDL_BlitScaled does.
  void CopyScaled(const Image& frame, SDL_Surface* surface, const Rect& r) {
    const int k = scale_;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(r.w) * k * sizeof(Uint32);
    for (int y = r.y; y < r.y + r.h; ++y) {
      Uint8* first = pixels + static_cast<std::ptrdiff_t>(y) * k * surface->pitch + static_cast<std::ptrdiff_t>(r.x) * k * 4;
      auto* out = reinterpret_cast<Uint32*>(first);
      const Pixel* in = &frame.px[static_cast<std::size_t>(y) * frame.w + r.x];
      if (k == 1) {
        std::memcpy(out, in, rowBytes);
        continue;
      }
      if (k == 2) {
        for (int x = 0; x < r.w; ++x) out[2 * x] = out[2 * x + 1] = in[x];
      } else {
        for (int x = 0; x < r.w; ++x)
          for (int i = 0; i < k; ++i) out[x * k + i] = in[x];
      }
      for (int i = 1; i < k; ++i)
        std::memcpy(first + static_cast<std::ptrdiff_t>(i) * surface->pitch, first, rowBytes);
    }
  }

  // Where a press may move the window; SDL asks in window pixels.
  static SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* at, void* data) {
    auto* self = static_cast<SdlPlatform*>(data);
    const int x = ToGamePixel(at->x, self->scale_), y = ToGamePixel(at->y, self->scale_);
    if (!self->isHandle_ || !self->isHandle_(x, y)) return SDL_HITTEST_NORMAL;
    self->hitX_ = x;
    self->hitY_ = y;
    return SDL_HITTEST_DRAGGABLE;
  }

  // A press on the marble moves the window, and exactly one of two ways
  // owns each such drag. Where a window manager takes the hit test's move
  // request, it holds the pointer and keeps the release: the drag is all
  // its own and leaves nothing here to end. Where none does (a bare X
  // server), the window follows the pointer from here, with the pointer
  // grabbed so that the release comes back to us wherever it happens; it
  // ends on that release, on a motion with the button already up, on any
  // press, and when the window loses the focus (not when it loses the
  // pointer: a window a little behind its pointer loses it all the time).
  // The window follows what each X event says of the pointer when it
  // happened, not where the pointer is by the time the event is read: a
  // busy game would otherwise drop the last steps before a release, or
  // follow a pointer that moved on after it.
  void StartMove(bool handedToWindowManager) {
    EndMove();
    if (handedToWindowManager && WindowManagerMoves(window_)) return;
    grabbed_ = handedToWindowManager && GrabPointer(window_);
    // Without the grab a move handed to the window manager has lost its
    // pointer already (SDL let go of it for the request): no drag then.
    if (handedToWindowManager && !grabbed_) return;
    // Between SDL letting go of the pointer for its request and this grab,
    // the pointer belonged to no one: a motion then (a quick hand, a busy
    // game) went to whatever lay under it, and the window would wait for
    // the next one. Once the events of before are read, where the pointer
    // is says what went by (catchUpEvent below).
    if (grabbed_ && catchUpEvent_ != static_cast<Uint32>(-1)) {
      SDL_Event ev{};
      ev.type = catchUpEvent_;
      // Like any event of our own, it wakes the sleep on the connection.
      if (SDL_PushEvent(&ev) == 1) WakeTheGame();
    }
    if (pressSeen_) {
      moveFromX_ = press_.rootX;
      moveFromY_ = press_.rootY;
      windowFromX_ = press_.rootX - press_.windowX;
      windowFromY_ = press_.rootY - press_.windowY;
    } else {
      SDL_GetGlobalMouseState(&moveFromX_, &moveFromY_);
      SDL_GetWindowPosition(window_, &windowFromX_, &windowFromY_);
    }
    moving_ = true;
  }

  void EndMove() {
    if (grabbed_) UngrabPointer(window_);
    grabbed_ = false;
    moving_ = false;
  }

  // An X event's word on the pointer: a press is kept for the move it may
  // start; during a move the window follows a motion with the button down
  // and a release, and a release or a motion without the button ends it.
  // (SDL never sees the press a hit test took, nor its release.)
  void FollowPointer(const PointerReport& r) {
    if (r.kind == PointerReport::Press) {
      press_ = r;
      pressSeen_ = true;
      return;
    }
    if (!moving_) return;
    if (r.leftDown || r.kind == PointerReport::Release)
      SDL_SetWindowPosition(window_, windowFromX_ + r.rootX - moveFromX_, windowFromY_ + r.rootY - moveFromY_);
    if (!r.leftDown) EndMove();
  }

  bool Translate(const SDL_Event& ev, InputEvent& e) {
    e = InputEvent{};
    // Text is typed with the modifiers of the key whose key-down came just
    // before it; an input method's commit comes alone, with none.
    // AltGr types letters and is no modifier for them: on X it shows as
    // right Alt without the Alt modifier, elsewhere as SDL's mode key.
    if (ev.type == SDL_KEYDOWN) {
      Uint16 mod = ev.key.keysym.mod;
      if (keyPressAlt_ == 0) mod &= ~KMOD_RALT;
      typedBy_.KeyDown(KeyCode(ev.key.keysym), ShiftBits(mod));
    } else if (ev.type != SDL_TEXTINPUT) {
      typedBy_.OtherEvent();
    }
    keyPressAlt_ = ev.type == SDL_SYSWMEVENT && ev.syswm.msg ? KeyPressWithAlt(*ev.syswm.msg) : -1;
    if (ev.type == catchUpEvent_) {
      PointerReport now;
      if (moving_ && grabbed_ && PointerNow(window_, now)) FollowPointer(now);
      return false;
    }
    if (ev.type == comeForwardEvent && window_) {
      // Back from a minimised state, and to the front (a compositor may
      // only mark the window as asking for attention).
      SDL_RestoreWindow(window_);
      SDL_RaiseWindow(window_);
      return false;
    }
    switch (ev.type) {
      case SDL_MOUSEMOTION:
        e.kind = InputEvent::MouseMove;
        e.x = ToGamePixel(ev.motion.x, scale_);
        e.y = ToGamePixel(ev.motion.y, scale_);
        e.button = Buttons(ev.motion.state);
        e.shift = ShiftState();
        return true;
      case SDL_MOUSEBUTTONDOWN:
        e.kind = InputEvent::MouseDown;
        e.x = ToGamePixel(ev.button.x, scale_);
        e.y = ToGamePixel(ev.button.y, scale_);
        EndMove();
        TakeFocus();
        switch (ev.button.button) {
          case SDL_BUTTON_LEFT:
            e.button = kLeftButton;
            // Where hit testing is not to be had the press arrives here,
            // and the press's own grab brings back its release.
            if (isHandle_ && isHandle_(e.x, e.y)) StartMove(false);
            break;
          case SDL_BUTTON_RIGHT: e.button = kRightButton; break;
          case SDL_BUTTON_MIDDLE: e.button = kMiddleButton; break;
          default: return false;
        }
        e.shift = ShiftState();
        return true;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) EndMove();
        return false;
      case SDL_SYSWMEVENT: {
        PointerReport r;
        if (ev.syswm.msg && PointerIn(*ev.syswm.msg, r)) FollowPointer(r);
        return false;
      }
      case SDL_KEYDOWN:
        e.kind = InputEvent::KeyDown;
        e.keyCode = KeyCode(ev.key.keysym);
        // The modifiers held with this key, not whatever is held by the
        // time the event is read.
        e.shift = ShiftBits(ev.key.keysym.mod);
        // A key the game has no code for (a letter of another alphabet)
        // goes on all the same: like any key it closes a notice or the key
        // card, and then its text types nothing.
        return true;
      case SDL_TEXTINPUT: {
        const KeyTextPairing::Key key = typedBy_.Text();
        e.kind = InputEvent::Text;
        e.text = ev.text.text;
        e.keyCode = key.keyCode;
        e.shift = key.shift;
        return !e.text.empty();
      }
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SHOWN:
            // Without a frame no window manager may hand the window the
            // keyboard by itself: the game is played from it too.
            TakeFocus();
            e.kind = InputEvent::Expose;
            return true;
          case SDL_WINDOWEVENT_EXPOSED:
            e.kind = InputEvent::Expose;
            return true;
          case SDL_WINDOWEVENT_LEAVE:
            // A drag carries the pointer out of the window whenever the
            // window lags behind it (near a screen edge, a fast hand): it
            // goes on while the button is held.
            e.kind = InputEvent::Leave;
            return true;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_HIDDEN:
            if (moving_) EndMove();
            return false;
          case SDL_WINDOWEVENT_HIT_TEST:
            // SDL kept the press on the marble to itself and asked the
            // window manager to move the window. The game still hears of
            // it, as of any press.
            StartMove(true);
            TakeFocus();
            e.kind = InputEvent::MouseDown;
            e.x = hitX_;
            e.y = hitY_;
            e.button = kLeftButton;
            e.shift = ShiftState();
            return true;
          default:
            return false;
        }
      case SDL_QUIT:
        e.kind = InputEvent::Quit;
        return true;
      default:
        return false;
    }
  }

  // The keyboard comes to the window, unless it has it already.
  void TakeFocus() {
    if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) SDL_SetWindowInputFocus(window_);
  }

  void ApplyCursor() {
    SDL_Cursor* c = cursor_ == CursorKind::Blank ? blank_ : arrow_;
    if (!c) return;
    SDL_SetCursor(c);
    applied_ = true;
  }

  // Every sound opens the device through here, so none plays while the
  // sound is off, and the sound system is not even started for one.
  bool OpenAudio() {
    if (!soundOn_) return false;
    if (audio_) return true;
    if (!audioTried_) {
      audioTried_ = true;
      snd_lib_error_set_handler(SilentAlsaError);
      audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!audioReady_) return false;
    FinishClosingAudio();
    SDL_AudioSpec want{};
    want.freq = kBeepRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kAudioBufferSamples;
    // Opened paused: the beep is queued before the device starts to play.
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    return audio_ != 0;
  }

  // Closing waits for the device's thread to finish its buffer, tens of
  // milliseconds: it is done on a thread of its own, so that a walk that
  // starts as the device goes never stalls.
  void CloseAudio() {
    if (!audio_) return;
    FinishClosingAudio();
    closer_ = std::thread([id = audio_] { SDL_CloseAudioDevice(id); });
    audio_ = 0;
    audioCloseAt_ = kNever;
  }

  void FinishClosingAudio() {
    if (closer_.joinable()) closer_.join();
  }

  void CloseAudioIfIdle() {
    if (audio_ && Now() >= audioCloseAt_) CloseAudio();
  }

  const int askedScale_;  // 0: the desktop's
  int scale_ = 1;         // each game pixel is scale_ x scale_ window pixels
  std::function<bool(int x, int y)> isHandle_;  // the game's drag handles
  const Uint32 catchUpEvent_ = SDL_RegisterEvents(1);  // a grabbed drag looks where the pointer is
  int hitX_ = 0, hitY_ = 0;  // the last press on the marble, game pixels
  bool moving_ = false;      // the window follows the pointer
  KeyTextPairing typedBy_;   // which key typed the text that arrives
  int keyPressAlt_ = -1;     // the X key press just seen had Alt held (1) or not (0)
  bool grabbed_ = false;     // ... with the pointer grabbed for it
  int moveFromX_ = 0, moveFromY_ = 0, windowFromX_ = 0, windowFromY_ = 0;
  PointerReport press_;     // the last press of the left button X told of
  bool pressSeen_ = false;
  SDL_Window* window_ = nullptr;
  int xConnection_ = -1;       // the X server's socket, when the window is on X
  void* xDisplay_ = nullptr;   // Xlib's connection that socket belongs to
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* blank_ = nullptr;
  CursorKind cursor_ = CursorKind::Arrow;
  bool applied_ = false;  // a cursor of ours has been set at least once
  bool soundOn_ = true;  // the player's sound switch
  bool audioTried_ = false;  // sound has been started (or failed to start) once
  bool audioReady_ = false;
  std::vector<float> tone_;  // the beep's samples, made at the first beep
  std::vector<float> lowTone_;  // the refusal's, made at the first refusal
  SDL_AudioDeviceID audio_ = 0;
  std::vector<Rect> visible_;   // the rectangles of a present, in game pixels
  std::vector<SDL_Rect> sent_;
  Pixel* canvas_ = nullptr;  // the surface's pixels, lent to the back image
  int canvasW_ = 0, canvasH_ = 0;
  bool decorated_ = false;  // the icon and cursors are set
  Picture icon_, arrowPicture_;
  const std::vector<std::uint8_t>* arrowMask_ = nullptr;  // the display's, which outlives us  // the rectangles of a present, in window pixels
  double audioCloseAt_ = kNever;
  std::thread closer_;  // closes the last device, if it has not yet
};

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform(int askedScale) { return std::make_unique<SdlPlatform>(askedScale); }

void ListenForComeForward() {
  static bool listening = false;
  if (!listening) SetUpComeForward();
  listening = true;
}

int SdlWindowScale(const Platform& platform) {
  const auto* sdl = dynamic_cast<const SdlPlatform*>(&platform);
  return sdl ? sdl->Scale() : 0;
}

}  // namespace glomb

bool glomb::AskToComeForward(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGURG) == 0; }

bool glomb::ShowMessageBox(const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Glomb", text.c_str(), nullptr) == 0;
}
