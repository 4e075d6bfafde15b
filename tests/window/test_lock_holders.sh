#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Second starts over a data directory whose lock is not simply the running
# game's. First another program holds GlombList.lock (flock(1), replaced by
# a shell that writes down every signal it gets): a second start signals
# nothing and raises nothing; it says in a message box that the game is
# already running, and ends with status 0 once the box is closed, having
# changed no file. Then a game runs and its GlombList.lock is removed: a
# second start still does not start a second game; it says the game is
# already running and ends, and the first game plays on and saves.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_lock_holders.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"
cp "$exe" "$GLOMB_EXE_DIR/glomb"
mapfile -t env_vars < <(glomb_env)
second_out="$GLOMB_SCRATCH/second.out"
second_pid=
on_exit '[ -z "$second_pid" ] || kill -KILL "$second_pid" 2>/dev/null || true'

# poll SECONDS COMMAND...: true as soon as COMMAND is, false after SECONDS.
poll() {
  local end=$((SECONDS + $1 * GLOMB_TIME_SCALE))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# glomb_windows KIND: the ids of the windows named Glomb on view, the
# message boxes (KIND dialog) or the rest (KIND game). xdotool does not
# match the name of SDL's message box (its WM_NAME is typed "UTF-8").
glomb_windows() {
  local w kind
  for w in $(xwininfo -root -tree | awk '$2 == "\"Glomb\":" { print $1 }'); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    kind=game
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' && kind=dialog
    [ "$kind" != "$1" ] || printf '%d\n' "$w"
  done
}

# second_start: starts the game again over the same home, in the background.
second_start() {
  (cd "$GLOMB_EXE_DIR" && exec env SDL_AUDIODRIVER=dummy "${env_vars[@]}" ./glomb >"$second_out" 2>&1 </dev/null) &
  second_pid=$!
}
second_running() { [ -n "$second_pid" ] && kill -0 "$second_pid" 2>/dev/null; }

# says_already_running CASE: the second start shows a message box and goes
# on running until it is closed; Return closes it, and the second start
# then ends with status 0. Fails if it shows another game window, or ends
# without the box.
says_already_running() {
  local box status=0
  box_or_end() { [ -n "$(glomb_windows dialog)" ] || ! second_running || [ "$(glomb_windows game | wc -l)" -gt "$1" ]; }
  poll 20 box_or_end "$2" || fail "$1: after 20 s the second start shows no message box and still runs"
  [ "$(glomb_windows game | wc -l)" -le "$2" ] || fail "$1: the second start opened a game window"
  box=$(glomb_windows dialog)
  [ -n "$box" ] || {
    wait "$second_pid" || status=$?
    fail "$1: the second start ended (status $status) without saying that the game is already running; it printed
$(cat "$second_out")"
  }
  second_running || fail "$1: the second start ended while its message box is still shown"
  # The keys go to the box, not to a game that had them.
  xdotool windowfocus "$box" key Return
  poll 10 eval '! second_running' || fail "$1: Return did not close the message box of the second start"
  wait "$second_pid" || status=$?
  second_pid=
  [ "$status" = 0 ] || fail "$1: the second start ended with status $status; it printed
$(cat "$second_out")"
  [ ! -s "$second_out" ] || fail "$1: the second start printed
$(cat "$second_out")"
}

# home_state: every entry below the home root with its type, size, mode and
# modification time, and each file's bytes.
home_state() {
  (cd "$GLOMB_HOME_ROOT" && find . -printf '%p %y %s %m %T@\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

# 1. Another program holds the lock file. flock -F takes the lock and
# becomes the shell, so the kernel names the shell as the holder; the shell
# writes each signal down as it comes and waits otherwise.
printf ' 3 Tester\r\n' >"$GLOMB_DIR/GlombList"
printf '4242 1 not-this-boot\n' >"$GLOMB_DIR/GlombList.lock"
record="$GLOMB_SCRATCH/holder.signals"
: >"$record"
(cd "$GLOMB_DIR" && exec flock -F GlombList.lock bash -c '
  trap "echo URG >>\"$0\"" URG
  trap "echo WINCH >>\"$0\"" WINCH
  trap "kill \$! 2>/dev/null; exit 0" TERM
  echo ready >>"$0"
  while :; do sleep 60 & wait $!; done' "$record" >/dev/null 2>&1) &
holder=$!
on_exit "kill $holder 2>/dev/null || true"
poll 10 grep -qx ready "$record" || fail "the holder did not take the lock"
grep -q "FLOCK .* WRITE $holder " /proc/locks || fail "the kernel does not name the holder:
$(cat /proc/locks)"
before=$(home_state)

second_start
says_already_running "with another program holding the lock" 0
[ "$(home_state)" = "$before" ] || fail "the second start changed the home:
$(diff <(echo "$before") <(home_state) || true)"
kill -0 "$holder" 2>/dev/null || fail "the holder of the lock ended"
# Pending signals are taken lowest number first, and the shell runs its
# traps in that order too: SIGURG (23) before SIGWINCH (28). Any SIGURG the
# second start sent was sent before this WINCH, so once WINCH is written
# down, such a SIGURG would have been written down before it.
kill -WINCH "$holder"
poll 10 grep -qx WINCH "$record" || fail "the holder did not write down SIGWINCH"
! grep -qx URG "$record" || fail "the second start sent SIGURG to the program holding the lock"
kill "$holder"
wait "$holder" 2>/dev/null || true

# 2. A running game whose lock file is removed.
glomb_new_home
printf ' 3 Tester\r\n' >"$GLOMB_DIR/GlombList"
mapfile -t env_vars < <(glomb_env)
glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tester's row never appeared"
[ -f "$GLOMB_DIR/GlombList.lock" ] || fail "the game made no lock file"
# The game listens for a second start that asks it to come forward.
(($(glomb_signal_mask SigCgt) >> ($(kill -l URG) - 1) & 1)) || fail "the game does not catch SIGURG"
rm "$GLOMB_DIR/GlombList.lock"

second_start
says_already_running "with the lock file removed" 1
glomb_running || fail "the first game ended when the second one started"
[ "$(glomb_windows game)" = "$GLOMB_WINDOW" ] || fail "windows named Glomb: $(glomb_windows game | tr '\n' ' ')"
# The first game plays on: Tester's row starts a new game, which Menu saves.
click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
wait_until 10 new_game_shown "$shot" || fail "no new game after a click on Tester's row"
click "$GLOMB_WINDOW" 320 435
wait_until 10 panel_with_rows 1 "$shot" || fail "no panel after Menu"
[ -s "$GLOMB_DIR/Tester" ] || fail "Menu saved no game for Tester"
glomb_stop || fail "the first game ended with status $GLOMB_STATUS"
[ ! -s "$GLOMB_LOG" ] || fail "the first game printed something"
echo "a second start signalled no program holding the lock and said that the game was already running; with the lock file removed it started no second game"
