#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard comes to the window by itself: another program's window
# holds the focus when the game starts, and the game takes it when it
# appears; given back to the other window, a click on the game brings it
# back, and a key then reaches the board.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_focus.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"
frame="$GLOMB_ASSETS/pbBoardFrame.png"

other_window
focus_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# focus_within SECONDS WINDOW: whether WINDOW has the focus within that time.
focus_within() {
  local end
  end=$(deadline "$1")
  until focus_on "$2"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
give_focus_to_other() {
  xdotool windowfocus --sync "$other" 2>/dev/null || true
  focus_within 5 "$other" || fail "cannot give the other window the focus"
}
give_focus_to_other

glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tarvel's row never appeared"
focus_within 5 "$GLOMB_WINDOW" ||
  fail "the window did not take the focus when it appeared; $(xdotool getwindowfocus) has it"

give_focus_to_other
click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
wait_until 10 new_game_shown "$shot" || fail "a click on Tarvel's row did not play the game"
focus_within 5 "$GLOMB_WINDOW" ||
  fail "a click on the window did not bring the focus back; $(xdotool getwindowfocus) has it"

# The pointer away from both windows, so that only the focus carries the key.
xdotool mousemove 1000 700
frame_shown() {
  [ "$(pixels_differing "$shot" $((BOARD_X + 4 * CELL + 1)) $((BOARD_Y + 4 * CELL + 8)) "$frame" 1 8 4 20)" -le 2 ]
}
xdotool key Right
wait_until 5 frame_shown || fail "an arrow key after the click did not reach the board"
glomb_stop
echo "focus: taken when the window appeared and when it was clicked"
