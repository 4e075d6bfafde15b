#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a Wayland compositor (weston, drawing into the test's X server), with
# WAYLAND_DISPLAY and without DISPLAY. The game's first frame there is, pixel
# for pixel, the first frame the same files give on X. With both displays
# set it opens on X, and on the compositor when SDL_VIDEODRIVER says so; a
# window without a surface is an error, not a blank window. A drag on the marble
# moves the frame by the pointer's way; a click on the panel's row loads
# Tester's game; a name typed is added; a ball moved completes a run; SIGTERM saves the game
# exactly. Started again: a second start ends by itself with status 0 and the
# first plays on; when the compositor is killed under a game, the game is
# saved as it stood on the board and the program ends with status 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# SDL's Wayland backend unloads libwayland and libdecor at its end, and the
# memory they keep for the process's life can then no longer be told apart
# by the leak checker of a sanitized build (it names no module): leaks are
# looked for in the X tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Run again inside a private X server with weston on it.
if [ "${GLOMB_WM:-}" != weston ]; then
  GLOMB_WM=weston exec "$here/run_in_xvfb.sh" "$here/test_wayland.sh" "$@"
fi
. "$here/lib.sh"

# One copy for every start: the frame on X and the frame on the compositor
# come from the same program even if the build changes meanwhile.
exe="$GLOMB_SCRATCH/glomb"
cp "${1:?usage: test_wayland.sh GLOMB_EXECUTABLE}" "$exe"
shot="$GLOMB_SCRATCH/now.ppm"
ref="$GLOMB_SCRATCH/x_first.ppm"
read -r out_w out_h <<<"${GLOMB_WESTON_SIZE/x/ }"

# Tester (best score 3) with a game one move from a run of five.
write_tester() {
  printf ' 3 Tester\r\n' >"$GLOMB_DIR/GlombList"
  savegame_bytes "$RUN_READY_BOARD" "3 5 2" 0 >"$GLOMB_DIR/Tester"
}
board_is() { [ "$(board_in "$shot")" = "$1" ]; }
shows() { board_is "$1" && [ "$(previews_in "$shot")" = "$2" ]; }

# The first frame on X, from files of their own: what the compositor must
# show. The X window lies over weston's, and X shots leave the pointer out.
write_tester
glomb_start_x "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "on X the panel with Tester's row never appeared"
window_shot "$ref"
glomb_stop || fail "on X the game ended with status $GLOMB_STATUS"

# With both DISPLAY and WAYLAND_DISPLAY set the game goes where SDL itself
# would, to X; SDL_VIDEODRIVER=wayland takes it to the compositor.
glomb_new_home
write_tester
_glomb_launch "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" SDL_AUDIODRIVER=dummy -- "$exe"
glomb_wait_window 20
wait_until 10 frame_equals "$ref" "$shot" || fail "with both displays set the X frame differs from the first"
glomb_stop || fail "with both displays set the game ended with status $GLOMB_STATUS"
glomb_new_home
write_tester
_glomb_launch "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy -- "$exe"
park_pointer
frame_wait_found "$ref" 20 || fail "with SDL_VIDEODRIVER=wayland the frame never appeared on the compositor"
! xdotool search --name '^Glomb$' >/dev/null 2>&1 || fail "with SDL_VIDEODRIVER=wayland the game opened a window on X"
glomb_stop || fail "with SDL_VIDEODRIVER=wayland the game ended with status $GLOMB_STATUS"

# Where SDL is kept from the texture that stands behind a Wayland window's
# surface, the window has none: the game says so in one line and ends with
# status 1, instead of showing a window that stays blank.
glomb_new_home
write_tester
_glomb_launch -u DISPLAY "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy -- "$exe"
glomb_wait_exit 10 || fail "without a surface the game was still running after $((10 * GLOMB_WAIT_SCALE)) s"
[ "$GLOMB_STATUS" = 1 ] || fail "without a surface the game ended with status $GLOMB_STATUS"
[ "$(wc -l <"$GLOMB_LOG")" = 1 ] && grep -q '^glomb: the window has no surface to draw on' "$GLOMB_LOG" ||
  fail "without a surface the game printed
$(cat "$GLOMB_LOG")"
: >"$GLOMB_LOG"
glomb_new_home
write_tester

# The same files on the compositor.
glomb_start_wayland "$exe"
frame_wait_found "$ref" 20 || fail "the game's frame never appeared on the compositor's output"
glomb_frames_from_root
wait_until 10 frame_equals "$ref" "$shot" ||
  fail "on the compositor the first frame at $GLOMB_FRAME_X,$GLOMB_FRAME_Y differs from X's in $(pixels_unequal "$ref" "$shot") pixels"
