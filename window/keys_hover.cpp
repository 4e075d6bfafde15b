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

// --- New player: not while a name is being typed over the panel ------------

void Form::imKeyNP_MouseMove(std::int16_t, std::int16_t, float, float) {
  if (Showing() == Screen::NameEntry) return;
  SetKeyLook(HotspotId::imKeyNP, KeyLook::Lit);
  hs(HotspotId::imKeyNPBG).Visible = true;
}

void Form::imKeyNPBG_MouseMove(std::int16_t, std::int16_t, float, float) { KeyAtRest(HotspotId::imKeyNP); }

// --- Delete player -----------------------------------------------------------

void Form::imKeyDP_MouseMove(std::int16_t, std::int16_t, float, float) {
  SetKeyLook(HotspotId::imKeyDP, KeyLook::Lit);
  hs(HotspotId::imKeyDPBG).Visible = true;
}

void Form::imKeyDPBG_MouseMove(std::int16_t, std::int16_t, float, float) { KeyAtRest(HotspotId::imKeyDP); }

// --- Name confirm --------------------------------------------------------------

void Form::imKeyEYNenter_MouseMove(std::int16_t, std::int16_t, float, float) {
  SetKeyLook(HotspotId::imKeyEYNenter, KeyLook::Lit);
  hs(HotspotId::imKeyEYNenterBG).Visible = true;
}

void Form::imKeyEYNenterBG_MouseMove(std::int16_t, std::int16_t, float, float) {
  KeyAtRest(HotspotId::imKeyEYNenter);
}

// --- Back at rest ------------------------------------------------------------

void Form::KeyAtRest(HotspotId key) {
  if (key == HotspotId::imKeyNP && Showing() == Screen::NameEntry) return;
  SetKeyLook(key, KeyLook::AtRest);
  const HotspotId surround = key == HotspotId::imKeyNP   ? HotspotId::imKeyNPBG
                             : key == HotspotId::imKeyDP ? HotspotId::imKeyDPBG
                                                         : HotspotId::imKeyEYNenterBG;
  hs(surround).Visible = false;
}

// --- New Game, Menu and the exit door: one surround for the three ------------
// New Game and Menu sit side by side; lighting one puts the other back, so a
// pointer that goes straight from one to the other never leaves both lit.

void Form::imKeySL_MouseMove(std::int16_t, std::int16_t, float, float) {
  SetKeyLook(HotspotId::imKeySL, KeyLook::Lit);
  SetKeyLook(HotspotId::imKeyNG, KeyLook::AtRest);
  hs(HotspotId::imKeyNGSLQBG).Visible = true;
}

void Form::imKeyNG_MouseMove(std::int16_t, std::int16_t, float, float) {
  SetKeyLook(HotspotId::imKeyNG, KeyLook::Lit);
  SetKeyLook(HotspotId::imKeySL, KeyLook::AtRest);
  hs(HotspotId::imKeyNGSLQBG).Visible = true;
}

// Leaving the bottom keys: both plain, and the exit door closed and still,
// whatever its animation was showing.
void Form::imKeyNGSLQBG_MouseMove(std::int16_t, std::int16_t, float, float) { BottomKeysAtRest(); }

void Form::BottomKeysAtRest() {
  SetKeyLook(HotspotId::imKeySL, KeyLook::AtRest);
  SetKeyLook(HotspotId::imKeyNG, KeyLook::AtRest);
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
  if (hs(HotspotId::imKeyNPBG).Visible) KeyAtRest(HotspotId::imKeyNP);
  if (hs(HotspotId::imKeyDPBG).Visible) KeyAtRest(HotspotId::imKeyDP);
  if (hs(HotspotId::imKeyEYNenterBG).Visible) KeyAtRest(HotspotId::imKeyEYNenter);
}

// The lit and pressed looks are the frames of the key's picture (its row of
// the controls' table), lit on top, pressed below. The plain look is what
// lies under the key: the panel's for New and Delete, the background's for
// New Game and Menu, and the name-entry panel's for the confirm key, whose
// frames are larger than its hotspot and whose plain key lies a pixel left
// of them.
void Form::SetKeyLook(HotspotId id, KeyLook look) {
  const Hotspot& key = hs(id);
  Rect frame{key.Left, key.Top, key.Width, key.Height};
  if (id == HotspotId::imKeyEYNenter) frame = {kEnterX, kEnterY, kEnterW, kEnterH};
  if (look != KeyLook::AtRest) {
    const int row = look == KeyLook::Lit ? 0 : 1;
    d.PaintPicture(sp.*ControlPicture(id), frame.x, frame.y, frame.w, frame.h, 0, row * frame.h);
    return;
  }
  switch (id) {
    case HotspotId::imKeyNP:
    case HotspotId::imKeyDP:
      d.PaintPicture(sp.pbMenu, key.Left, key.Top, kPanelKeyW, kPanelKeyH, key.Left - kBoardX, key.Top - kBoardY);
      break;
    case HotspotId::imKeyNG:
    case HotspotId::imKeySL:
      d.PaintPicture(sp.pbForm, key.Left, key.Top, kBottomKeyW, kBottomKeyH, key.Left, key.Top);
      break;
    case HotspotId::imKeyEYNenter:
      d.PaintPicture(sp.pbEYN, kEnterPlainX, kEnterPlainY, kEnterW, kEnterH, kEnterPlainX - kEYN.x,
                     kEnterPlainY - kEYN.y);
      break;
    default: break;
  }
}

}  // namespace glomb
