// SPDX-License-Identifier: GPL-3.0-or-later
// A new player: the New key opens a name-entry panel over the middle of the
// window, the name is typed on the keyboard, and the panel's enter key (or
// Enter) adds the player at the bottom of the roster with an empty saved
// game; Escape closes the panel without a change.
#include "window/form.h"

namespace glomb {

void Form::imKeyNP_MouseDown(std::int16_t, std::int16_t, float, float) { OpenNameEntry(); }

void Form::OpenNameEntry() {
  keys.SetKeyLook(HotspotId::imKeyNP, KeyLook::Pressed);
  // The Delete key plain and its surround gone: a surround left showing by
  // a pointer that jumped off the key would paint the key over the panel.
  keys.KeyAtRest(HotspotId::imKeyDP);
  nameEntry.Open();
  ShowScreen(Screen::NameEntry);
}

void Form::CancelNameEntry() {
  ShowScreen(Screen::Panel);
  nameEntry.Close();
  keys.KeyAtRest(HotspotId::imKeyNP);
}

void Form::NameEntry_KeyDown(std::int16_t KeyCode, std::int16_t Shift) {
  // Keys count only while the panel is open, and not while a name is being
  // confirmed: a held Enter must not add it twice.
  if (Showing() != Screen::NameEntry || nameEntry.Confirming()) return;
  if (KeyCode == kEnter) {
    AddTypedPlayer();
  } else if (KeyCode == kEscape) {
    CancelNameEntry();
  } else if (nameEntry.TypeKey(KeyCode, Shift)) {
    ShowNewName();
  }
}

void Form::Form_TextInput(std::string_view utf8, std::int16_t Shift, std::int16_t KeyCode) {
  if (Showing() != Screen::NameEntry || nameEntry.Confirming()) return;
  if (nameEntry.TypeText(utf8, Shift, KeyCode)) ShowNewName();
}

// The name in the window's face and weight (regular once the panel rows
// are drawn); nine wide letters (Ш, Щ, M) would run out of the field at
// full size: such a name is drawn smaller, shadow and all inside it.
void Form::ShowNewName() {
  nameEntry.Show([this](const std::string& name) {
    const bool bold = d.FontBold;
    const double face = FittingFace(d, name, kNewNameX + kShadowDX, bold, kNewNameX, kNewNamePoints, kEYNField.x + kEYNField.w);
    return PrintShadowed(d, {kShadowDX, kShadowDY, 1, bold, bold, RGB(100, 100, 100), 0}, kNewNameX, kNewNameY, face, name);
  });
}

void Form::imKeyEYNenter_MouseDown(std::int16_t, std::int16_t, float, float) { AddTypedPlayer(); }

void Form::AddTypedPlayer() {
  if (nameEntry.Confirming() || Showing() != Screen::NameEntry) return;
  const std::string name = nameEntry.TypedName();
  std::string why;
  if (!nameEntry.Allowed(name, roster, &why)) {
    if (!why.empty()) Notify(why);
    return;
  }
  keys.SetKeyLook(HotspotId::imKeyEYNenter, KeyLook::Pressed);
  nameEntry.ConfirmPause();
  Roster next = roster;
  AddConfirmedName(next, name);
  undo.ForgetDeleted();  // the roster changed since any deletion
  ChangeRoster(next);
  nameEntry.Close();
  PaintList();
}

void Form::AddConfirmedName(Roster& into, const std::string& name) {
  AddNamedPlayer(into, name);
  ClearPole(name, true);
}

}  // namespace glomb
