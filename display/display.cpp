// SPDX-License-Identifier: GPL-3.0-or-later
// The dispatcher of the display services: routes input to hotspots or to the
// window, fires due timers, shows tooltips and switches cursors. It runs the
// same over the real window and over the headless test platform.
#include "display/display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "display/text.h"
#include "display/text_fit.h"

namespace glomb {

void Timer::SetEnabled(bool on) {
  if (on && !enabled_) deadline_ = owner_->Now() + interval_;
  enabled_ = on;
}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  if (enabled_) deadline_ = owner_->Now() + interval_;
}

Display::Display(Platform& platform) : Display(platform, std::make_unique<TextRenderer>(kFontFamily)) {}

Display::Display(Platform& platform, std::unique_ptr<TextRenderer> text)
    : platform_(platform), back_(kWidth, kHeight), text_(std::move(text)) {
}

void Display::SetControls(std::span<const Hotspot> hotspots, std::span<const int> intervals, int overlays) {
  hotspots_.assign(hotspots.begin(), hotspots.end());
  timers_.assign(intervals.size(), Timer{});
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    timers_[i].owner_ = this;
    timers_[i].interval_ = intervals[i];
  }
  overlays_.assign(static_cast<std::size_t>(overlays), Overlay{});
  overlaysShown_ = 0;
}

Display::~Display() = default;

void Display::PaintPicture(Picture pic, int x, int y, int w, int h, int sx, int sy) {
  CopyRect(hDC(Rect{x, y, w, h}), x, y, w, h, pic, sx, sy);
}

void Display::MarkChanged(const Rect& area) {
  const Rect r = Intersection(area, Rect{0, 0, back_.w, back_.h});
  if (r.Empty()) return;
  drawnOn_ = true;
  for (Rect& c : changed_) {
    if (Intersection(c, r) == r) return;  // already on its way
    if (Intersection(c, r) == c) {
      c = r;
      return;
    }
  }
  if (changed_.size() < kMaxChanged) {
    changed_.push_back(r);
    return;
  }
  Rect all = r;
  for (const Rect& c : changed_) all = Union(all, c);
  changed_.assign(1, all);
}

Rect Display::Print(std::string_view text) {
  const Rect inked = text_->Draw(back_, CurrentX, CurrentY, text, FontSize, FontBold, ForeColor);
  MarkChanged(inked);
  CurrentY += text_->LineHeight(FontSize, FontBold);
  CurrentX = 0;
  return inked;
}

Rect Display::Print(Image& picture, std::string_view text) {
  const Rect inked = text_->Draw(picture, CurrentX, CurrentY, text, FontSize, FontBold, ForeColor);
  CurrentY += text_->LineHeight(FontSize, FontBold);
  CurrentX = 0;
  return inked;
}

int Display::LineHeight() const { return text_->LineHeight(FontSize, FontBold); }

int Display::Ascent() const { return text_->Ascent(FontSize, FontBold); }

int Display::TextWidth(std::string_view text) const { return text_->TextWidth(text, FontSize, FontBold); }

Rect Display::TextExtent(std::string_view text) const { return text_->Extent(text, FontSize, FontBold); }

std::string Display::FontFamily() const { return text_->Family(); }

void Display::Refresh() { PresentIfChanged(); }

