// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from the keyboard: a frame on the board that the arrow keys move
// and Space or Enter click with, Escape to let a ball go, the panel's rows
// and keys, and the shortcuts for a new game, leaving, undo and the key
// card, all in one table that the key card's rows are read from too. While
// a name is typed every key belongs to the name.
#include <algorithm>

#include "core/language.h"
#include "window/form.h"
#include "window/game_keys.h"

namespace glomb {
namespace {

// --- What the keys do ---------------------------------------------------------

// An arrow on the board. The first arrow only shows where the frame is.
template <int dx, int dy>
void MoveFrame(Form& f) {
  if (f.CursorShown()) {
    f.ui.Cursor.x = static_cast<std::int16_t>(std::clamp(f.ui.Cursor.x + dx, 1, 9));
    f.ui.Cursor.y = static_cast<std::int16_t>(std::clamp(f.ui.Cursor.y + dy, 1, 9));
  }
  f.ShowCursor();
  // The frame moved last, so the route is the frame's, as it is the
  // pointer's after the pointer moves.
  f.ShowRouteTo(f.ui.Cursor.x, f.ui.Cursor.y);
}

void ClickFramedCell(Form& f) {
  // Never a click on a cell the player cannot see framed.
  if (!f.CursorShown()) {
    f.ShowCursor();
    return;
  }
  f.BoardClick(f.ui.Cursor.x, f.ui.Cursor.y);
}

void LetGoElseMenu(Form& f) {
  if (f.ui.SelX > 0) {
    f.LetGo();
    return;
  }
  f.EndGameToPanel();
  // No pointer is on the key to take its pressed look away.
  f.keys.SetKeyLook(HotspotId::imKeySL, KeyLook::AtRest);
}

void NewGameKey(Form& f) {
  f.StartNewGame();
  f.keys.SetKeyLook(HotspotId::imKeyNG, KeyLook::AtRest);
}

// With no row marked the panel's keys start from the player who played
// last, so Escape then Enter goes straight back to the same game.
std::int16_t LastPlayer(const Form& f) {
  return std::clamp<std::int16_t>(f.roster.LastPlayer, 1, std::max<std::int16_t>(f.roster.PlayerCount, 1));
}
void MarkRowAbove(Form& f) {
  const std::int16_t marked = f.roster.CurPlayer;
  f.MarkRow(marked == 0 ? LastPlayer(f) : std::max<std::int16_t>(marked - 1, 1));
}
void MarkRowBelow(Form& f) {
  const std::int16_t marked = f.roster.CurPlayer;
  f.MarkRow(marked == 0 ? LastPlayer(f) : std::min<std::int16_t>(marked + 1, f.roster.PlayerCount));
}
void PlayMarkedRow(Form& f) {
  const std::int16_t marked = f.roster.CurPlayer;
  f.PlayRow(marked >= 1 ? marked : LastPlayer(f));
}

void DeleteKey(Form& f) {
  f.DeleteMarkedRow();
  f.keys.KeyAtRest(HotspotId::imKeyDP);
}

// --- The table ----------------------------------------------------------------

// When a binding acts: on which screen, and whether it waits for the board
// as clicks do.
enum class When {
  Always,    // on every screen, even while a ball walks or new balls appear
  NotBusy,   // on every screen, once the board is not busy
  Panel,     // on the player panel, not busy
  Board,     // over a game or its game-over picture, not busy
  Settled,   // over a game that is not over, not busy (GameSettled)
};

bool ActsNow(const Form& f, When when) {
  switch (when) {
    case When::Always: return true;
    case When::NotBusy: return !f.Busy();
    case When::Panel: return !f.Busy() && f.Showing() == Form::Screen::Panel;
    case When::Board:
      return !f.Busy() && (f.Showing() == Form::Screen::Game || f.Showing() == Form::Screen::GameOverPause);
    case When::Settled: return f.GameSettled();
  }
  return false;
}

// The modifiers a binding needs down and those it needs up; the others
// (Shift always) may be either.
struct Mods {
  std::int16_t down = 0, up = 0;
  constexpr bool Match(std::int16_t shift) const { return (shift & down) == down && (shift & up) == 0; }
};
// A plain key: with Ctrl or Alt it is not the player asking for it.
constexpr Mods kPlain{0, kCtrlMask | kAltMask};
constexpr Mods kCtrl{kCtrlMask, 0};
constexpr Mods kNoCtrl{0, kCtrlMask};

struct KeyBinding {
  std::int16_t key;
  Mods mods;
  When when;
  void (*act)(Form&);
  // The key card's row, as what the player presses and what that does;
  // nullptr: the row above tells this binding too.
  const char* keys = nullptr;
  const char* does = nullptr;
};

// Every key the game answers outside the name entry, with the key card's
// rows in the order the card shows them. A key whose meaning depends on the
// screen has a binding for each screen. Ctrl with any other key does
// nothing.
constexpr KeyBinding kKeyBindings[] = {
    {kKeyLeft, kPlain, When::Settled, MoveFrame<-1, 0>,  //
     N_("Arrows, Space"), N_("move the frame; click the framed cell")},
    {kKeyRight, kPlain, When::Settled, MoveFrame<1, 0>},
    {kKeyUp, kPlain, When::Settled, MoveFrame<0, -1>},
    {kKeyDown, kPlain, When::Settled, MoveFrame<0, 1>},
    {kSpace, kPlain, When::Settled, ClickFramedCell},
    {kEnter, kPlain, When::Settled, ClickFramedCell},
    {kEscape, kPlain, When::Settled, LetGoElseMenu,  //
     N_("Escape"), N_("let the ball go, else Menu")},
    {'Z', kCtrl, When::Board, [](Form& f) { f.Undo(); },  //
     N_("Ctrl+Z"), N_("take back a move; on the panel, a deletion")},
    // On the panel the last thing to take back is a deletion.
    {'Z', kCtrl, When::Panel, [](Form& f) { f.UndeletePlayer(); }},
    {'N', kCtrl, When::Settled, NewGameKey,  //
     N_("Ctrl+N, Ctrl+Q"), N_("New Game; save and leave")},
    // Leaving takes the board as it will stand: it need not wait.
    {'Q', kCtrl, When::Always, [](Form& f) { f.LeaveProgram(); }},
    // The sound changes nothing on the board: it need not wait either.
    {'M', kPlain, When::Always, [](Form& f) { f.ToggleSound(); },  //
     N_("M, F1"), N_("sound on or off; this card")},
    {kKeyF1, kNoCtrl, When::NotBusy, [](Form& f) { f.ShowKeyCard(); }},
    {kKeyUp, kPlain, When::Panel, MarkRowAbove,  //
     N_("Up, Down, Enter"), N_("mark a name, play it (or the last player)")},
    {kKeyDown, kPlain, When::Panel, MarkRowBelow},
    {kEnter, kPlain, When::Panel, PlayMarkedRow},
    {kKeyInsert, kPlain, When::Panel, [](Form& f) { f.OpenNameEntry(); },  //
     N_("Insert, Delete"), N_("add a player, delete the marked one")},
    {kKeyDelete, kPlain, When::Panel, DeleteKey},
};

// Whether some moment has both: every screen is one of the board's or the
// panel's, and a game is settled only on the board.
constexpr bool Overlap(When a, When b) {
  if (a == When::Always || a == When::NotBusy || b == When::Always || b == When::NotBusy || a == b) return true;
  return a != When::Panel && b != When::Panel;
}

// One press acts through one binding at most, so the table's order decides
// nothing; and each binding is on the card, in a row of its own or in the
// row above.
constexpr bool EachPressHasOneMeaning() {
  const std::size_t n = std::size(kKeyBindings);
#ifndef GLOMB_UBSAN
  if (!kKeyBindings[0].keys) return false;
#endif
  for (std::size_t i = 0; i < n; ++i) {
    const KeyBinding& a = kKeyBindings[i];
#ifndef GLOMB_UBSAN
    if (!a.act || !a.keys != !a.does) return false;
#endif
    for (std::size_t j = 0; j < i; ++j) {
      const KeyBinding& b = kKeyBindings[j];
      const bool modsMeet = ((a.mods.down | b.mods.down) & (a.mods.up | b.mods.up)) == 0;
      if (a.key == b.key && modsMeet && Overlap(a.when, b.when)) return false;
    }
  }
  return true;
}
static_assert(EachPressHasOneMeaning(), "kKeyBindings: two bindings answer one press, or one is off the card");

}  // namespace

std::vector<KeyCardKeys> KeyCardKeyRows() {
  std::vector<KeyCardKeys> rows;
  for (const KeyBinding& b : kKeyBindings)
    if (b.keys) rows.push_back({b.keys, b.does});
  return rows;
}

void Form::Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) {
  if (Showing() == Screen::NameEntry) {
    NameEntry_KeyDown(KeyCode, Shift);
    return;
  }
  for (const KeyBinding& b : kKeyBindings)
    if (b.key == KeyCode && b.mods.Match(Shift) && ActsNow(*this, b.when)) {
      b.act(*this);
      return;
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
