#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In the real window, a move that completes a run of five: Tester's saved
# game has four yellow balls in row 5 and a fifth elsewhere. A click on the
# fifth ball and one on the gap sends it there; the five leave the board,
# nothing else changes on it (a scoring move brings no new balls), and the
# score appears top left. The pointer stays where it clicked: what the move
# drew must reach the screen without any later event. The selected ball
# beeps with the machine's own sound, or silently where there is none:
# either way the game prints nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_move_ball.sh GLOMB_EXECUTABLE}

# The ball at (6, 7) goes to (5, 5) and completes a run of five.
start=$RUN_READY_BOARD
after=$RUN_DONE_BOARD

printf ' 5 Tester\r\n' >"$GLOMB_DIR/GlombList"
savegame_bytes "$start" "3 5 2" 0 >"$GLOMB_DIR/Tester"

GLOMB_REAL_AUDIO=1 glomb_start "$exe"
glomb_wait_window 20
shot="$GLOMB_SCRATCH/now.ppm"
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tester's row never appeared"

board_is() { [ "$(board_in "$shot")" = "$1" ]; }
click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
wait_until 10 board_is "$start" ||
  fail "Tester's saved game is not on the board; it shows
$(board_rows "$(board_in "$shot")")"
# A score of 0 is not shown; the slot as it is now, under the name's foot.
before="$GLOMB_SCRATCH/before.ppm"
cp "$shot" "$before"
score_slot_ink() { pixels_differing "$shot" 20 76 "$before" 20 76 120 30; }

# The selected ball pulses, with a beep each time.
read -r bx by <<<"$(cell_centre 6 7)"
click "$GLOMB_WINDOW" "$bx" "$by"
wait_for_pulse 6 7 5 || fail "the ball at (6, 7) does not pulse after a click on it"

read -r tx ty <<<"$(cell_centre 5 5)"
click "$GLOMB_WINDOW" "$tx" "$ty"
# From here on nothing touches the pointer or the keyboard.
scored() { board_is "$after" && [ "$(score_slot_ink)" -ge 30 ]; }
wait_until 10 scored ||
  fail "after the move the board shows
$(board_rows "$(board_in "$shot")")
instead of
$(board_rows "$after")
and the score slot has $(score_slot_ink) pixels changed"

glomb_running || fail "the game exited"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
echo "the run of five left the board and the score appeared, with the pointer still"
