#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A visit from the keyboard alone, the keys sent as a person types them
# (XTEST, to whichever window has the focus): the window takes the focus
# when it appears, Down and Enter play Tarvel's row, F1 shows the key card
# and Escape takes it away, a click on the help mark shows it again, an
# arrow shows the frame on the middle cell,
# and Ctrl+Q saves the game and ends the program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_keyboard.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"
card="$GLOMB_ASSETS/pbKeyCard.png"
frame="$GLOMB_ASSETS/pbBoardFrame.png"

glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tarvel's row never appeared"

# Nobody gave the window the focus: it took it itself.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$GLOMB_WINDOW" ]; }
wait_until 5 focused || fail "the window did not take the keyboard focus; $(xdotool getwindowfocus) has it"
# The pointer away from the window, so nothing reaches it through the pointer.
xdotool mousemove 2 2

xdotool key --delay 50 Down Return
wait_until 10 new_game_shown "$shot" || fail "Down and Enter did not play Tarvel's game"

# The card's carved border, as the picture holds it, over the window.
card_shown() { [ "$(pixels_differing "$shot" 80 20 "$card" 0 0 480 12)" -le 20 ]; }
xdotool key F1
wait_until 5 card_shown || fail "F1 showed no key card"
xdotool key Escape
board_back() { ! card_shown && new_game_shown "$shot"; }
wait_until 5 board_back || fail "Escape did not take the key card away"
running_after_escape=$(glomb_running && echo yes || echo no)
[ "$running_after_escape" = yes ] || fail "the Escape that closed the card did more"

# The help mark beside the speaker mark shows the same card on a click,
# and any key takes it away again.
click "$GLOMB_WINDOW" 209 35
wait_until 5 card_shown || fail "a click on the help mark showed no key card"
xdotool mousemove 2 2
xdotool key space
wait_until 5 board_back || fail "a key did not take the key card away"

# The frame's left side (its columns 1..4) over the middle cell (5, 5).
frame_shown() {
  [ "$(pixels_differing "$shot" $((BOARD_X + 4 * CELL + 1)) $((BOARD_Y + 4 * CELL + 8)) "$frame" 1 8 4 20)" -le 2 ]
}
board=$(board_in "$shot")
xdotool key Right
wait_until 5 frame_shown || fail "an arrow key showed no frame on the middle cell"

xdotool key ctrl+q
glomb_wait_exit 10 || fail "Ctrl+Q did not end the game"
[ "$GLOMB_STATUS" = 0 ] || fail "the game ended with status $GLOMB_STATUS"
saved=$(savegame_parse "$GLOMB_DIR/Tarvel") || fail "Tarvel's file holds no game after Ctrl+Q:
$(od -c "$GLOMB_DIR/Tarvel")"
[ "${saved%% *}" = "$board" ] || fail "the saved board is not the one shown"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
echo "keyboard: focus taken, a row played, the card (F1 and the help mark) and the frame shown, Ctrl+Q saved and left"
