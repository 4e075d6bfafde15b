#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two starts over one data directory. The first game runs with Tester's
# saved game on the board and another window in front of it; a second start
# with the same XDG_DATA_HOME ends by itself with status 0,
# printing nothing, leaves every file of the first one's home exactly as it
# was (bytes and times), and brings the first game's window to the front
# (under openbox, the active window). The first game plays on: a move
# completes a run and Menu saves the game with the five points. Then a game
# minimised, and one on another workspace: a second start brings each
# back on view and in front.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Run again inside a private X server with openbox, which keeps track of
# the active window.
if [ -z "${GLOMB_WM:-}" ]; then
  GLOMB_WM=openbox exec "$here/run_in_xvfb.sh" "$here/test_second_start.sh" "$@"
fi
. "$here/lib.sh"

exe=${1:?usage: test_second_start.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"

printf ' 3 Tester\r\n' >"$GLOMB_DIR/GlombList"
savegame_bytes "$RUN_READY_BOARD" "3 5 2" 0 >"$GLOMB_DIR/Tester"

glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tester's row never appeared"
click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
board_is() { [ "$(board_in "$shot")" = "$1" ]; }
wait_until 10 board_is "$RUN_READY_BOARD" || fail "Tester's saved game is not shown; the board shows
$(board_rows "$(board_in "$shot")")"

# Another program's window in front, and active.
other_window
xdotool windowactivate --sync "$other" || fail "cannot activate the other window"
[ "$(xdotool getactivewindow)" = "$other" ] || fail "the other window is not the active one"

# home_state: every entry below the game's home root with its type, size,
# mode and modification time (to the nanosecond), and each file's bytes.
home_state() {
  (cd "$GLOMB_HOME_ROOT" && find . -printf '%p %y %s %m %T@\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}
before=$(home_state)
grep -q '^./data/glomb/GlombList.lock ' <<<"$before" || fail "the first game holds no lock file:
$before"

# The second start: the same copy of the game, the same home.
mapfile -t env_vars < <(glomb_env)
second_out="$GLOMB_SCRATCH/second.out"
second_err="$GLOMB_SCRATCH/second.err"
status=0
# It ends by itself, waiting for nothing; how soon is for a benchmark, not
# for a test on a machine that may be busy.
limit=$((10 * GLOMB_WAIT_SCALE))
timeout "$limit" env SDL_AUDIODRIVER=dummy "${env_vars[@]}" "$GLOMB_EXE_DIR/glomb" \
  >"$second_out" 2>"$second_err" </dev/null || status=$?
[ "$status" = 0 ] || fail "the second start ended with status $status (124: still running after $limit s); it printed
$(cat "$second_out" "$second_err")"
[ ! -s "$second_out" ] && [ ! -s "$second_err" ] || fail "the second start printed
$(cat "$second_out" "$second_err")"
glomb_running || fail "the first game ended when the second one started"
after=$(home_state)
[ "$after" = "$before" ] || fail "the second start changed the game's home:
$(diff <(echo "$before") <(echo "$after") || true)"

# The first game's window comes to the front.
end=$(deadline 5)
until [ "$(xdotool getactivewindow 2>/dev/null)" = "$GLOMB_WINDOW" ]; do
  [ "$SECONDS" -lt "$end" ] || fail "the first game's window is not the active one after the second start"
  sleep 0.1
done

# The first game plays on: the ball at (6, 7) to (5, 5) completes a run.
read -r bx by <<<"$(cell_centre 6 7)"
click "$GLOMB_WINDOW" "$bx" "$by"
wait_for_pulse 6 7 5 || fail "the ball at (6, 7) does not pulse after a click on it"
read -r tx ty <<<"$(cell_centre 5 5)"
click "$GLOMB_WINDOW" "$tx" "$ty"
wait_until 10 board_is "$RUN_DONE_BOARD" || fail "after the move the board shows
$(board_rows "$(board_in "$shot")")"
# Menu saves the game and brings the panel back.
click "$GLOMB_WINDOW" 320 435
wait_until 10 panel_with_rows 1 "$shot" || fail "no panel after Menu"
want="$GLOMB_SCRATCH/saved.bin"
savegame_bytes "$RUN_DONE_BOARD" "3 5 2" 5 >"$want"
cmp -s "$want" "$GLOMB_DIR/Tester" || fail "after Menu Tester's file holds
$(od -c "$GLOMB_DIR/Tester" | head -n 20)"
expect_bytes "$GLOMB_DIR/GlombList" "the roster after Menu" ' 5 Tester\r\n'
glomb_stop || fail "the first game ended with status $GLOMB_STATUS"
[ "$(game_files | tr '\n' ' ')" = "GlombList Tester " ] || fail "the data directory holds $(game_files | tr '\n' ' ')"
[ ! -s "$GLOMB_LOG" ] || fail "the first game printed something"

# A game out of view: minimised, then on another workspace. A second start
# brings it back on view and in front, and ends with 0.
glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel never appeared the second time"
viewable() { xwininfo -id "$GLOMB_WINDOW" | grep -q 'Map State: IsViewable'; }
second_start() {
  local status=0
  timeout "$limit" env SDL_AUDIODRIVER=dummy "${env_vars[@]}" "$GLOMB_EXE_DIR/glomb" \
    >"$second_out" 2>"$second_err" </dev/null || status=$?
  [ "$status" = 0 ] || fail "with the game $1 the second start ended with status $status; it printed
$(cat "$second_out" "$second_err")"
  [ ! -s "$second_out" ] && [ ! -s "$second_err" ] || fail "with the game $1 the second start printed
$(cat "$second_out" "$second_err")"
  end=$(deadline 5)
  until viewable && [ "$(xdotool getactivewindow 2>/dev/null)" = "$GLOMB_WINDOW" ]; do
    [ "$SECONDS" -lt "$end" ] || fail "with the game $1 the second start did not bring it on view and in front"
    sleep 0.1
  done
}
xdotool windowminimize --sync "$GLOMB_WINDOW" || fail "cannot minimise the game"
viewable && fail "the minimised game is still on view"
second_start minimised
xdotool set_desktop_for_window "$GLOMB_WINDOW" 1 || fail "cannot send the game to another workspace"
end=$(deadline 5)
while viewable; do
  [ "$SECONDS" -lt "$end" ] || fail "the game on another workspace is still on view"
  sleep 0.1
done
second_start "on another workspace"
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel is not shown after it came back"
glomb_stop || fail "the game ended with status $GLOMB_STATUS after coming back"
echo "a second start left by itself and touched nothing; the first window came to the front and saved its game; a minimised game and one on another workspace came back"
