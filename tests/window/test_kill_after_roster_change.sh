#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The roster is written when it changes, not only at the exit: a player
# added with the New key, or one deleted (a right click marks the row, then
# the Delete key), is in GlombList on disk as soon as the panel shows the
# change, so that a SIGKILL right after loses nothing. A deleted player's
# saved game stays on disk.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_kill_after_roster_change.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"
menu="$GLOMB_ASSETS/pbMenu.png"

add_player() {
  click "$GLOMB_WINDOW" 183 237
  entry_open() { [ "$(pixels_differing "$shot" 183 164 "$menu" 22 93 337 108)" -ge 1000 ]; }
  wait_until 5 entry_open || fail "the New key opened no name entry"
  xdotool windowfocus --sync "$GLOMB_WINDOW"
  # Typed as m i r a: the first letter comes out capital.
  xdotool key --delay 50 m i r a Return
}

delete_second() {
  xdotool mousemove --window "$GLOMB_WINDOW" 300 "$(panel_row_y 2)" click 3 ||
    fail "cannot right-click the second row"
  click "$GLOMB_WINDOW" 457 237
  # Off the key onto the marble around it, as a hand would move: the key
  # takes back its resting look and its tooltip goes.
  xdotool mousemove --window "$GLOMB_WINDOW" 505 300
}

# Each case: the roster at the start, what to do, how many rows the panel
# then shows, the roster on disk after the kill, and the files there.
#   ROSTER|ACTION|ROWS|ROSTER AFTER|FILES AFTER
cases=(
  ' 5 Ann\r\n|add_player|2| 5 Ann\r\n 0 Mira\r\n|Ann Bob GlombList Mira'
  ' 5 Ann\r\n 3 Bob\r\n|delete_second|1| 5 Ann\r\n|Ann Bob GlombList'
)
for c in "${cases[@]}"; do
  IFS='|' read -r roster action rows roster_after files_after <<<"$c"
  glomb_fresh_dir
  # shellcheck disable=SC2059
  printf "$roster" >"$GLOMB_DIR/GlombList"
  printf '0\r\n' >"$GLOMB_DIR/Ann"
  printf '0\r\n' >"$GLOMB_DIR/Bob"
  before_rows=$(($(grep -o '\\r\\n' <<<"$roster" | wc -l)))
  glomb_start "$exe"
  glomb_wait_window 20
  wait_until 10 panel_with_rows "$before_rows" "$shot" || fail "the panel with $before_rows rows never appeared"
  "$action"
  # Adding waits a few seconds on the name before it takes it.
  wait_until 15 panel_with_rows "$rows" "$shot" || fail "after $action the panel does not show $rows rows"
  kill -KILL "$GLOMB_PID"
  glomb_wait_exit 5 || fail "the game outlived SIGKILL"
  expect_bytes "$GLOMB_DIR/GlombList" "the roster after $action and a SIGKILL" "$roster_after"
  expect_bytes "$GLOMB_DIR/Bob" "Bob's file after $action" '0\r\n'
  [ "$(game_files | tr '\n' ' ')" = "$files_after " ] ||
    fail "after $action the data directory holds $(game_files | tr '\n' ' ')"
  [ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
done
echo "a player added or deleted is in the roster on disk before the game is killed"
