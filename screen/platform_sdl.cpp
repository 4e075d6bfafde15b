// The real window on SDL2: a borderless window whose surface receives our
// back image, input translated into the display services' events, a steady
// clock, blocking waits, the two cursors and a short beep.
#include "screen/platform_sdl.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace glomb {
namespace {

// The beep: a short soft tone.
constexpr int kBeepRate = 48000;
constexpr double kBeepMs = 70;
constexpr double kBeepFadeMs = 5;
constexpr double kBeepHz = 880;
constexpr double kTwoPi = 6.283185307179586;
// An open audio device keeps a thread running; it is closed after this
// long without a beep.
constexpr double kAudioIdleMs = 1000;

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
    default: return 0;
  }
}

// Builds a two-colour cursor from a picture of black and white pixels and
// a mask of drawn pixels. SDL wants rows of whole bytes, so the width is
// padded to a multiple of 8 with transparent pixels.
SDL_Cursor* MakeCursor(const Image& pic, const std::vector<std::uint8_t>& mask) {
  if (pic.w <= 0 || pic.h <= 0 || mask.size() < pic.px.size()) return nullptr;
  const int stride = (pic.w + 7) / 8;
  std::vector<Uint8> data(static_cast<std::size_t>(stride) * pic.h), bits(data.size());
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) {
      if (!mask[static_cast<std::size_t>(y) * pic.w + x]) continue;
      const Pixel p = pic.At(x, y);
      const int luma = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      const std::size_t at = static_cast<std::size_t>(y) * stride + x / 8;
      const Uint8 bit = static_cast<Uint8>(0x80 >> (x % 8));
      bits[at] |= bit;
      if (luma < 3 * 128) data[at] |= bit;  // black; white leaves data 0
    }
  return SDL_CreateCursor(data.data(), bits.data(), stride * 8, pic.h, 0, 0);
}

SDL_Cursor* MakeBlankCursor() {
  std::vector<Uint8> zeros(2 * 16, 0);
  return SDL_CreateCursor(zeros.data(), zeros.data(), 16, 16, 0, 0);
}

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() {
    // A software surface presents faster than a renderer here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Only video and sound: joystick support would turn waiting into polling.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    HangUpLikeTerminate();
    snd_lib_error_set_handler(SilentAlsaError);
    audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }

  ~SdlPlatform() override {
    CloseAudio();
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

  bool WaitEvent(InputEvent& e, double deadline) override {
    for (;;) {
      if (PollEvent(e)) return true;
      const double now = Now();
      if (now >= deadline) return false;
      // Wake for the audio device's closing time as well.
      const double until = std::min(deadline, audioCloseAt_);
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

  void ShowWindow(const char* title, int width, int height, const Image& icon, const Image& arrow,
                  const std::vector<std::uint8_t>& arrowMask) override {
    if (window_) return;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    if (icon.w > 0 && icon.h > 0) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<Pixel*>(icon.px.data()), icon.w, icon.h, 32, icon.w * 4, SDL_PIXELFORMAT_XRGB8888);
      if (s) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
      }
    }
    arrow_ = MakeCursor(arrow, arrowMask);
    blank_ = MakeBlankCursor();
    ApplyCursor();
  }

  void Present(const Image& frame) override {
    if (!window_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const int w = std::min(frame.w, surface->w), h = std::min(frame.h, surface->h);
    if (w <= 0 || h <= 0) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int srcPitch = frame.w * static_cast<int>(sizeof(Pixel));
    if (surface->format->format == SDL_PIXELFORMAT_XRGB8888) {
      for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                    &frame.px[static_cast<std::size_t>(y) * frame.w], w * sizeof(Pixel));
    } else {
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_XRGB8888, frame.px.data(), srcPitch,
                        surface->format->format, surface->pixels, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
  }

  void SetCursor(CursorKind c) override {
    if (c == cursor_ && applied_) return;
    cursor_ = c;
    ApplyCursor();
  }

  void Beep() override {
    if (!OpenAudio()) return;
    const int n = static_cast<int>(kBeepRate * kBeepMs / 1000);
    const int fade = static_cast<int>(kBeepRate * kBeepFadeMs / 1000);
    std::vector<float> tone(n);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kBeepRate;
      double env = 1.0;
      if (i < fade) env = static_cast<double>(i) / fade;
      else if (i > n - fade) env = static_cast<double>(n - i) / fade;
      // A sine with a little of its octave, softer than a pure tone.
      tone[i] = static_cast<float>(0.25 * env *
                                   (std::sin(kTwoPi * kBeepHz * t) + 0.3 * std::sin(2 * kTwoPi * kBeepHz * t)));
    }
    SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(float)));
    // A beep during a beep plays after it; silence starts when the queue runs out.
    const double queuedMs = SDL_GetQueuedAudioSize(audio_) / sizeof(float) * 1000.0 / kBeepRate;
    audioCloseAt_ = Now() + queuedMs + kAudioIdleMs;
  }

  [[noreturn]] void End() override {
    SDL_Quit();
    std::exit(0);
  }

 private:
  bool Translate(const SDL_Event& ev, InputEvent& e) {
    e = InputEvent{};
    switch (ev.type) {
      case SDL_MOUSEMOTION:
        e.kind = InputEvent::MouseMove;
        e.x = ev.motion.x;
        e.y = ev.motion.y;
        e.button = Buttons(ev.motion.state);
        e.shift = ShiftState();
        return true;
      case SDL_MOUSEBUTTONDOWN:
        e.kind = InputEvent::MouseDown;
        e.x = ev.button.x;
        e.y = ev.button.y;
        switch (ev.button.button) {
          case SDL_BUTTON_LEFT: e.button = kLeftButton; break;
          case SDL_BUTTON_RIGHT: e.button = kRightButton; break;
          case SDL_BUTTON_MIDDLE: e.button = kMiddleButton; break;
          default: return false;
        }
        e.shift = ShiftState();
        return true;
      case SDL_KEYDOWN:
        e.kind = InputEvent::KeyDown;
        e.keyCode = KeyCode(ev.key.keysym.sym);
        // The modifiers held with this key, not whatever is held by the
        // time the event is read.
        e.shift = ShiftBits(ev.key.keysym.mod);
        return e.keyCode != 0;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
            e.kind = InputEvent::Expose;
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

  void ApplyCursor() {
    SDL_Cursor* c = cursor_ == CursorKind::Blank ? blank_ : arrow_;
    if (!c) return;
    SDL_SetCursor(c);
    applied_ = true;
  }

  bool OpenAudio() {
    if (audio_) return true;
    if (!audioReady_) return false;
    SDL_AudioSpec want{};
    want.freq = kBeepRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!audio_) return false;
    SDL_PauseAudioDevice(audio_, 0);
    return true;
  }

  void CloseAudio() {
    if (audio_) SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    audioCloseAt_ = kNever;
  }

  void CloseAudioIfIdle() {
    if (audio_ && Now() >= audioCloseAt_) CloseAudio();
  }

  SDL_Window* window_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* blank_ = nullptr;
  CursorKind cursor_ = CursorKind::Arrow;
  bool applied_ = false;  // a cursor of ours has been set at least once
  bool audioReady_ = false;
  SDL_AudioDeviceID audio_ = 0;
  double audioCloseAt_ = kNever;
};

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace glomb
