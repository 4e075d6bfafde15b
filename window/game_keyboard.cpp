// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from the keyboard: a frame on the board that the arrow keys move
// and Space or Enter click with, Escape to let a ball go, the panel's rows
// and keys, and the shortcuts for a new game, leaving, undo and the key
// card. While a name is typed every key belongs to the name.
#include <algorithm>

#include "window/form.h"

namespace glomb {

void Form::Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) {
  if (Showing() == Screen::NameEntry) {
    NameEntry_KeyDown(KeyCode, Shift);
    return;
  }
  // M switches the sound, even while the board is busy: it changes nothing
  // on the board. With Ctrl or Alt it is not the player asking for that.
  if (KeyCode == 'M' && (Shift & (kCtrlMask | kAltMask)) == 0) {
    ToggleSound();
    return;
  }
  const bool ctrl = (Shift & kCtrlMask) != 0;
  // Leaving takes the board as it will stand: it need not wait.
  if (ctrl && KeyCode == 'Q') {
    LeaveProgram();
    return;
  }
  // Keys wait for the board as clicks do.
  if (Busy()) return;
  if (ctrl) {
    if (KeyCode == 'N' && GameSettled()) {
      StartNewGame();
      // No pointer is on the key to take its pressed look away.
      SetKeyLook(HotspotId::imKeyNG, KeyLook::AtRest);
    } else if (KeyCode == 'Z') {
      // On the panel the last thing to take back is a deletion.
      if (Showing() == Screen::Panel)
        UndeletePlayer();
      else
        Undo();
    }
    return;
  }
  if (KeyCode == kKeyF1) {
    ShowKeyCard();
    return;
  }
  if (Shift & kAltMask) return;
  if (Showing() == Screen::Panel) {
    // With no row marked the keys start from the player who played last,
    // so Escape then Enter goes straight back to the same game.
    const std::int16_t marked = roster.CurPlayer;
    const std::int16_t last = std::clamp<std::int16_t>(roster.LastPlayer, 1, std::max<std::int16_t>(roster.PlayerCount, 1));
    switch (KeyCode) {
      case kKeyDown: MarkRow(marked == 0 ? last : std::min<std::int16_t>(marked + 1, roster.PlayerCount)); break;
      case kKeyUp: MarkRow(marked == 0 ? last : std::max<std::int16_t>(marked - 1, 1)); break;
      case kEnter: PlayRow(marked >= 1 ? marked : last); break;
      case kKeyDelete:
        DeleteMarkedRow();
        KeyAtRest(HotspotId::imKeyDP);
        break;
      case kKeyInsert: OpenNameEntry(); break;
      default: break;
    }
    return;
  }
  if (!GameSettled()) return;
  switch (KeyCode) {
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown:
      // The first arrow only shows where the frame is.
      if (CursorShown()) {
        const int dx = KeyCode == kKeyLeft ? -1 : KeyCode == kKeyRight ? 1 : 0;
        const int dy = KeyCode == kKeyUp ? -1 : KeyCode == kKeyDown ? 1 : 0;
        ui.Cursor.x = static_cast<std::int16_t>(std::clamp(ui.Cursor.x + dx, 1, 9));
        ui.Cursor.y = static_cast<std::int16_t>(std::clamp(ui.Cursor.y + dy, 1, 9));
      }
      ShowCursor();
      // The frame moved last, so the route is the frame's, as it is the
      // pointer's after the pointer moves.
      ShowRouteTo(ui.Cursor.x, ui.Cursor.y);
      break;
    case kSpace:
    case kEnter:
      // Never a click on a cell the player cannot see framed.
      if (!CursorShown()) {
        ShowCursor();
        break;
      }
      BoardClick(ui.Cursor.x, ui.Cursor.y);
      break;
    case kEscape:
      if (ui.SelX > 0) {
        LetGo();
      } else {
        EndGameToPanel();
        SetKeyLook(HotspotId::imKeySL, KeyLook::AtRest);
      }
      break;
    default: break;
  }
}

void Form::Form_MouseMove(std::int16_t, std::int16_t, float X, float Y) {
  std::int16_t cx = 0, cy = 0;
  if (CellAt(X, Y, cx, cy)) HideCursor();
}

bool Form::CursorShown() const { return d.OverlayShown(OverlayId::BoardCursor); }

void Form::ShowCursor() {
  d.ShowOverlay(OverlayId::BoardCursor, CellLeft(ui.Cursor.x), CellTop(ui.Cursor.y), Image(sp.pbBoardFrame),
                Display::Closes::WhenHidden, Display::Look::SeeThrough);
}

void Form::HideCursor() { d.HideOverlay(OverlayId::BoardCursor); }

void Form::LetGo() {
  if (ui.SelX == 0) return;
  const std::int16_t x = ui.SelX, y = ui.SelY;
  EndSelection();
  if (game.Pole(x, y) > 0) PaintShar(x, y, game.Pole(x, y), 0);
}

void Form::MarkRow(std::int16_t r) {
  if (r < 1 || r > roster.PlayerCount || r == roster.CurPlayer) return;
  if (roster.CurPlayer != 0) PrintPlayer(roster.CurPlayer, roster.Players[roster.CurPlayer].Name, roster.Players[roster.CurPlayer].BestScore, true);
  PrintPlayer(r, roster.Players[r].Name, roster.Players[r].BestScore, false);
  roster.CurPlayer = r;
}

void Form::PlayRow(std::int16_t r) {
  if (r < 1 || r > roster.PlayerCount) return;
  roster.CurPlayer = r;
  LoadPole(roster.Players[r].Name);
}

}  // namespace glomb
