#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pointer leaving the window, without a window manager. From the exit
# key straight out of the window over its left edge: the door closes and stays closed (two
# shots half a second apart are the same, the door is the closed door of
# the picture it comes from) and the game sleeps (its main thread no longer
# wakes for the door). Then a drag upward from just below the window's top
# edge, whose every step carries the pointer out of the window: the window
# follows each step, the whole way.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_pointer_leaves.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"

glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel never appeared"

# wakes: how often the game's main thread has gone to sleep and woken
# again so far; wakes_in SECONDS: how often in that time.
wakes() { sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$GLOMB_PID/task/$GLOMB_PID/status"; }
wakes_in() {
  local before
  before=$(wakes)
  sleep "$1"
  echo $(($(wakes) - before))
}

# The closed door as its picture has it: the first frame of the door's strip.
door="$GLOMB_SCRATCH/door.ppm"
convert "$GLOMB_ASSETS/pbExit.png" +repage -crop 36x36+0+0 +repage -alpha off "$door"
door_closed() { [ "$(pixels_differing "$1" 371 416 "$door" 0 0 36 36)" = 0 ]; }
window_shot "$shot"
door_closed "$shot" || fail "the door is not closed at the start"

# Onto the exit key from the panel, and let the door open.
xdotool mousemove --window "$GLOMB_WINDOW" 300 300
xdotool mousemove --window "$GLOMB_WINDOW" 390 430
opening() { ! door_closed "$1"; }
wait_until 5 opening "$shot" || fail "the door never opened under the pointer"
# The count sees the door's loop wake the game, however busy the machine.
before=$(wakes)
end=$(deadline 5)
until [ $(($(wakes) - before)) -ge 5 ]; do
  [ "$SECONDS" -lt "$end" ] || fail "the door's loop woke the game only $(($(wakes) - before)) times: the count sees nothing"
  sleep 0.1
done

# Out of the window to the left, in one jump. (Straight down the pointer
# would be seen last on the bottom edge, inside the keys' surround, which
# closes the door by itself; on the left edge no control lies.)
window_geometry "$GLOMB_WINDOW"
xdotool mousemove $((WIN_X - 60)) $((WIN_Y + 430))
wait_until 5 door_closed "$shot" || fail "the door did not close when the pointer left the window"
cp "$shot" "$GLOMB_SCRATCH/first.ppm"
sleep 0.5
window_shot "$shot"
[ "$(pixels_differing "$GLOMB_SCRATCH/first.ppm" 0 0 "$shot" 0 0 640 480)" = 0 ] ||
  fail "the window changed while the pointer was away"
door_closed "$shot" || fail "the door is not the closed door half a second later"
resting=$(wakes_in 1)
[ "$resting" -le 2 ] || fail "with the pointer away the game woke $resting times in a second"

# A drag upward from 15 pixels below the top edge, 100 pixels in four
# steps of 25: each step takes the pointer 10 pixels above the window, so
# the window loses the pointer at every step, and must follow it all the
# same before the next step.
window_geometry "$GLOMB_WINDOW"
x0=$WIN_X y0=$WIN_Y
xdotool mousemove --window "$GLOMB_WINDOW" 20 15 mousedown 1 || fail "cannot press on the marble"
for step in 1 2 3 4; do
  xdotool mousemove_relative -- 0 -25
  wait_window_at "$x0" $((y0 - 25 * step)) 5 ||
    fail "after the pointer left it at step $step of the drag the window stayed at $WIN_X,$WIN_Y, not $x0,$((y0 - 25 * step))"
done
xdotool mouseup 1
wait_window_at "$x0" $((y0 - 100)) 5 ||
  fail "the drag took the window from $x0,$y0 to $WIN_X,$WIN_Y, not to $x0,$((y0 - 100))"
wait_until 5 panel_with_rows 1 "$shot" || fail "the panel changed during the drag"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
echo "leaving over the door closed it and the game slept; a drag over the top edge went the whole way"
