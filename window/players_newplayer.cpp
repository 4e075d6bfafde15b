// SPDX-License-Identifier: GPL-3.0-or-later
// A new player: the New key opens a name-entry panel over the middle of the
// window, the name is typed on the keyboard, and the panel's enter key (or
// Enter) adds the player at the bottom of the roster with an empty saved
// game; Escape closes the panel without a change.
#include <algorithm>

#include "window/form.h"
#include "core/language.h"
#include "core/player_name.h"
#include "display/transparent.h"

namespace glomb {
namespace {
// Letters come as text, in whatever script the keyboard or input method
// types. With Ctrl held a letter key types no text, so its letter (A-Z)
// is taken from its key code; the text such a key might still bring is
// then its key's, already taken.
bool LetterFromKeyCode(std::int16_t KeyCode, std::int16_t Shift) {
  return KeyCode >= 'A' && KeyCode <= 'Z' && (Shift & kCtrlMask) != 0;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
}  // namespace

void Form::imKeyNP_MouseDown(std::int16_t, std::int16_t, float, float) { OpenNameEntry(); }

void Form::OpenNameEntry() {
  keys.SetKeyLook(HotspotId::imKeyNP, KeyLook::Pressed);
  // The Delete key plain and its surround gone: a surround left showing by
  // a pointer that jumped off the key would paint the key over the panel.
  keys.KeyAtRest(HotspotId::imKeyDP);
  // What lies under the panel (the pressed key included) and the panel's
  // empty field, to put back later.
  if (sp.pbEYNBack.px.empty()) sp.pbEYNBack = Image(kEYN.w, kEYN.h);
  CopyRect(sp.pbEYNBack, 0, 0, kEYN.w, kEYN.h, d.BackImage(), kEYN.x, kEYN.y);
  PaintTransparentPicture(d, kEYN, sp.pbEYN, 0, 0);
  ui.NameInk = Rect{};
  ui.NewName.clear();
  ShowScreen(Screen::NameEntry);
}

void Form::CancelNameEntry() {
  ShowScreen(Screen::Panel);
  d.PaintPicture(sp.pbEYNBack, kEYN.x, kEYN.y);
  keys.KeyAtRest(HotspotId::imKeyNP);
}

void Form::NameEntry_KeyDown(std::int16_t KeyCode, std::int16_t Shift) {
  // Keys count only while the panel is open, and not while a name is being
  // confirmed: a held Enter must not add it twice.
  if (Showing() != Screen::NameEntry || ui.Confirming) return;
  const std::string before = ui.NewName;
  if ((KeyCode >= '0' && KeyCode <= '9') || KeyCode == kSpace) {
    TypeKeyCharacter(ui.NewName, static_cast<char>(KeyCode));
  } else if (LetterFromKeyCode(KeyCode, Shift)) {
    // Ctrl is a modifier: even a first letter comes out small.
    TypeText(ui.NewName, std::string(1, static_cast<char>(KeyCode)), true);
  } else if (KeyCode == kBackspace) {
    DropLastCharacter(ui.NewName);
  } else if (KeyCode == kEnter) {
    AddTypedPlayer();
    return;
  } else if (KeyCode == kEscape) {
    CancelNameEntry();
    return;
  }
  ShowNewName(before);
}

void Form::Form_TextInput(std::string_view utf8, std::int16_t Shift, std::int16_t KeyCode) {
  if (Showing() != Screen::NameEntry || ui.Confirming || LetterFromKeyCode(KeyCode, Shift)) return;
  const std::string before = ui.NewName;
  // AltGr types letters on many keyboards and is no modifier here; the
  // platform leaves it out of Shift.
  TypeText(ui.NewName, utf8, (Shift & (kShiftMask | kCtrlMask | kAltMask)) != 0);
  ShowNewName(before);
}

// The field drawn again if the name is not `before` any more.
void Form::ShowNewName(const std::string& before) {
  if (ui.NewName == before) return;
  // The field, and wherever the last name inked beyond it, back as the
  // panel was drawn: what lay under it with the panel keyed over that.
  const Rect wipe = Intersection(Union(kEYNField, ui.NameInk), kEYN);
  d.PaintPicture(sp.pbEYNBack, wipe.x, wipe.y, wipe.w, wipe.h, wipe.x - kEYN.x, wipe.y - kEYN.y);
  PaintTransparentPicture(d, wipe, sp.pbEYN, wipe.x - kEYN.x, wipe.y - kEYN.y);
  // Nine wide letters (Ш, Щ, M) would run out of the field at full size:
  // such a name is drawn smaller, shadow and all inside it.
  const bool bold = d.FontBold;
  const double face = FittingFace(d, ui.NewName, kNewNameX + kShadowDX, bold, kNewNameX, kNewNamePoints, kEYNField.x + kEYNField.w);
  ui.NameInk = PrintShadowed(d, {kShadowDX, kShadowDY, 1, bold, bold, RGB(100, 100, 100), 0}, kNewNameX, kNewNameY, face, ui.NewName);
}

// Blanks around a name would not survive the roster file.
std::string Form::TypedName() const { return Trimmed(ui.NewName); }

bool Form::NameAllowed(const std::string& name, std::string* why) const {
  const auto refuse = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  if (why) why->clear();
  if (name.empty() || name != Trimmed(name)) return false;
  // A player already there, whichever way their letters were written.
  for (int i = 1; i <= roster.PlayerCount; ++i)
    if (SameName(roster.Players[i].Name, name)) return false;
  // The game's own files, and the program itself (wherever its files are).
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!IsPlainFileName(name) || (!ec && exe.filename() == name))
    return refuse(Fill(Tr("\"%s\" is a name the game keeps for itself; please choose another."), {name}));
  if (!MayWritePlayerFile(name))
    return refuse(Fill(Tr("\"%s\" is taken by a file that is not the game's: %s."), {name, DataFile(name).string()}));
  return true;
}

void Form::imKeyEYNenter_MouseDown(std::int16_t, std::int16_t, float, float) { AddTypedPlayer(); }

void Form::AddTypedPlayer() {
  if (ui.Confirming || Showing() != Screen::NameEntry) return;
  const std::string name = TypedName();
  std::string why;
  if (!NameAllowed(name, &why)) {
    if (!why.empty()) Notify(why);
    return;
  }
  keys.SetKeyLook(HotspotId::imKeyEYNenter, KeyLook::Pressed);
  ui.Confirming = true;
  d.Delay(7000);
  ui.Confirming = false;
  Roster next = roster;
  AddConfirmedName(next, name);
  deleted_.reset();  // the roster changed since any deletion
  ChangeRoster(next);
  d.PaintPicture(sp.pbEYNBack, kEYN.x, kEYN.y);
  PaintList();
}

void Form::AddConfirmedName(Roster& into, const std::string& name) {
  AddNamedPlayer(into, name);
  ClearPole(name, true);
}

}  // namespace glomb
