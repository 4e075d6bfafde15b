// SPDX-License-Identifier: GPL-3.0-or-later
// The key card: what the mouse and the keys do, and the points a run is
// worth, printed in the game's face on a marble tablet laid over the board.
// The tablet is an overlay that the next key or click takes away, so the
// game under it (a pulsing ball, new balls, the door) carries on unseen and
// nothing of the card is left behind.
#include <string>
#include <vector>

#include "window/form.h"

namespace glomb {
namespace {

struct CardLine {
  const char* left;   // a heading when `right` is empty
  const char* right;
};

// What the card says, top to bottom.
const std::vector<CardLine>& CardLines() {
  static const std::vector<CardLine> lines = {
      {"Mouse", ""},
      {"Click a ball", "pick it: it pulses"},
      {"Click a cell", "send the picked ball there"},
      {"Point at a cell", "see the way there, a ball picked"},
      {"Click a name", "play that player's game"},
      {"Right-click", "mark a name, for Delete"},
      {"The speaker", "click: sound on or off"},
      {"Keys", ""},
      {"Arrow keys", "move the frame on the board"},
      {"Space, Enter", "click the framed cell"},
      {"Escape", "let the ball go, else Menu"},
      {"Ctrl+Z", "take the last move back"},
      {"Ctrl+N", "New Game"},
      {"Ctrl+Q", "save and leave"},
      {"M", "sound on or off"},
      {"F1", "this card"},
      {"Up, Down", "mark a name on the panel"},
      {"Enter", "play the marked name"},
      {"Insert, Delete", "add a player, delete the marked"},
      {"Points per run", ""},
      {"5 6 7 8 9 balls", "5 7 10 14 19 points"},
  };
  return lines;
}

constexpr std::uint32_t kHeadingInk = RGB(150, 50, 50);  // the red of a marked row

}  // namespace

void Form::ShowKeyCard() {
  const Display::TextSettingsKept kept(d);

  const std::vector<CardLine>& lines = CardLines();
  // The largest size, in quarter points, at which every line fits the field
  // in the face the window has.
  double points = kKeyCardPoints;
  for (;; points -= 0.25) {
    d.FontSize = points;
    d.FontBold = true;
    int height = 0;
    bool fits = true;
    for (const CardLine& l : lines) {
      const bool heading = l.right[0] == '\0';
      d.FontBold = true;
      if (heading) {
        fits = fits && d.TextWidth(l.left) <= kKeyCardTextW;
      } else {
        fits = fits && d.TextWidth(l.left) <= kKeyCardColumn - 6;
        d.FontBold = false;
        fits = fits && d.TextWidth(l.right) <= kKeyCardTextW - kKeyCardColumn;
      }
      height += d.LineHeight();
    }
    if ((fits && height <= kKeyCardTextH) || points <= 6) break;
  }

  Image card(sp.pbKeyCard);
  d.FontSize = points;
  int top = kKeyCardTextY;
  for (const CardLine& l : lines) {
    const bool heading = l.right[0] == '\0';
    d.FontBold = true;
    d.ForeColor = heading ? kHeadingInk : 0;
    const int lineHeight = d.LineHeight();
    d.CurrentX = kKeyCardTextX;
    d.CurrentY = top;
    d.Print(card, l.left);
    if (!heading) {
      d.FontBold = false;
      d.ForeColor = 0;
      d.CurrentX = kKeyCardTextX + kKeyCardColumn;
      d.CurrentY = top;
      d.Print(card, l.right);
    }
    top += lineHeight;
  }
  d.ShowOverlay(OverlayId::KeyCard, kKeyCardX, kKeyCardY, std::move(card), Display::Closes::OnNextPress);
}

bool Form::KeyCardShown() const { return d.OverlayShown(OverlayId::KeyCard); }

}  // namespace glomb
