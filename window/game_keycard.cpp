// SPDX-License-Identifier: GPL-3.0-or-later
// The key card: how the game is played, then what the mouse and the keys
// do, printed in the game's face on a marble tablet laid over the middle of
// the window, larger than the board so that every row reads on one line in
// every language, with room for rows still to come. The tablet is an
// overlay that the next key or click takes away, so the game under it (a
// pulsing ball, new balls, the door) carries on unseen and nothing of the
// card is left behind. The help mark beside the speaker mark, and F1, bring
// it up.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"
#include "layout/text_wrap.h"
#include "window/game_keycard.h"
#include "window/game_keys.h"

namespace glomb {

std::vector<KeyCard::Entry> KeyCard::Entries() {
  using Kind = Entry::Kind;
  struct Written {
    Kind kind;
    const char *left;
    const char *right = "";
  };
  // The game first, then the controls; a row's first column short, as the
  // keys and the things on screen are called.
  static const Written written[] = {
      {Kind::Heading, N_("How to play")},
      {Kind::Text, N_("Line up five or more balls of one colour, across, down "
                      "or either diagonal: they leave the board "
                      "and score 5, 7, 10, 14 or 19 points for 5 to 9 balls. A "
                      "move that removes nothing brings three "
                      "new balls, in the colours the previews at the top show. "
                      "A full board ends the game.")},
      {Kind::Heading, N_("Mouse")},
      {Kind::Row, N_("Click a ball"),
       N_("pick it, then click a free cell: it goes there")},
      {Kind::Row, N_("New Game key"), N_("a new game in place of this one")},
      {Kind::Row, N_("Menu key"), N_("save the game, back to the players")},
      {Kind::Row, N_("The door"), N_("save everything and leave")},
      {Kind::Row, N_("Click a name"),
       N_("play; right-click: mark it, for Delete")},
      {Kind::Row, N_("New, Delete"), N_("add a player, delete the marked one")},
      {Kind::Row, N_("Speaker, ?"), N_("sound on or off; this card")},
      {Kind::Heading, N_("Keys")},
  };
  std::vector<Entry> entries;
  for (const Written &w : written)
    entries.push_back({w.kind, Tr(w.left), *w.right ? Tr(w.right) : ""});
  // The keys as the keyboard answers them.
  for (const KeyCardKeys &k : KeyCardKeyRows())
    entries.push_back({Kind::Row, Tr(k.keys), Tr(k.does)});
  entries.push_back({Kind::Closing, Tr("Any key or click closes this card."), ""});
  return entries;
}

namespace {

constexpr std::uint32_t kHeadingInk =
    RGB(150, 50, 50); // the red of a marked row
// The least size a language far longer than any the game speaks is set at.
constexpr double kLeastPoints = 7;
// Between the two columns of a row, and above a heading (not the first).
constexpr int kColumnGap = 8, kHeadingSpace = 3;
// Lines stand closer than the face's own line height, which leaves room for
// accents the card's text seldom has.
int LinePitch(double points) {
  return static_cast<int>(points * 96 / 72 * 1.12 + 0.5);
}

} // namespace

KeyCard::Layout
KeyCard::LayOut(const std::vector<Entry> &entries) {
  using Kind = Entry::Kind;
  Display &text = d_;
  const Display::TextSettingsKept kept(text);
  auto widthIn = [&](bool bold) {
    return [&text, bold](std::string_view s) {
      text.FontBold = bold;
      return text.TextWidth(s);
    };
  };
  // The card at `points`: whether it fits the field, and whether a row's
  // second column had to go onto more than one line.
  struct Tried {
    Layout layout;
    bool fits = false, wrapped = false;
  };
  auto layOut = [&](double points) {
    text.FontSize = points;
    const int lineHeight = LinePitch(points);
    // A left text wider than half the field does not fit, however much
    // wider: it is measured only that far, and cut when drawn.
    const TextWidthFn boldWidth = widthIn(true);
    TextFitter bold(boldWidth);
    int column = 0;
    for (const Entry &e : entries)
      if (e.kind == Kind::Row)
        column = std::max(column, bold.Reckon(e.left, kKeyCardTextW) > kKeyCardTextW
                                      ? kKeyCardTextW
                                      : bold.Exact(e.left) + kColumnGap);
    Tried tried{{points, std::min(column, kKeyCardTextW / 2), {}}};
    int y = 0;
    // The lines that still have room in the field, and one more to tell
    // that the card runs over: the rest of a text is not laid out.
    auto room = [&] {
      return static_cast<std::size_t>(std::max(0, kKeyCardTextH - y) / lineHeight + 1);
    };
    for (const Entry &e : entries) {
      if (e.kind != Kind::Row && e.kind != Kind::Text && y > 0)
        y += kHeadingSpace;
      if (e.kind == Kind::Row) {
        const std::vector<std::string> rights =
            WrapText(e.right, kKeyCardTextW - tried.layout.column, widthIn(false), room());
        tried.wrapped = tried.wrapped || rights.size() > 1;
        for (std::size_t i = 0; i < rights.size(); ++i, y += lineHeight)
          tried.layout.lines.push_back(
              {i == 0 ? e.left : "", rights[i], false, true, false, y});
        continue;
      }
      const bool bold = e.kind != Kind::Text;
      for (const std::string &line :
           WrapText(e.left, kKeyCardTextW, widthIn(bold), room())) {
        tried.layout.lines.push_back({line, "", e.kind == Kind::Heading, bold,
                                      e.kind == Kind::Closing, y});
        y += lineHeight;
      }
    }
    tried.fits = column <= kKeyCardTextW / 2 && y <= kKeyCardTextH;
    // Room to spare is shared above and below, so the text stands in the
    // middle of the tablet rather than leaving its foot empty.
    if (tried.fits)
      for (Layout::Line &l : tried.layout.lines)
        l.y += (kKeyCardTextH - y) / 2;
    return tried;
  };
  // The largest size, in quarter points, at which the card passes `good`;
  // a smaller size never needs more room, so halving the range finds it in
  // a few tries.
  auto largest = [&](auto good) -> std::optional<Layout> {
    Tried at = layOut(kKeyCardPoints);
    if (good(at))
      return std::move(at.layout);
    int low = static_cast<int>(kLeastPoints * 4),
        high = static_cast<int>(kKeyCardPoints * 4) - 1;
    Tried best = layOut(low / 4.0);
    if (!good(best))
      return std::nullopt;
    while (low < high) {
      const int mid = (low + high + 1) / 2;
      at = layOut(mid / 4.0);
      if (good(at)) {
        best = std::move(at);
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    return std::move(best.layout);
  };
  // A row read across on one line is worth a smaller size; only a text too
  // long for that at the least size has its rows' second column wrapped at
  // blanks, and one too long even for that is set at the least size.
  if (auto layout = largest([](const Tried &t) { return t.fits && !t.wrapped; }))
    return *std::move(layout);
  if (auto layout = largest([](const Tried &t) { return t.fits; }))
    return *std::move(layout);
  return layOut(kLeastPoints).layout;
}

Image KeyCard::Draw() {
  const Layout layout = LayOut();
  const Display::TextSettingsKept kept(d_);
  Image card(sp_.pbKeyCard);
  d_.FontSize = layout.points;
  // Every text inside its part of the field, and no line below it: where
  // the card runs over even at its least size, the last line that fits
  // ends with an ellipsis.
  // Lines stand closer than the face's own height: a card that runs over
  // keeps a last line's descenders inside the field too.
  d_.FontBold = false;
  const int pitch = LinePitch(layout.points);
  const bool over = !layout.lines.empty() && layout.lines.back().y + pitch > kKeyCardTextH;
  const int bottom = over ? kKeyCardTextH - std::max(0, d_.LineHeight() - pitch) : kKeyCardTextH;
  const TextWidthFn width = [this](std::string_view s) { return d_.TextWidth(s); };
  auto inside = [&](const std::string &text, bool bold, int room, bool more) {
    d_.FontBold = bold;
    TextFitter fit(width);
    return more ? fit.CutWithEllipsis(text, room) : fit.Ellipsized(text, room);
  };
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const Layout::Line &l = layout.lines[i];
    if (l.y + pitch > bottom)
      break;
    const bool more = i + 1 < layout.lines.size() &&
                      layout.lines[i + 1].y + pitch > bottom;
    const std::string left =
        inside(l.left, l.bold,
               l.right.empty() ? kKeyCardTextW : layout.column - kColumnGap,
               more && l.right.empty());
    d_.FontBold = l.bold;
    d_.ForeColor = l.heading ? kHeadingInk : 0;
    d_.CurrentX = kKeyCardTextX +
                 (l.centred ? (kKeyCardTextW - d_.TextWidth(left)) / 2 : 0);
    d_.CurrentY = kKeyCardTextY + l.y;
    d_.Print(card, left);
    if (!l.right.empty()) {
      const std::string right =
          inside(l.right, false, kKeyCardTextW - layout.column, more);
      d_.FontBold = false;
      d_.ForeColor = 0;
      d_.CurrentX = kKeyCardTextX + layout.column;
      d_.CurrentY = kKeyCardTextY + l.y;
      d_.Print(card, right);
    }
  }
  return card;
}

void KeyCard::Show() {
  // Laid out once, in the face the window has: finding the size measures
  // every line at several sizes.
  if (!drawn_)
    drawn_ = Draw();
  d_.ShowOverlay(OverlayId::KeyCard, kKeyCardX, kKeyCardY, Image(*drawn_),
                 Display::Closes::OnNextPress);
}

bool KeyCard::Shown() const { return d_.OverlayShown(OverlayId::KeyCard); }

void KeyCard::FontChanged() {
  drawn_.reset();
  if (Shown())
    Show();
}

} // namespace glomb
