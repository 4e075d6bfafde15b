#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a real window manager (openbox, as Debian ships it), which takes
# the move a press on the marble asks for: a drag moves the window once,
# by the pointer's way; afterwards a click on the panel's row picks the
# row and leaves the window where the drag put it; a ball moves and
# completes a run; and the window manager's close saves the game exactly
# and ends the program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Run again inside a private X server with openbox when none manages this one.
if [ -z "${GLOMB_WM:-}" ]; then
  GLOMB_WM=openbox exec "$here/run_in_xvfb.sh" "$here/test_window_manager.sh" "$@"
fi
. "$here/lib.sh"

exe=${1:?usage: test_window_manager.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"

printf ' 5 Tester\r\n' >"$GLOMB_DIR/GlombList"
savegame_bytes "$RUN_READY_BOARD" "3 5 2" 0 >"$GLOMB_DIR/Tester"

glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tester's row never appeared"
window_geometry "$GLOMB_WINDOW"
x0=$WIN_X y0=$WIN_Y

# On the marble right of the right column.
drag 600 300 40 30
want_x=$((x0 + 40)) want_y=$((y0 + 30))
wait_window_at "$want_x" "$want_y" 5 ||
  fail "the drag took the window from $x0,$y0 to $WIN_X,$WIN_Y, not to $want_x,$want_y"

click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
board_is() { [ "$(board_in "$shot")" = "$1" ]; }
wait_until 10 board_is "$RUN_READY_BOARD" ||
  fail "a click on Tester's row after the drag did not load the game; the board shows
$(board_rows "$(board_in "$shot")")"
window_geometry "$GLOMB_WINDOW"
[ "$WIN_X,$WIN_Y" = "$want_x,$want_y" ] ||
  fail "the click after the drag moved the window from $want_x,$want_y to $WIN_X,$WIN_Y"

# The ball at (6, 7) to (5, 5): a run of five leaves the board.
read -r bx by <<<"$(cell_centre 6 7)"
click "$GLOMB_WINDOW" "$bx" "$by"
wait_for_pulse 6 7 5 || fail "the ball at (6, 7) does not pulse after a click on it"
read -r tx ty <<<"$(cell_centre 5 5)"
click "$GLOMB_WINDOW" "$tx" "$ty"
wait_until 10 board_is "$RUN_DONE_BOARD" ||
  fail "after the move the board shows
$(board_rows "$(board_in "$shot")")"
window_geometry "$GLOMB_WINDOW"
[ "$WIN_X,$WIN_Y" = "$want_x,$want_y" ] || fail "the move of a ball moved the window to $WIN_X,$WIN_Y"

# The window manager's close: the game as it stands is saved, with the
# five points, and the program ends by itself.
wmctrl -c Glomb || fail "wmctrl found no window to close"
glomb_wait_exit 10 || fail "the window manager's close did not end the game"
[ "$GLOMB_STATUS" = 0 ] || fail "after the close the game ended with status $GLOMB_STATUS"
want="$GLOMB_SCRATCH/saved.bin"
savegame_bytes "$RUN_DONE_BOARD" "3 5 2" 5 >"$want"
cmp -s "$want" "$GLOMB_DIR/Tester" || fail "after the close Tester's file holds
$(od -c "$GLOMB_DIR/Tester" | head -n 20)"
expect_bytes "$GLOMB_DIR/GlombList" "the roster after the close" ' 5 Tester\r\n'
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
echo "under openbox one drag moved the window once; a click, a move and the close acted and saved"
