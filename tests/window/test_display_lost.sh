#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server dies under a running game (SIGKILL, as a crash or a killed
# session leaves it). The game must end by itself within a few seconds,
# with status 0, one line on standard error, Tester's game saved as it
# stood on the board (a new file, the exact bytes) and the roster written
# with the score above Tester's best. Once with the saved game as loaded,
# once after a move that completed a run, and once more so with standard
# error a pipe nobody reads any more (a launcher's log reader that ended):
# the line the game prints must not end it before it has saved. Each case
# has an X server of its own, started here: the one run_in_xvfb.sh made
# stays alive.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_display_lost.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"
game="$GLOMB_SCRATCH/game.bin"

own_xvfb=
on_exit '[ -z "$own_xvfb" ] || kill -KILL "$own_xvfb" 2>/dev/null || true'

# start_own_xvfb: an X server for this case alone; exports DISPLAY naming it.
start_own_xvfb() {
  local displayfile="$GLOMB_SCRATCH/display" end
  : >"$displayfile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$displayfile" 2>/dev/null &
  own_xvfb=$!
  end=$(deadline 10)
  until [ -s "$displayfile" ]; do
    kill -0 "$own_xvfb" 2>/dev/null || fail "Xvfb did not start"
    [ "$SECONDS" -lt "$end" ] || fail "Xvfb reported no display"
    sleep 0.05
  done
  export DISPLAY=":$(head -n 1 "$displayfile" | tr -d '[:space:]')"
}

# Each case: the saved game loaded, the move made (or "-"), what Tester's
# file must hold afterwards, and the roster.
#   BOARD|A B C|SCORE|MOVE|BOARD AFTER|SCORE AFTER|ROSTER AFTER|STANDARD ERROR
cases=(
  "$RUN_READY_BOARD|3 5 2|7|-|$RUN_READY_BOARD|7| 7 Tester\r\n|open"
  "$RUN_READY_BOARD|6 1 4|0|6 7 5 5|$RUN_DONE_BOARD|5| 5 Tester\r\n|open"
  "$RUN_READY_BOARD|6 1 4|0|6 7 5 5|$RUN_DONE_BOARD|5| 5 Tester\r\n|closed"
)
for c in "${cases[@]}"; do
  IFS='|' read -r board next score move board_after score_after roster stderr <<<"$c"
  glomb_fresh_dir
  start_own_xvfb
  printf ' 3 Tester\r\n' >"$GLOMB_DIR/GlombList"
  savegame_bytes "$board" "$next" "$score" >"$GLOMB_DIR/Tester"
  inode=$(stat -c %i "$GLOMB_DIR/Tester")
  GLOMB_STDERR=$stderr glomb_start "$exe"
  glomb_wait_window 20
  wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tester's row never appeared"
  click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
  shown() { [ "$(board_in "$shot")" = "$1" ] && [ "$(previews_in "$shot")" = "$next" ]; }
  wait_until 10 shown "$board" || fail "Tester's saved game is not shown; the board shows
$(board_rows "$(board_in "$shot")")"
  if [ "$move" != - ]; then
    read -r fx fy tx ty <<<"$move"
    read -r px py <<<"$(cell_centre "$fx" "$fy")"
    click "$GLOMB_WINDOW" "$px" "$py"
    wait_for_pulse "$fx" "$fy" 5 || fail "the ball at ($fx, $fy) does not pulse after a click on it"
    read -r px py <<<"$(cell_centre "$tx" "$ty")"
    click "$GLOMB_WINDOW" "$px" "$py"
    wait_until 10 shown "$board_after" || fail "after the move the board shows
$(board_rows "$(board_in "$shot")")"
  fi

  kill -KILL "$own_xvfb"
  wait "$own_xvfb" 2>/dev/null || true
  own_xvfb=
  glomb_wait_exit 10 || fail "the game was still running $((10 * GLOMB_WAIT_SCALE)) s after its X server died"
  [ "$GLOMB_STATUS" = 0 ] || fail "after its X server died the game ended with status $GLOMB_STATUS"
  savegame_bytes "$board_after" "$next" "$score_after" >"$game"
  cmp -s "$game" "$GLOMB_DIR/Tester" || fail "after the X server died (move: $move) Tester's file holds
$(od -c "$GLOMB_DIR/Tester" | head -n 20)"
  [ "$(stat -c %i "$GLOMB_DIR/Tester")" != "$inode" ] || fail "Tester's game was not saved when the X server died"
  expect_bytes "$GLOMB_DIR/GlombList" "the roster after the X server died" "$roster"
  [ "$(game_files | tr '\n' ' ')" = "GlombList Tester " ] ||
    fail "the data directory holds $(game_files | tr '\n' ' ')"
  [ "$stderr" = closed ] || { [ "$(wc -l <"$GLOMB_LOG")" = 1 ] && grep -q '^glomb: ' "$GLOMB_LOG"; } ||
    fail "the game did not print one line when its X server died"
done
echo "the game saved its board and the roster when its X server was killed"
