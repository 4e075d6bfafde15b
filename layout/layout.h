// SPDX-License-Identifier: GPL-3.0-or-later
// Every place and size on the 640 x 480 window that the handlers draw at,
// named once; rectangles are x, y, width, height in window pixels.
#pragma once

#include <array>
#include <cstdint>

#include "display/image.h"

namespace glomb {

// --- The board and its cells ------------------------------------------------
// Cell (x, y), column and row 1..9, is the 36 x 36 square whose top-left
// corner is (CellLeft(x), CellTop(y)).
constexpr int kBoardX = 161, kBoardY = 71, kCell = 36, kBoardSize = 324;
constexpr int CellLeft(int x) { return kBoardX + kCell * (x - 1); }
constexpr int CellTop(int y) { return kBoardY + kCell * (y - 1); }

// The three previews of the next colours ([1..3]), a cell each.
constexpr std::array<int, 4> kNextX = {0, 242, 304, 365};
constexpr int kNextY = 25;

// --- Name and score slots ([1] the game on the board, [2] the leader) ------
constexpr std::array<int, 3> kNameX = {0, 20, 502}, kScoreX = {0, 20, 502};
constexpr int kNameY = 48, kScoreY = 74;
// The box cleared under each text; the score's sits 2 pixels lower.
constexpr int kSlotBoxW = 120, kSlotBoxH = 30, kScoreBoxDY = 2;
// The first pixel right of each slot's sunken writing surface: text ends
// before it, so it never runs over the bevel.
constexpr std::array<int, 3> kSlotInnerRight = {0, 143, 623};
// Slot text is a face of this size with a shadow one point larger.
constexpr double kSlotPoints = 20;

// --- Score columns ([1] left, [2] right) -----------------------------------
constexpr std::array<int, 3> kKolonnaX = {0, 44, 506};
constexpr int kKolonnaY = 420;                      // the line both stand on
constexpr int kColumnW = 91;
constexpr int kColumnMinH = 83, kColumnRise = 182;  // height at 0, and added at 1
constexpr int kColumnClearY = 150, kColumnClearH = 250;
constexpr int kFootDX = 22, kFootW = 48, kFootH = 10;  // the foot, from the column's left

// --- Keys (their places are their hotspots') -------------------------------
constexpr int kBottomKeyW = 51, kBottomKeyH = 47;  // New Game, Menu
constexpr int kPanelKeyW = 42, kPanelKeyH = 55;    // New player, Delete

// --- The player panel over the board ---------------------------------------
// Row r's face text has its top at 30 r + 71, its shadow 2 pixels lower and
// 5 to the left; names at 216, scores at 361.
constexpr int kRowPitch = 30, kRowTop = kBoardY;
constexpr int RowFaceY(int r) { return kRowPitch * r + kRowTop; }
constexpr int kRowNameX = 216, kRowScoreX = 361;
constexpr int kRowShadowDX = -5, kRowShadowDY = 2;
constexpr double kRowPoints = 20;
// Row r answers to clicks from window y = 30 r + 70 down to 30 r + 99.
constexpr int kRowHitTop = 70;
// Where row r may ink: between the New and the Delete key, which stand
// inside the panel and keep whatever look they have, from a little above
// its face's top to below its shadow's descenders.
constexpr int kRowsLeft = 204, kRowsRight = 436;
constexpr Rect RowArea(int r) { return {kRowsLeft, RowFaceY(r) - 4, kRowsRight - kRowsLeft, kRowPitch + 12}; }

// --- The name entry ----------------------------------------------------------
constexpr Rect kEYN = {183, 164, 337, 108};          // pbEYN on the window
constexpr Rect kEYNField = {211, 176, 220, 65};      // its empty text field
constexpr int kEnterX = 443, kEnterY = 177;          // the enter key's frames
constexpr int kEnterW = 64, kEnterH = 63;
// The panel's own key lies one pixel left of where the frames go.
constexpr int kEnterPlainX = 442, kEnterPlainY = 177;
constexpr int kNewNameX = 217, kNewNameY = 189;      // the name's face
constexpr double kNewNamePoints = 22;

// Slot and name-entry text: the shadow 3 pixels left and 3 down.
constexpr int kShadowDX = -3, kShadowDY = 3;

// A text drawn twice: a shadow, then the face over it. The shadow stands
// (shadowDX, shadowDY) from the face and is `shadowGrow` points larger.
struct ShadowedLook {
  int shadowDX, shadowDY;
  double shadowGrow;
  bool shadowBold, faceBold;
  std::uint32_t shadowColor, faceColor;  // 0x00BBGGRR
};

// --- The exit key --------------------------------------------------------------
// The door's frames stand 5 pixels left of and above the hotspot's corner;
// the saved background starts at that corner.
constexpr int kExitDoorX = 371, kExitDoorY = 416, kDoorSize = 36;
constexpr int kExitBackSize = 60;
constexpr int kArrowSize = 32;
constexpr int kDoorFrames = 15;
// The glide: five steps of 30 ms ending with the arrow's tip here, from
// the hotspot's corner; then a door frame every 100 ms.
constexpr int kGlideSteps = 5, kGlideMs = 30, kDoorMs = 100;
constexpr int kRestX = 14, kRestY = 8;

// --- The speaker and help marks ---------------------------------------------
// On the marble between the player's slot and the coming balls, clear of
// every other part: a click on the speaker turns the sound off or on, as M
// does; its sheet holds the mark with the sound on, then with the sound
// off. A click on the help mark beside it shows the key card, as F1 does.
constexpr Rect kSoundMark = {161, 22, 28, 26};
constexpr Rect kHelpMark = {195, 22, 28, 26};

// --- Notices -------------------------------------------------------------------
// The tablet centred over the board, as tall as its text needs: at least
// kNoticeH, at most the board. The field its text is printed in (the
// tablet's own pale field, less a margin) starts at kNoticeTextX,
// kNoticeTextY on the tablet and ends kNoticeTextBelow above its bottom.
constexpr int kNoticeW = 312, kNoticeH = 100, kNoticeMaxH = kBoardSize;
constexpr int kNoticeX = kBoardX + (kBoardSize - kNoticeW) / 2;
constexpr int kNoticeTextX = 34, kNoticeTextY = 14, kNoticeTextW = 244, kNoticeTextBelow = 14;
// The tablet's bottom rows, shown whole under its top at any height, and
// the rows above them over which the two are blended.
constexpr int kNoticeFoot = 40, kNoticeBlend = 16;
constexpr double kNoticePoints = 11;

// --- Key card ------------------------------------------------------------------
// A tablet over the middle of the window, the board and the keys around it
// under it: wider than the board so that what a key does reads on one line
// in every language, and tall enough for rows still to come. The field its
// text is printed in (the tablet's pale field, less a margin), on the
// tablet.
constexpr int kKeyCardX = 80, kKeyCardY = 20, kKeyCardW = 480, kKeyCardH = 440;
constexpr int kKeyCardTextX = 21, kKeyCardTextY = 18, kKeyCardTextW = kKeyCardW - 42,
              kKeyCardTextH = kKeyCardH - 34;
// The largest size the card's text is printed at; a longer text is set
// smaller, down to what still reads well.
constexpr double kKeyCardPoints = 10;

// --- Timers --------------------------------------------------------------------
constexpr int kAniMs = 40, kSelAniMs = 300, kGameOverMs = 2000;
// How long a refused cell flashes: a glance, shorter than any pause.
constexpr int kRefusedMs = 200;

// --- The final score over the game-over picture --------------------------------
// The picture's inner ring, on the window: the score is set on marble
// inside it, and a new best on a marble plaque below the ring, clear of the
// corner ornaments.
constexpr int kRingCX = kBoardX + 162, kRingCY = kBoardY + 162, kRingInnerR = 30;
constexpr Rect kBestPlaque = {kBoardX + 107, kBoardY + 248, 110, 30};
constexpr double kFinalScorePoints = 18, kBestPoints = 14;
// The least size of the plaque's word, the margin it keeps from the
// plaque's edges, and how far the shadow reaches beyond the face's ink.
constexpr double kLeastBestPoints = 8;
constexpr int kBestMargin = 6, kShadowSpread = 3;

}  // namespace glomb
