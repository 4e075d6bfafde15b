#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The frameless window is moved by dragging the marble around the board.
# Xvfb has no window manager, so the game must move the window itself. At
# scale 1 and 2, from the player panel: a press-drag on the board moves
# nothing; a drag on the marble moves the window by exactly the pointer's
# way; the pointer moving with the button up afterwards moves nothing; a
# second drag from another marble point, whose first step leaves the
# window, moves it again. Only the right sum of all four ends where the
# window must end. Then a click on the panel's
# row acts as a click, and the window stays put. Last, a drag whose first
# step comes between SDL letting go of the pointer and the game taking it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Room for the doubled window: run again inside a private X server of
# 1600 x 1200 when run_in_xvfb.sh's usual screen is smaller.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
if [ "$screen_w" -lt 1600 ] || [ "$screen_h" -lt 1200 ]; then
  [ -z "${GLOMB_XVFB_SCREEN:-}" ] || { echo "FAIL: no 1600 x 1200 screen" >&2; exit 1; }
  GLOMB_XVFB_SCREEN=1600x1200 exec "$here/run_in_xvfb.sh" "$here/test_drag.sh" "$@"
fi
. "$here/lib.sh"

exe=${1:?usage: test_drag.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"

for k in 1 2; do
  glomb_fresh_dir
  glomb_start_with "$exe" --scale "$k"
  glomb_wait_window 20
  wait_until_scaled "$k" 10 panel_with_rows 1 "$shot" || fail "at scale $k the panel never appeared"
  window_geometry "$GLOMB_WINDOW"
  x0=$WIN_X y0=$WIN_Y

  # On the board, below the panel's one row: the game's, not a handle. (At
  # scale 2 the same window pixel read as a game pixel would be marble.)
  drag $((300 * k)) $((200 * k)) 40 30
  # On the marble right of the right column.
  drag $((600 * k)) $((300 * k)) 40 30
  xdotool mousemove_relative -- 25 15
  # On the marble in the bottom left corner, 20 game pixels from the left
  # edge: the first step takes the pointer 10 pixels out over that edge,
  # and the window must follow it there before the second step brings it
  # back (the window losing its pointer does not end a drag).
  out=$((20 * k + 10))
  xdotool mousemove --window "$GLOMB_WINDOW" $((20 * k)) $((460 * k)) mousedown 1 || fail "cannot press at the corner"
  xdotool mousemove_relative -- "-$out" 0
  wait_window_at $((x0 + 40 - out)) $((y0 + 30)) 5 ||
    fail "at scale $k the pointer leaving the window ended the drag at $WIN_X,$WIN_Y"
  xdotool mousemove_relative -- $((out - 20)) -10
  xdotool mouseup 1

  want_x=$((x0 + 20)) want_y=$((y0 + 20))
  wait_window_at "$want_x" "$want_y" 5 ||
    fail "at scale $k the window went from $x0,$y0 to $WIN_X,$WIN_Y, not to $want_x,$want_y"
  # The presses on the marble did nothing to the game: the panel is as it was.
  wait_until_scaled "$k" 5 panel_with_rows 1 "$shot" || fail "at scale $k the panel changed"

  # The drags are over: a click on the panel's row plays Tarvel's game and
  # moves nothing.
  click "$GLOMB_WINDOW" $((300 * k)) $((k * $(panel_row_y 1)))
  wait_until_scaled "$k" 10 new_game_shown "$shot" ||
    fail "at scale $k a click on the panel's row after the drags did not start the game"
  window_geometry "$GLOMB_WINDOW"
  [ "$WIN_X,$WIN_Y" = "$want_x,$want_y" ] ||
    fail "at scale $k the click after the drags moved the window to $WIN_X,$WIN_Y"
  [ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
done

# A drag whose first step comes while the pointer is no one's: SDL lets go
# of it to ask for a move that no window manager takes, and the game grabs
# it a moment later. gdb holds the game in that moment (the let-go has
# reached the server) while the pointer moves up; the window must follow
# it there all the same, with no second step to remind it.
command -v gdb >/dev/null || fail "gdb is needed to hold the game between the two"
glomb_fresh_dir
glomb_start_with "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel never appeared"
window_geometry "$GLOMB_WINDOW"
x0=$WIN_X y0=$WIN_Y
xdotool mousemove --window "$GLOMB_WINDOW" 600 300
held="$GLOMB_SCRATCH/gdb.log"
timeout 120 gdb -batch -nx -p "$GLOMB_PID" -ex 'break XUngrabPointer' -ex continue -ex 'set $d = $rdi' \
  -ex finish -ex 'call (int)XFlush($d)' -ex 'shell xdotool mousemove_relative -- 0 -25' -ex detach >"$held" 2>&1 &
gdb_pid=$!
wait_until 60 grep -q '^Breakpoint 1 at' "$held" || fail "gdb did not take hold of the game"
xdotool mousedown 1
wait "$gdb_pid" || true
grep -q 'hit Breakpoint 1' "$held" || fail "the press on the marble never let go of the pointer"
wait_window_at "$x0" $((y0 - 25)) 5 ||
  fail "a step while the pointer was no one's left the window at $WIN_X,$WIN_Y, not at $x0,$((y0 - 25))"
xdotool mouseup 1
wait_window_at "$x0" $((y0 - 25)) 5 || fail "the release moved the window to $WIN_X,$WIN_Y"
echo "the marble moved the window by the pointer's way at scale 1 and 2; the board and a free pointer moved nothing; a click afterwards played; a step while the pointer was no one's was followed"