void Display::Present() {
  if (onCanvas_ && platform_.CanvasGone()) {
    // Out of the window's pixels before they go, into pixels of our own,
    // and all of it to the new surface.
    Image own = back_;
    back_ = std::move(own);
    onCanvas_ = false;
    MarkChanged(Rect{0, 0, back_.w, back_.h});
  }
  std::vector<Rect> rects;
  rects.swap(changed_);
  tooltipAppeared_ = false;
  if (!tooltipShown_ && overlaysShown_ == 0) {
    platform_.Present(back_, rects);
    return;
  }
  // Where the tooltip stood before goes too, since the pointer may have
  // moved it; overlays are laid wherever it was or is.
  Rect box;
  std::string tip;
  if (tooltipShown_) {
    if (!tooltipRect_.Empty()) rects.push_back(tooltipRect_);
    tip = TooltipText();
    box = TooltipBox(tip);
    tooltipRect_ = TooltipArea(box, tip);
    rects.push_back(tooltipRect_);
  }
  // Each overlay is laid over the parts of it being sent, lowest first, and
  // what it covers is kept to be put back in the opposite order, so the
  // back image leaves the present exactly as it came.
  struct Covered {
    Rect part;
    Image under;
  };
  std::vector<Covered> covered;
  for (const Overlay& o : overlays_) {
    if (!o.shown) continue;
    for (const Rect& r : rects) {
      const Rect part = Intersection(Intersection(r, o.area), Rect{0, 0, back_.w, back_.h});
      if (part.Empty()) continue;
      Covered& c = covered.emplace_back(Covered{part, Image(part.w, part.h)});
      CopyRect(c.under, 0, 0, part.w, part.h, back_, part.x, part.y);
      if (o.look == Look::Opaque) {
        CopyRect(back_, part.x, part.y, part.w, part.h, o.picture, part.x - o.area.x, part.y - o.area.y);
        continue;
      }
      constexpr Pixel key = PixelFromColor(kKeyColor);
      for (int y = part.y; y < part.y + part.h; ++y)
        for (int x = part.x; x < part.x + part.w; ++x) {
          const Pixel px = o.picture.At(x - o.area.x, y - o.area.y);
          if (px != key) back_.At(x, y) = px;
        }
    }
  }
  // The tooltip the same way, on top of everything.
  Image underTooltip;
  if (tooltipShown_) {
    underTooltip = Image(tooltipRect_.w, tooltipRect_.h);
    CopyRect(underTooltip, 0, 0, tooltipRect_.w, tooltipRect_.h, back_, tooltipRect_.x, tooltipRect_.y);
    DrawTooltip(box, tip);
  }
  platform_.Present(back_, rects);
  if (tooltipShown_)
    CopyRect(back_, tooltipRect_.x, tooltipRect_.y, tooltipRect_.w, tooltipRect_.h, underTooltip, 0, 0);
  for (auto c = covered.rbegin(); c != covered.rend(); ++c)
    CopyRect(back_, c->part.x, c->part.y, c->part.w, c->part.h, c->under, 0, 0);
}

void Display::ShowOverlayAt(std::size_t id, int x, int y, Image picture, Closes closes, Look look) {
  Overlay& o = overlays_.at(id);
  if (o.shown) MarkChanged(o.area);  // where it stood, should it move or shrink
  else ++overlaysShown_;
  o.shown = true;
  o.closes = closes;
  o.look = look;
  o.area = Rect{x, y, picture.w, picture.h};
  o.picture = std::move(picture);
  MarkChanged(o.area);  // all of it goes on screen with the next present
  // The next press only closes such an overlay: no tooltip may tell what
  // a press would do, nor cover what the overlay says.
  if (closes == Closes::OnNextPress) HideTooltip();
}

// What the overlay covered is sent again from the back image.
void Display::HideOverlayAt(std::size_t id) {
  Overlay& o = overlays_.at(id);
  if (!o.shown) return;
  o.shown = false;
  --overlaysShown_;
  MarkChanged(o.area);
  o.picture = Image();
}

std::vector<Rect> Display::OverlayAreas() const {
  std::vector<Rect> areas;
  for (const Overlay& o : overlays_)
    if (o.shown) areas.push_back(o.area);
  if (tooltipShown_ && !tooltipRect_.Empty()) areas.push_back(tooltipRect_);
  return areas;
}

bool Display::ClosePressOverlays() {
  bool closed = false;
  for (std::size_t i = 0; i < overlays_.size(); ++i)
    if (overlays_[i].shown && overlays_[i].closes == Closes::OnNextPress) {
      HideOverlayAt(i);
      closed = true;
    }
  // A tooltip waits its usual while from here, not from the last move.
  if (closed) lastMotion_ = Now();
  return closed;
}

