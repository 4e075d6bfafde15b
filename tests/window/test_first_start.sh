#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The first start in an empty directory: the game writes the default roster
# (Tarvel alone, best score 1) and Tarvel's empty saved game, byte for byte,
# and shows the player panel with Tarvel's row and no other. A left click on
# the row starts Tarvel's game: the panel leaves, the board shows its tiles
# with the three balls of a new game, and Tarvel's name is shown top left.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_first_start.sh GLOMB_EXECUTABLE}

glomb_start "$exe"
glomb_wait_window 20
window_geometry "$GLOMB_WINDOW"
wait_until 10 panel_with_rows 1 "$GLOMB_SCRATCH/now.ppm" ||
  fail "the panel with one row never appeared"
panel="$GLOMB_SCRATCH/panel.ppm"
cp "$GLOMB_SCRATCH/now.ppm" "$panel"

# Both files are written before the first frame.
expect_bytes "$GLOMB_DIR/GlombList" "the default roster" ' 1  Tarvel\r\n'
expect_bytes "$GLOMB_DIR/Tarvel" "Tarvel's saved game" '0\r\n'
files=$(game_files | tr '\n' ' ')
[ "$files" = "GlombList Tarvel " ] || fail "the game's directory holds $files"

# The panel itself does not read as a board, so the board below cannot be
# the panel read wrongly.
[[ $(board_in "$panel") == *'?'* ]] || fail "the panel reads as a board"

# A new game: every cell an empty tile but the three new balls at rest.
new_game_shown() {
  local board
  board=$(board_in "$GLOMB_SCRATCH/now.ppm")
  [[ $board != *'?'* ]] && [ "$(board_balls "$board")" = 3 ]
}
row_y=$(panel_row_y 1)
click "$GLOMB_WINDOW" 300 "$row_y"
wait_until 10 new_game_shown ||
  fail "no new game on the board after the click on Tarvel's row; it shows
$(board_rows "$(board_in "$GLOMB_SCRATCH/now.ppm")")"
# Tarvel's name in the name slot at the top left.
named=$(pixels_differing "$GLOMB_SCRATCH/now.ppm" 20 48 "$GLOMB_ASSETS/pbForm.png" 20 48 120 30)
[ "$named" -ge 100 ] || fail "no name in the top left slot ($named pixels changed)"

status=0
glomb_stop || status=$?
[ "$status" = 0 ] || fail "the game ended with status $status"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
echo "first start: default roster and Tarvel's file written, panel shown, Tarvel's new game started"
