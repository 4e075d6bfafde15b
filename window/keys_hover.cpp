// SPDX-License-Identifier: GPL-3.0-or-later
// Keys that light up under the pointer and return to their plain look when
// it leaves through the surround hotspot around them. Every movement over a
// key or a surround redraws it (not only the first), so a pressed frame left
// by a click gives way at once: over the key to the lit frame, over the
// surround to the plain look. The surround shows while a key may be lit and
// hides once everything is plain again, so the pointer's way back costs
// nothing. None of this touches the game's state.
#include "window/form.h"
#include "window/game_controls.h"

namespace glomb {

// Panel keys take their plain look from the panel, New Game and Menu from
// the background, the name entry's confirm key from the name-entry panel.

// --- New player: not while a name is being typed over the panel ------------

void Form::imKeyNP_MouseMove(std::int16_t, std::int16_t, float, float) {
  if (Showing() == Screen::NameEntry) return;
  PaintKeyFrame(HotspotId::imKeyNP, kLitFrame);
  hs(HotspotId::imKeyNPBG).Visible = true;
}

void Form::imKeyNPBG_MouseMove(std::int16_t, std::int16_t, float, float) { NewPlayerKeyAtRest(); }

void Form::NewPlayerKeyAtRest() {
  if (Showing() == Screen::NameEntry) return;
  const Hotspot& key = hs(HotspotId::imKeyNP);
  d.PaintPicture(sp.pbMenu, key.Left, key.Top, kPanelKeyW, kPanelKeyH, key.Left - kBoardX, key.Top - kBoardY);
  hs(HotspotId::imKeyNPBG).Visible = false;
}

// --- Delete player -----------------------------------------------------------

void Form::imKeyDP_MouseMove(std::int16_t, std::int16_t, float, float) {
  PaintKeyFrame(HotspotId::imKeyDP, kLitFrame);
  hs(HotspotId::imKeyDPBG).Visible = true;
}

void Form::imKeyDPBG_MouseMove(std::int16_t, std::int16_t, float, float) { DeleteKeyAtRest(); }

void Form::DeleteKeyAtRest() {
  const Hotspot& key = hs(HotspotId::imKeyDP);
  d.PaintPicture(sp.pbMenu, key.Left, key.Top, kPanelKeyW, kPanelKeyH, key.Left - kBoardX, key.Top - kBoardY);
  hs(HotspotId::imKeyDPBG).Visible = false;
}

// --- Name confirm --------------------------------------------------------------

void Form::imKeyEYNenter_MouseMove(std::int16_t, std::int16_t, float, float) {
  d.PaintPicture(sp.pbEYNEnter, kEnterX, kEnterY, kEnterW, kEnterH, 0, 0);
  hs(HotspotId::imKeyEYNenterBG).Visible = true;
}

void Form::imKeyEYNenterBG_MouseMove(std::int16_t, std::int16_t, float, float) { EnterKeyAtRest(); }

void Form::EnterKeyAtRest() {
  d.PaintPicture(sp.pbEYN, kEnterPlainX, kEnterPlainY, kEnterW, kEnterH, kEnterPlainX - kEYN.x, kEnterPlainY - kEYN.y);
  hs(HotspotId::imKeyEYNenterBG).Visible = false;
}

// --- New Game, Menu and the exit door: one surround for the three ------------
// New Game and Menu sit side by side; lighting one puts the other back, so a
// pointer that goes straight from one to the other never leaves both lit.

namespace {
void PaintPlainBottomKey(Form& f, HotspotId id) {
  const Hotspot& key = f.hs(id);
  f.d.PaintPicture(f.sp.pbForm, key.Left, key.Top, kBottomKeyW, kBottomKeyH, key.Left, key.Top);
}
}  // namespace

void Form::imKeySL_MouseMove(std::int16_t, std::int16_t, float, float) {
  PaintKeyFrame(HotspotId::imKeySL, kLitFrame);
  PaintPlainBottomKey(*this, HotspotId::imKeyNG);
  hs(HotspotId::imKeyNGSLQBG).Visible = true;
}

void Form::imKeyNG_MouseMove(std::int16_t, std::int16_t, float, float) {
  PaintKeyFrame(HotspotId::imKeyNG, kLitFrame);
  PaintPlainBottomKey(*this, HotspotId::imKeySL);
  hs(HotspotId::imKeyNGSLQBG).Visible = true;
}

// Leaving the bottom keys: both plain, and the exit door closed and still,
// whatever its animation was showing.
void Form::imKeyNGSLQBG_MouseMove(std::int16_t, std::int16_t, float, float) { BottomKeysAtRest(); }

void Form::BottomKeysAtRest() {
  PaintPlainBottomKey(*this, HotspotId::imKeySL);
  PaintPlainBottomKey(*this, HotspotId::imKeyNG);
  const Hotspot& exit = hs(HotspotId::imExit);
  d.PaintPicture(sp.pbExitBack, exit.Left, exit.Top, kExitBackSize, kExitBackSize, 0, 0);
  // Door frame 0 is the closed door.
  d.PaintPicture(sp.pbExit, kExitDoorX, kExitDoorY, kDoorSize, kDoorSize, 0, 0);
  tExitAni().SetEnabled(false);
  hs(HotspotId::imKeyNGSLQBG).Visible = false;
}

// The pointer has left the window, which it may do without crossing any
// surround (straight out over the door, say): leaving the window is leaving
// every key, so each lit key goes plain and the door closes and stops, as
// the surround would have had it. The route's marks go too.
void Form::PointerLeft() {
  HideRoute();
  if (hs(HotspotId::imKeyNGSLQBG).Visible || tExitAni().Enabled()) BottomKeysAtRest();
  if (hs(HotspotId::imKeyNPBG).Visible) NewPlayerKeyAtRest();
  if (hs(HotspotId::imKeyDPBG).Visible) DeleteKeyAtRest();
  if (hs(HotspotId::imKeyEYNenterBG).Visible) EnterKeyAtRest();
}

// A frame of a key's picture (its row of the controls' table) over the key.
void Form::PaintKeyFrame(HotspotId id, int frame) {
  const Hotspot& key = hs(id);
  d.PaintPicture(sp.*ControlPicture(id), key.Left, key.Top, key.Width, key.Height, 0, frame * key.Height);
}

}  // namespace glomb