bool Display::PressOverlayShown() const {
  return std::any_of(overlays_.begin(), overlays_.end(),
                     [](const Overlay& o) { return o.shown && o.closes == Closes::OnNextPress; });
}

void Display::ShowWindow() {
  platform_.SetDragHandles(DragHandles);
  platform_.ShowWindow("Glomb", Width, Height, Icon, MouseIcon, MouseIconMask);
  AdoptCanvas();
}

// Whatever was drawn before the window opened goes along into its pixels;
// the black image the display started with was never touched, so it costs
// nothing to leave behind.
void Display::AdoptCanvas() {
  Pixel* canvas = platform_.Canvas(back_.w, back_.h);
  if (!canvas) return;
  const std::size_t bytes = back_.px.size() * sizeof(Pixel);
  if (drawnOn_)
    std::memcpy(canvas, back_.px.data(), bytes);
  else
    std::memset(canvas, 0, bytes);
  back_ = Image::Lent(back_.w, back_.h, canvas);
  onCanvas_ = true;
}

namespace {
constexpr double kTooltipPoints = 9;
}

// The hotspot's tooltip as it is shown: on one line, cut with an ellipsis
// where the window is too narrow for all of it.
std::string Display::TooltipText() const {
  TextFitter fit([this](std::string_view s) { return text_->TextWidth(s, kTooltipPoints, false); });
  return fit.Ellipsized(hotspots_[tooltipHotspot_].ToolTipText, kWidth - 8);
}

// A small pale box just below and right of the pointer, kept inside the window.
Rect Display::TooltipBox(std::string_view text) const {
  const int w = std::min(text_->TextWidth(text, kTooltipPoints, false) + 8, kWidth);
  const int h = text_->LineHeight(kTooltipPoints, false) + 4;
  const int x = std::clamp(pointerX_ + 2, 0, kWidth - w);
  int y = pointerY_ + 22;
  if (y + h > kHeight) y = pointerY_ - h - 4;
  return Rect{x, std::clamp(y, 0, std::max(0, kHeight - h)), w, h};
}

// The box, with whatever of its text's ink reaches beyond it.
Rect Display::TooltipArea(const Rect& box, std::string_view text) const {
  Rect ink = text_->Extent(text, kTooltipPoints, false);
  ink.x += box.x + 4;
  ink.y += box.y + 2;
  return Intersection(Union(box, ink), Rect{0, 0, back_.w, back_.h});
}

void Display::DrawTooltip(const Rect& box, std::string_view text) {
  const Rect shown = Intersection(box, Rect{0, 0, back_.w, back_.h});
  for (int y = shown.y; y < shown.y + shown.h; ++y)
    for (int x = shown.x; x < shown.x + shown.w; ++x) {
      const bool edge = y == box.y || x == box.x || y == box.y + box.h - 1 || x == box.x + box.w - 1;
      back_.At(x, y) = edge ? MakePixel(64, 64, 64) : MakePixel(255, 255, 225);
    }
  text_->Draw(back_, box.x + 4, box.y + 2, text, kTooltipPoints, false, 0);
}

// The old tooltip must leave the screen: what lies under it goes back.
void Display::HideTooltip() {
  if (!tooltipShown_) return;
  tooltipShown_ = false;
  MarkChanged(tooltipRect_);
  tooltipRect_ = Rect{};
}

double Display::TooltipDeadline() const {
  if (tooltipShown_ || tooltipHotspot_ < 0) return kNever;
  if (std::any_of(overlays_.begin(), overlays_.end(),
                  [](const Overlay& o) { return o.shown && o.closes == Closes::OnNextPress; }))
    return kNever;
  const Hotspot& h = hotspots_[tooltipHotspot_];
  if (!h.Visible || !h.ToolTipText) return kNever;
  return lastMotion_ + kTooltipDelayMs;
}

