#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM and SIGHUP end the game as the exit key does: with status 0, the
# game on the board saved for its player and the roster written. Tester's
# saved game is loaded and, with no move, saved again: the same bytes, in a
# new file (the game replaces a file whole). The score above Tester's best
# moves into the roster. A SIGHUP that was ignored when the game started
# stays ignored: the game plays on (Menu saves and shows the panel) and a
# later SIGTERM ends it with the roster written.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_sigterm_saves.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"
game="$GLOMB_SCRATCH/game.bin"

# start_tester BOARD "A B C" SCORE: a fresh directory with Tester (best
# score 5) and that saved game; starts the game, picks Tester and waits
# until the board and the previews show the saved game.
start_tester() {
  local board=$1 next=$2
  rm -f "$GLOMB_DIR"/* "$GLOMB_DIR"/.[!.]* 2>/dev/null || true
  printf ' 5 Tester\r\n' >"$GLOMB_DIR/GlombList"
  savegame_bytes "$board" "$next" "$3" >"$game"
  cp "$game" "$GLOMB_DIR/Tester"
  inode=$(stat -c %i "$GLOMB_DIR/Tester")
  glomb_start "$exe"
  glomb_wait_window 20
  wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tester's row never appeared"
  click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
  loaded() { [ "$(board_in "$shot")" = "$board" ] && [ "$(previews_in "$shot")" = "$next" ]; }
  wait_until 10 loaded || fail "Tester's saved game is not shown; the board shows
$(board_rows "$(board_in "$shot")")
and the previews $(previews_in "$shot")"
}

# ends_saved SIGNAL SCORE: sends the signal; the game must end by itself
# with status 0, having saved Tester's game again and written the roster
# with Tester's new best score.
ends_saved() {
  kill -s "$1" "$GLOMB_PID"
  glomb_wait_exit 10 || fail "SIG$1 did not end the game"
  [ "$GLOMB_STATUS" = 0 ] || fail "after SIG$1 the game ended with status $GLOMB_STATUS"
  cmp -s "$game" "$GLOMB_DIR/Tester" || fail "after SIG$1 Tester's file holds
$(od -c "$GLOMB_DIR/Tester" | head -n 20)"
  [ "$(stat -c %i "$GLOMB_DIR/Tester")" != "$inode" ] || fail "after SIG$1 Tester's game was not saved"
  expect_bytes "$GLOMB_DIR/GlombList" "the roster after SIG$1" ' %d Tester\r\n' "$2"
  local files
  files=$(game_files | tr '\n' ' ')
  [ "$files" = "GlombList Tester " ] || fail "after SIG$1 the game's directory holds $files"
  [ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
}

#      123456789
a="000000004"\
"030000000"\
"000000000"\
"000010000"\
"222200002"\
"000000000"\
"000002000"\
"000000700"\
"600000000"
start_tester "$a" "3 5 2" 7
ends_saved TERM 7

b="100000001"\
"020000020"\
"003000300"\
"000454000"\
"000060000"\
"000747000"\
"005000500"\
"060000060"\
"700000007"
start_tester "$b" "6 1 4" 12
ends_saved HUP 12

# Started with SIGHUP ignored (nohup): the game must not catch it.
GLOMB_SIGNALS="--default-signal=TERM --ignore-signal=HUP" start_tester "$a" "7 7 1" 9
(($(glomb_signal_mask SigIgn) & 1)) || fail "the game stopped ignoring SIGHUP"
(($(glomb_signal_mask SigCgt) & 1)) && fail "the game catches SIGHUP though it was ignored"
kill -s HUP "$GLOMB_PID"
# Still playing: Menu brings the panel back.
click "$GLOMB_WINDOW" 323 435
wait_until 10 panel_with_rows 1 "$shot" || fail "no panel after Menu"
ends_saved TERM 9
echo "SIGTERM and SIGHUP saved the game and the roster; an ignored SIGHUP stayed ignored"