((GLOMB_FRAME_X + 640 <= out_w && GLOMB_FRAME_Y + 480 <= out_h)) ||
  fail "the frame at $GLOMB_FRAME_X,$GLOMB_FRAME_Y lies outside the compositor's $GLOMB_WESTON_SIZE output"
! xdotool search --name '^Glomb$' >/dev/null 2>&1 || fail "the game opened a window on X"
x0=$GLOMB_FRAME_X y0=$GLOMB_FRAME_Y

# On the marble right of the right column, towards the output's middle.
dx=40 dy=30
((x0 + 320 <= out_w / 2)) || dx=-40
((y0 + 240 <= out_h / 2)) || dy=-30
frame_drag 600 300 "$dx" "$dy"
want_x=$((x0 + dx)) want_y=$((y0 + dy))
frame_wait_found "$ref" 5 "$want_x" "$want_y" ||
  fail "the drag took the frame from $x0,$y0 to $FRAME_SEEN, not to $want_x,$want_y"
# The press on the marble did nothing to the game.
wait_until 5 frame_equals "$ref" "$shot" ||
  fail "after the drag the frame differs from the first in $(pixels_unequal "$ref" "$shot") pixels"

# The help mark shows the key card here too; the click that takes it away
# does nothing else.
card_shown() { [ "$(pixels_differing "$shot" 80 20 "$GLOMB_ASSETS/pbKeyCard.png" 0 0 480 12)" -le 20 ]; }
frame_click 209 35
wait_until 5 card_shown || fail "a click on the help mark showed no key card"
frame_click 300 "$(panel_row_y 1)"
wait_until 5 frame_equals "$ref" "$shot" ||
  fail "after the key card the frame differs from the first in $(pixels_unequal "$ref" "$shot") pixels"

# A name typed on the compositor: its letters come as text, from the
# compositor's keymap, and the first comes out capital.
frame_click 183 237
entry_open() { [ "$(pixels_differing "$shot" 183 164 "$GLOMB_ASSETS/pbMenu.png" 22 93 337 108)" -ge 1000 ]; }
wait_until 5 entry_open || fail "the New key opened no name entry on the compositor"
# Keys go to the compositor's X window once it has the X server's focus;
# the compositor gives them to the surface last clicked.
eval "$(xdotool getmouselocation --shell)"
xdotool windowfocus "$WINDOW"
xdotool type --delay 80 "anna 2"
xdotool key Return
wait_until 10 panel_with_rows 2 "$shot" || fail "no new row on the panel after typing a name on the compositor"
expect_bytes "$GLOMB_DIR/GlombList" "the roster after a name typed on the compositor" ' 3 Tester\r\n 0 Anna 2\r\n'
expect_bytes "$GLOMB_DIR/Anna 2" "the new player's file" ' 0 \r\n'

# A click on Tester's row where the frame is now, then the ball at (6, 7)
# to (5, 5): a run of five leaves the board.
frame_click 300 "$(panel_row_y 1)"
wait_until 10 shows "$RUN_READY_BOARD" "3 5 2" || fail "a click on Tester's row did not load the game; the board shows
$(board_rows "$(board_in "$shot")")
and the previews $(previews_in "$shot")"
read -r bx by <<<"$(cell_centre 6 7)"
frame_click "$bx" "$by"
wait_for_pulse 6 7 5 || fail "the ball at (6, 7) does not pulse after a click on it"
read -r tx ty <<<"$(cell_centre 5 5)"
frame_click "$tx" "$ty"
wait_until 10 shows "$RUN_DONE_BOARD" "3 5 2" || fail "after the move the board shows
$(board_rows "$(board_in "$shot")")
and the previews $(previews_in "$shot")"
board=$(board_in "$shot")
previews=$(previews_in "$shot")
kill -TERM "$GLOMB_PID"
glomb_wait_exit 10 || fail "SIGTERM did not end the game"
[ "$GLOMB_STATUS" = 0 ] || fail "after SIGTERM the game ended with status $GLOMB_STATUS"
want="$GLOMB_SCRATCH/saved.bin"
savegame_bytes "$board" "$previews" 5 >"$want"
cmp -s "$want" "$GLOMB_DIR/Tester" || fail "after SIGTERM Tester's file holds
$(od -c "$GLOMB_DIR/Tester" | head -n 20)"
expect_bytes "$GLOMB_DIR/GlombList" "the roster after SIGTERM" ' 5 Tester\r\n 0 Anna 2\r\n'
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"