int Display::HotspotAt(int x, int y) const {
  for (std::size_t i = 0; i < hotspots_.size(); ++i)
    if (hotspots_[i].Visible && hotspots_[i].Contains(x, y)) return static_cast<int>(i);
  return -1;
}

// The cursor follows the hotspot under the pointer; a handler may have shown
// or hidden one under a pointer that did not move, so this runs after each.
void Display::UpdateCursor() {
  int h = HotspotAt(pointerX_, pointerY_);
  CursorKind c = h >= 0 ? hotspots_[h].cursor : CursorKind::Arrow;
  if (c != cursor_) {
    cursor_ = c;
    platform_.SetCursor(c);
  }
  if (h != tooltipHotspot_) {
    HideTooltip();
    tooltipHotspot_ = h;
    lastMotion_ = Now();
  }
}

void Display::PointerAt(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
}

void Display::RouteMouse(const InputEvent& e) {
  PointerAt(e.x, e.y);
  if (e.kind == InputEvent::MouseDown) HideTooltip();
  UpdateCursor();
  if (e.kind == InputEvent::MouseMove && !tooltipShown_) lastMotion_ = Now();

  int h = HotspotAt(e.x, e.y);
  if (h < 0) {
    if (e.kind == InputEvent::MouseDown)
      sink_->Form_MouseDown(e.button, e.shift, static_cast<float>(e.x), static_cast<float>(e.y));
    else
      sink_->Form_MouseMove(e.button, e.shift, static_cast<float>(e.x), static_cast<float>(e.y));
    return;
  }
  const Hotspot& spot = hotspots_[h];
  float X = (e.x - spot.Left) * kTwipsPerPixel, Y = (e.y - spot.Top) * kTwipsPerPixel;
  if (e.kind == InputEvent::MouseMove)
    sink_->HotspotMouseMove(h, e.button, e.shift, X, Y);
  else
    sink_->HotspotMouseDown(h, e.button, e.shift, X, Y);
}

void Display::Dispatch(const InputEvent& e) {
  if (!sink_ || ended_) return;
  // Whether the event just before was a key that only closed an overlay:
  // the text that comes right after a key-down is that key's.
  const bool keyBeforeClosedOverlay = keyClosedOverlay_;
  keyClosedOverlay_ = false;
  switch (e.kind) {
    case InputEvent::MouseDown:
      // A press that closes an overlay does only that: no handler sees it.
      if (ClosePressOverlays()) {
        PointerAt(e.x, e.y);
        HideTooltip();
        UpdateCursor();
        break;
      }
      [[fallthrough]];
    case InputEvent::MouseMove:
      RouteMouse(e);
      UpdateCursor();
      if (e.kind == InputEvent::MouseMove && !ended_) sink_->PointerMoved(e.x, e.y);
      break;
    case InputEvent::Leave:
      // Off the window no hotspot is under the pointer: no tooltip waits.
      PointerAt(-1, -1);
      UpdateCursor();
      sink_->PointerLeft();
      break;
    case InputEvent::KeyDown:
      keyClosedOverlay_ = ClosePressOverlays();
      if (keyClosedOverlay_) break;
      if (e.keyCode != 0) sink_->Form_KeyDown(e.keyCode, e.shift);
      break;
    case InputEvent::Text:
      // Text goes with the key that typed it: a key that closed an overlay
      // (with a code of the game's or without) typed nothing. Text closes
      // no overlay of its own (an input method's), and goes nowhere while
      // one is up.
      if (keyBeforeClosedOverlay || PressOverlayShown()) break;
      sink_->Form_TextInput(e.text, e.shift, e.keyCode);
      break;
    case InputEvent::Expose:
      MarkChanged(Rect{0, 0, back_.w, back_.h});  // the window system lost what it showed
      break;
    case InputEvent::Quit:
      sink_->Form_Unload();
      break;
  }
  // What the handler drew is on screen when it returns.
  PresentIfChanged();
}

