// SPDX-License-Identifier: GPL-3.0-or-later
// The background half of the asset tool: the window background, the board,
// the New Game and Menu keys, the exit door, the score columns and their
// feet, the cursor and the icon. Every picture that sits on the background
// is cut from the same drawing so it fits there without a seam.
#include <cmath>

#include "tools/art/bg_parts.h"

namespace art {

void DrawBackgroundArt() {
  using namespace bg;
  Image base = DrawFormBase();

  Image form = base;
  DrawKey(form, true, KeyLook::kPlain);
  DrawKey(form, false, KeyLook::kPlain);
  DrawDoor(form, 0);
  SaveImageOpaque(form, "pbForm");

  SaveImageOpaque(DrawBoard(), "pbPole");

  // Key sheets: lit above pressed, each frame the key in place on the
  // background, 56 wide so the unused columns continue the stone.
  for (bool ng : {true, false}) {
    int kx = ng ? kKeyNGX : kKeySLX;
    Image sheet(56, 2 * kKeyH);
    int row = 0;
    for (KeyLook look : {KeyLook::kLit, KeyLook::kPressed}) {
      Image pic = form;
      DrawKey(pic, ng, look);
      for (int y = 0; y < kKeyH; ++y)
        for (int x = 0; x < 56; ++x) sheet.At(x, row * kKeyH + y) = pic.At(kx + x, kKeyY + y);
      ++row;
    }
    SaveImageOpaque(sheet, ng ? "pbKeyNG" : "pbKeySL");
  }

  Image door(kDoorSize, 16 * kDoorSize);
  for (int f = 0; f < 16; ++f) {
    Image pic = base;
    DrawKey(pic, true, KeyLook::kPlain);
    DrawKey(pic, false, KeyLook::kPlain);
    DrawDoor(pic, f);
    for (int y = 0; y < kDoorSize; ++y)
      for (int x = 0; x < kDoorSize; ++x) door.At(x, f * kDoorSize + y) = pic.At(kDoorX + x, kDoorY + y);
  }
  SaveImageOpaque(door, "pbExit");

  // The speaker mark, sound on above sound off, each cut from the form.
  Image sound(kSoundW, 2 * kSoundH);
  for (int f = 0; f < 2; ++f) {
    Image pic = form;
    DrawSoundMark(pic, f == 0);
    for (int y = 0; y < kSoundH; ++y)
      for (int x = 0; x < kSoundW; ++x) sound.At(x, f * kSoundH + y) = pic.At(kSoundX + x, kSoundY + y);
  }
  SaveImageOpaque(sound, "pbSound");

  // The help mark beside it, cut from the form the same way.
  Image help(kSoundW, kSoundH);
  {
    Image pic = form;
    DrawHelpMark(pic);
    for (int y = 0; y < kSoundH; ++y)
      for (int x = 0; x < kSoundW; ++x) help.At(x, y) = pic.At(kHelpX + x, kHelpY + y);
  }
  SaveImageOpaque(help, "pbHelp");

  // The columns stand in the dark niches; their edges blend into its stone.
  Image column;
  Mask cover;
  DrawColumn(column, cover);
  // One colour for both, so the right column stays the exact mirror.
  Rgb a = Average(form, kColumnX[0], 150, 91, 250), b = Average(form, kColumnX[1], 150, 91, 250);
  Rgb niche = Mix(a, b, 0.5);
  SaveImageKeyed(column, cover, "pbKol1", niche);
  Image mirrored(column.w, column.h);
  Mask mcover(column.w, column.h);
  for (int y = 0; y < column.h; ++y)
    for (int x = 0; x < column.w; ++x) {
      mirrored.At(x, y) = column.At(column.w - 1 - x, y);
      mcover.Ref(x, y) = cover.At(column.w - 1 - x, y);
    }
  SaveImageKeyed(mirrored, mcover, "pbKol2", niche);

  // The feet: the pedestal's own stone, with the shaft showing through a
  // downward arc where it stands in the pedestal's top.
  for (int i = 0; i < 2; ++i) {
    Image foot = form.Crop(kFootX[i], kFootY, 48, 10);
    double centre = i == 0 ? 23.0 : 24.0;  // the shaft's middle, in the foot
    Mask open = MakeMask(48, 10, [&](cairo_t* cr) {
      cairo_move_to(cr, centre - 23, -1);
      cairo_line_to(cr, centre - 23, 2);
      for (int k = 0; k <= 46; ++k) {
        double u = (k - 23) / 23.0;
        cairo_line_to(cr, centre - 23 + k, 2 + 4.5 * std::sqrt(std::max(0.0, 1 - u * u)));
      }
      cairo_line_to(cr, centre + 23, -1);
      cairo_close_path(cr);
      cairo_fill(cr);
    });
    // A thin shadow just under the arc where the shaft meets the stone; the
    // rest of the strip stays exactly the pedestal of the background.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 48; ++x) {
        double u = (x + 0.5 - centre) / 23.0;
        if (std::fabs(u) >= 1) continue;
        double d = y + 0.5 - (2 + 4.5 * std::sqrt(1 - u * u));
        if (d <= 0 || d > 3) continue;
        double t = 0.55 * std::exp(-d / 0.9) * std::sqrt(1 - u * u);
        foot.At(x, y) = Scale(foot.At(x, y), 1 - t);
      }
    Mask keep(48, 10);
    for (int k = 0; k < 480; ++k) keep.a[k] = 1.f - open.a[k];
    Rgb shaftFoot = Average(column, 22, 250, 46, 10);
    SaveImageKeyed(foot, keep, i == 0 ? "pbKolNiz1" : "pbKolNiz2", shaftFoot);
  }

  SaveCursor();
  SaveIcon();
}

}  // namespace art

