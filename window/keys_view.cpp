// SPDX-License-Identifier: GPL-3.0-or-later
// The keys' looks and their surrounds. Every call paints the look afresh
// (not only a change of it), so a pressed frame left by a click gives way
// at once.
#include "window/keys_view.h"

#include "window/game_controls.h"

namespace glomb {
namespace {
HotspotId SurroundOf(HotspotId key) {
  switch (key) {
    case HotspotId::imKeyNP: return HotspotId::imKeyNPBG;
    case HotspotId::imKeyDP: return HotspotId::imKeyDPBG;
    case HotspotId::imKeyEYNenter: return HotspotId::imKeyEYNenterBG;
    default: return HotspotId::imKeyNGSLQBG;
  }
}
}  // namespace

void KeysView::Light(HotspotId key) {
  SetKeyLook(key, KeyLook::Lit);
  // New Game and Menu sit side by side: a pointer that goes straight from
  // one to the other never leaves both lit.
  if (key == HotspotId::imKeySL) SetKeyLook(HotspotId::imKeyNG, KeyLook::AtRest);
  if (key == HotspotId::imKeyNG) SetKeyLook(HotspotId::imKeySL, KeyLook::AtRest);
  d_.hotspot(SurroundOf(key)).Visible = true;
}

void KeysView::KeyAtRest(HotspotId key) {
  SetKeyLook(key, KeyLook::AtRest);
  d_.hotspot(SurroundOf(key)).Visible = false;
}

void KeysView::BottomKeysAtRest() {
  SetKeyLook(HotspotId::imKeySL, KeyLook::AtRest);
  SetKeyLook(HotspotId::imKeyNG, KeyLook::AtRest);
  d_.hotspot(HotspotId::imKeyNGSLQBG).Visible = false;
}

// The lit and pressed looks are the frames of the key's picture (its row of
// the controls' table), lit on top, pressed below. The plain look is what
// lies under the key: the panel's for New and Delete, the background's for
// New Game and Menu, and the name-entry panel's for the confirm key, whose
// frames are larger than its hotspot and whose plain key lies a pixel left
// of them.
void KeysView::SetKeyLook(HotspotId id, KeyLook look) {
  const Hotspot& key = d_.hotspot(id);
  Rect frame{key.Left, key.Top, key.Width, key.Height};
  if (id == HotspotId::imKeyEYNenter) frame = {kEnterX, kEnterY, kEnterW, kEnterH};
  if (look != KeyLook::AtRest) {
    const int row = look == KeyLook::Lit ? 0 : 1;
    d_.PaintPicture(sp_.*ControlPicture(id), frame.x, frame.y, frame.w, frame.h, 0, row * frame.h);
    return;
  }
  switch (id) {
    case HotspotId::imKeyNP:
    case HotspotId::imKeyDP:
      d_.PaintPicture(sp_.pbMenu, key.Left, key.Top, kPanelKeyW, kPanelKeyH, key.Left - kBoardX, key.Top - kBoardY);
      break;
    case HotspotId::imKeyNG:
    case HotspotId::imKeySL:
      d_.PaintPicture(sp_.pbForm, key.Left, key.Top, kBottomKeyW, kBottomKeyH, key.Left, key.Top);
      break;
    case HotspotId::imKeyEYNenter:
      d_.PaintPicture(sp_.pbEYN, kEnterPlainX, kEnterPlainY, kEnterW, kEnterH, kEnterPlainX - kEYN.x,
                      kEnterPlainY - kEYN.y);
      break;
    default: break;
  }
}

}  // namespace glomb
