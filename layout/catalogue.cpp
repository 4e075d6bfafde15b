// SPDX-License-Identifier: GPL-3.0-or-later
// The window's stored layout: the sheets and the board's cells as data.
#include "layout/catalogue.h"

#include <cmath>

namespace glomb {

const std::array<SheetSpec, 28> kSheets = {{
    {"pbForm", 640, 480, 480, false},
    {"pbPole", 324, 324, 324, false},
    {"pbMenu", 324, 324, 324, false},
    {"pbGameOver", 324, 324, 324, true},
    {"pbShar1", 36, 216, 36, true},
    {"pbShar2", 36, 216, 36, true},
    {"pbShar3", 36, 216, 36, true},
    {"pbShar4", 36, 216, 36, true},
    {"pbShar5", 36, 216, 36, true},
    {"pbShar6", 36, 216, 36, true},
    {"pbShar7", 36, 216, 36, true},
    {"pbKol1", 91, 265, 265, true},
    {"pbKol2", 91, 265, 265, true},
    {"pbKolNiz1", 48, 10, 10, true},
    {"pbKolNiz2", 48, 10, 10, true},
    {"pbKeyNG", 56, 94, 47, false},
    {"pbKeySL", 56, 94, 47, false},
    {"pbKeyNP", 42, 110, 55, false},
    {"pbKeyDP", 42, 110, 55, false},
    {"pbEYN", 337, 108, 108, true},
    {"pbEYNEnter", 64, 126, 63, false},
    {"pbExit", 36, 576, 36, false},
    {"pbNotice", 312, 324, 324, false},
    {"pbKeyCard", 480, 440, 440, false},
    {"pbBoardFrame", 36, 36, 36, true},
    {"pbSound", 28, 52, 26, false},
    {"pbHelp", 28, 26, 26, false},
    // The cursor: key colour marks its transparent pixels.
    {"cursor", 32, 32, 32, true},
}};

Picture& SheetOf(Sprites& s, std::size_t index) {
  switch (index) {
    case 0: return s.pbForm;
    case 1: return s.pbPole;
    case 2: return s.pbMenu;
    case 3: return s.pbGameOver;
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: return s.pbShar[index - 3];
    case 11: case 12: return s.pbKol[index - 10];
    case 13: case 14: return s.pbKolNiz[index - 12];
    case 15: return s.pbKeyNG;
    case 16: return s.pbKeySL;
    case 17: return s.pbKeyNP;
    case 18: return s.pbKeyDP;
    case 19: return s.pbEYN;
    case 20: return s.pbEYNEnter;
    case 21: return s.pbExit;
    case 22: return s.pbNotice;
    case 23: return s.pbKeyCard;
    case 24: return s.pbBoardFrame;
    case 25: return s.pbSound;
    case 26: return s.pbHelp;
    default: return s.cursor;
  }
}

bool CellAt(float X, float Y, std::int16_t& x, std::int16_t& y) {
  const double fx = std::floor((X - kBoardX) / static_cast<double>(kCell) + 1.0);
  const double fy = std::floor((Y - kBoardY) / static_cast<double>(kCell) + 1.0);
  if (fx < 1 || fx > 9 || fy < 1 || fy > 9) return false;
  x = static_cast<std::int16_t>(fx);
  y = static_cast<std::int16_t>(fy);
  return true;
}

}  // namespace glomb