double Display::NextDeadline() const {
  double next = TooltipDeadline();
  for (const Timer& t : timers_)
    if (t.enabled_ && !t.running_ && t.interval_ > 0) next = std::min(next, t.deadline_);
  return next;
}

// Each due timer ticks once, earliest deadline first. A timer does not tick
// again inside its own handler (a walk's Delay inside a tick, say); one that
// fell far behind skips the missed ticks instead of firing them in a burst.
void Display::FireDueTimers() {
  if (!sink_) return;
  const double now = Now();
  if (now >= TooltipDeadline()) {
    tooltipShown_ = true;
    tooltipAppeared_ = true;
  }
  std::vector<int>& due = dueTimers_;
  due.assign(timers_.size(), 0);
  int n = 0;
  for (int i = 0; i < static_cast<int>(timers_.size()); ++i) {
    const Timer& t = timers_[i];
    if (t.enabled_ && !t.running_ && t.interval_ > 0 && t.deadline_ <= now) due[n++] = i;
  }
  for (int a = 1; a < n; ++a)  // a handful: insertion sort by deadline
    for (int b = a; b > 0 && timers_[due[b]].deadline_ < timers_[due[b - 1]].deadline_; --b)
      std::swap(due[b], due[b - 1]);
  for (int k = 0; k < n && !ended_; ++k) {
    Timer& t = timers_[due[k]];
    if (!t.enabled_ || t.running_ || t.deadline_ > now) continue;
    t.deadline_ += t.interval_;
    if (t.deadline_ <= now) t.deadline_ = now + t.interval_;
    t.running_ = true;
    try {
      sink_->TimerTick(due[k]);
    } catch (...) {
      t.running_ = false;
      throw;
    }
    t.running_ = false;
    PresentIfChanged();  // what the tick drew is on screen when it returns
  }
}

void Display::End(int status) {
  platform_.End(status);
  std::abort();  // a platform's End never returns
}

void Display::DoEvents() {
  InputEvent e;
  while (!ended_ && platform_.PollEvent(e)) Dispatch(e);
  FireDueTimers();
  PresentIfChanged();
}

// One wait for events up to the pause's end, each event and due timer
// handled as it comes: the pause keeps its length and stays responsive, but
// the process sleeps in between instead of waking Count times.
void Display::Delay(int Count) {
  const double deadline = Now() + Count * kPassMs;
  InputEvent e;
  while (!ended_ && Now() < deadline) {
    PresentIfChanged();  // what the caller drew before pausing
    if (platform_.WaitEvent(e, std::min(NextDeadline(), deadline))) Dispatch(e);
    FireDueTimers();
  }
}

void Display::Run(EventSink& form) {
  sink_ = &form;
  try {
    form.Form_Load();
    ShowWindow();
    form.Form_Activate();
    MarkChanged(Rect{0, 0, back_.w, back_.h});
    Present();  // the first frame, whatever start-up drew
    form.FirstFrameShown();
    TakeSystemFont();
  } catch (const ProgramEnded&) {
    ended_ = true;
    return;
  }
  RunUntil(kNever);
}

void Display::TakeSystemFont() {
  if (text_->AskSystem() && sink_) sink_->FontChanged();
}

void Display::RunUntil(double until) {
  try {
    InputEvent e;
    while (!ended_) {
      FireDueTimers();
      PresentIfChanged();
      const double deadline = std::min(NextDeadline(), until);
      if (deadline == until && Now() >= until) {
        // Time is up: handle what is already waiting, then stop.
        DoEvents();
        break;
      }
      if (platform_.WaitEvent(e, deadline)) Dispatch(e);
      PresentIfChanged();
    }
  } catch (const ProgramEnded&) {
    ended_ = true;
  }
}

}  // namespace glomb
