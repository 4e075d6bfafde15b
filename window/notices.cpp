// SPDX-License-Identifier: GPL-3.0-or-later
// Notices: what went wrong that the player should know of (a save that
// failed, a name refused), told on a marble tablet over the middle of the
// board without stopping the game. The tablet is an overlay, so whatever the
// game draws under it carries on and shows again when it goes; the next
// click or key only closes it. It grows with its text, so the whole of it
// is read: the reason, then the file.
#include "window/notices.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "layout/text_wrap.h"

namespace glomb {
namespace {

// The tablet `h` rows tall: the picture's top, then its foot, the rows
// between the two blended so that no seam shows in the marble.
Image NoticeTablet(Picture tall, int h) {
  Image tablet(tall.w, h);
  const int footTop = h - kNoticeFoot, shift = tall.h - h;
  for (int y = 0; y < h; ++y) {
    const double t = std::clamp((y - (footTop - kNoticeBlend)) / static_cast<double>(kNoticeBlend), 0.0, 1.0);
    for (int x = 0; x < tall.w; ++x) {
      const Pixel top = tall.At(x, y), foot = tall.At(x, y + shift);
      auto mix = [&](int shiftBits) {
        const double a = (top >> shiftBits) & 0xFF, b = (foot >> shiftBits) & 0xFF;
        return static_cast<Pixel>(a + (b - a) * t + 0.5) << shiftBits;
      };
      tablet.At(x, y) = t <= 0 ? top : t >= 1 ? foot : (mix(16) | mix(8) | mix(0));
    }
  }
  return tablet;
}

}  // namespace

void Notices::ShowStartNotices() {
  for (const std::string& text : startNotices_) Notify(text);
  startNotices_.clear();
}

void Notices::Notify(const std::string& text) {
  std::fprintf(stderr, "glomb: %s\n", text.c_str());
  Show(text);
}

void Notices::Show(const std::string& text) {
  text_ = text;
  // The text goes onto a copy of the tablet in the window's font, black as
  // all the game's text; the window's own text settings are left as they were.
  const Display::TextSettingsKept kept(d_);
  d_.FontSize = kNoticePoints;
  d_.FontBold = true;
  d_.ForeColor = 0;
  const int lineHeight = d_.LineHeight();
  const int margins = kNoticeTextY + kNoticeTextBelow;
  const std::vector<std::string> lines =
      NoticeLines(text, kNoticeTextW, static_cast<std::size_t>((kNoticeMaxH - margins) / lineHeight),
                  [this](std::string_view s) { return d_.TextWidth(s); });
  const int textH = lineHeight * static_cast<int>(lines.size());
  const int h = std::clamp(textH + margins, kNoticeH, kNoticeMaxH);
  Image notice = NoticeTablet(sp_.pbNotice, h);
  d_.CurrentY = kNoticeTextY + (h - margins - textH) / 2;
  for (const std::string& line : lines) {
    // Centred; where a glyph's ink stands out past its width (a guillemet,
    // a swash), the line moves in so that none of it leaves the field.
    const Rect ink = d_.TextExtent(line);
    const int centred = kNoticeTextX + (kNoticeTextW - d_.TextWidth(line)) / 2;
    d_.CurrentX = std::max(std::min(centred, kNoticeTextX + kNoticeTextW - (ink.x + ink.w)), kNoticeTextX - ink.x);
    d_.Print(notice, line);
  }
  // A notice still up is replaced: the latest news is what the player reads.
  d_.ShowOverlay(OverlayId::Notice, kNoticeX, kBoardY + (kBoardSize - h) / 2, std::move(notice),
                 Display::Closes::OnNextPress);
}

bool Notices::Shown() const { return d_.OverlayShown(OverlayId::Notice); }

void Notices::Redraw() {
  if (Shown()) Show(text_);
}

void Notices::ReportFailure(const std::string& text) {
  failed_ = true;
  if (leaving_) {
    // No window to show it in any more.
    std::fprintf(stderr, "glomb: %s\n", text.c_str());
    std::fflush(stderr);
  } else {
    Notify(text);
  }
}

void Notices::BeginLeaving() {
  leaving_ = true;
  failed_ = false;
}

}  // namespace glomb