# Again on the compositor, over the files SIGTERM left.
glomb_start_wayland "$exe"
frame_wait_found "$ref" 20 || fail "the game's frame never appeared on the compositor's output again"
wait_until 10 panel_with_rows 2 "$shot" || fail "the panel with Tester's and Anna 2's rows never appeared again"

# A second start over the same home ends by itself while the first plays
# on (it waits for nothing: how soon is for a benchmark, not for a test on
# a machine that may be busy), and touches nothing.
cp "$GLOMB_DIR/Tester" "$GLOMB_SCRATCH/tester_before.bin"
mapfile -t env_vars < <(glomb_env)
second_out="$GLOMB_SCRATCH/second.out"
status=0
limit=$((10 * GLOMB_WAIT_SCALE))
timeout "$limit" env -u DISPLAY "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" SDL_AUDIODRIVER=dummy "${env_vars[@]}" \
  "$GLOMB_EXE_DIR/glomb" >"$second_out" 2>&1 </dev/null || status=$?
[ "$status" = 0 ] || fail "the second start ended with status $status (124: still running after $limit s); it printed
$(cat "$second_out")"
[ ! -s "$second_out" ] || fail "the second start printed
$(cat "$second_out")"
glomb_running || fail "the first game ended when the second one started"
cmp -s "$GLOMB_SCRATCH/tester_before.bin" "$GLOMB_DIR/Tester" || fail "the second start changed Tester's file"
expect_bytes "$GLOMB_DIR/GlombList" "the roster after the second start" ' 5 Tester\r\n 0 Anna 2\r\n'

# The first still answers: a click on Tester's row loads the saved game.
frame_click 300 "$(panel_row_y 1)"
wait_until 10 shows "$RUN_DONE_BOARD" "3 5 2" || fail "after the second start a click on Tester's row did not load the game; the board shows
$(board_rows "$(board_in "$shot")")
and the previews $(previews_in "$shot")"

# The black ball at (1, 9) to (2, 9): no run, three new balls come. None
# can complete a run (no two balls on the board share a colour), so the
# score stays 5. What the board and the previews show once the turn is
# whole on the screen is the game.
inode=$(stat -c %i "$GLOMB_DIR/Tester")
read -r bx by <<<"$(cell_centre 1 9)"
frame_click "$bx" "$by"
wait_for_pulse 1 9 5 || fail "the ball at (1, 9) does not pulse after a click on it"
read -r tx ty <<<"$(cell_centre 2 9)"
frame_click "$tx" "$ty"
settled() {
  local b
  b=$(board_in "$shot")
  [[ $b != *\?* ]] && [ "$(board_balls "$b")" = 7 ] && [ "$(board_cell "$b" 2 9)" = 6 ] &&
    [ "$(board_cell "$b" 9 1)$(board_cell "$b" 5 4)$(board_cell "$b" 9 5)" = 412 ] &&
    [[ $(previews_in "$shot") != *\?* ]]
}
wait_until 10 settled || fail "after the move of the ball at (1, 9) the board shows
$(board_rows "$(board_in "$shot")")
and the previews $(previews_in "$shot")"
shot_after_turn "$shot"
board=$(board_in "$shot")
previews=$(previews_in "$shot")

# The compositor dies under the game. The game must save it as it stands
# and end with status 0, as after SIGTERM.
kill -KILL "$GLOMB_WESTON_PID"
glomb_wait_exit 10 || fail "the game was still running $((10 * GLOMB_WAIT_SCALE)) s after the compositor was killed"
[ "$GLOMB_STATUS" = 0 ] || fail "after the compositor was killed the game ended with status $GLOMB_STATUS"
savegame_bytes "$board" "$previews" 5 >"$want"
cmp -s "$want" "$GLOMB_DIR/Tester" || fail "after the compositor was killed Tester's file holds
$(od -c "$GLOMB_DIR/Tester" | head -n 20)
but the board showed
$(board_rows "$board")
and the previews $previews"
[ "$(stat -c %i "$GLOMB_DIR/Tester")" != "$inode" ] || fail "Tester's game was not saved when the compositor was killed"
expect_bytes "$GLOMB_DIR/GlombList" "the roster after the compositor was killed" ' 5 Tester\r\n 0 Anna 2\r\n'
[ "$(game_files | tr '\n' ' ')" = "Anna 2 GlombList Tester " ] || fail "the data directory holds $(game_files | tr '\n' ' ')"
echo "on weston the first frame was X's, a drag moved it, a name was typed, clicks played and SIGTERM saved; a second start left by itself; the compositor's death saved the game"
