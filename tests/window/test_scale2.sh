#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window drawn twice its size (and three times). First the size it
# opens at: asked for on the command line, taken from the desktop
# (GDK_SCALE, then Xft.dpi in the X resources), and never larger than the
# screen. Then the picture: on the player panel, a shot of the window at
# scale k shrunk by k is exactly the shot of a window at scale 1 started
# from the same files, and each pixel is a k x k block. Last, at scale 2,
# clicks at doubled positions pick the panel's row,
# select a ball and move it, and the pointer lights a key, as at scale 1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# run_in_xvfb.sh's usual screen is too small for the larger windows: run
# again inside a private X server of exactly 2048 x 1536, where three
# times fits and four times does not.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
if [ "$screen_w" != 2048 ] || [ "$screen_h" != 1536 ]; then
  [ -z "${GLOMB_XVFB_SCREEN:-}" ] || { echo "FAIL: no 2048 x 1536 screen" >&2; exit 1; }
  GLOMB_XVFB_SCREEN=2048x1536 exec "$here/run_in_xvfb.sh" "$here/test_scale2.sh" "$@"
fi
. "$here/lib.sh"

exe=${1:?usage: test_scale2.sh GLOMB_EXECUTABLE}
unset GDK_SCALE
xprop -root -remove RESOURCE_MANAGER

# --- The size ----------------------------------------------------------------
# size|arguments|desktop: GDK_SCALE=N or Xft.dpi=N (in the X resources)
cases=(
  "640x480||"
  "1280x960|--scale 2|"
  "1280x960||GDK_SCALE=2"
  "1280x960||Xft.dpi=192"
  "640x480||Xft.dpi=191"
  "1920x1440|--scale 4|"
  "640x480|--scale 1|GDK_SCALE=2"
  "1280x960|--scale 2|Xft.dpi=288"
  "1920x1440||GDK_SCALE=5"
)
for c in "${cases[@]}"; do
  IFS='|' read -r want args desktop <<<"$c"
  case $desktop in
    GDK_SCALE=*) export GDK_SCALE=${desktop#GDK_SCALE=} ;;
    Xft.dpi=*) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "${desktop#Xft.dpi=}")" ;;
  esac
  # shellcheck disable=SC2086
  glomb_start_with "$exe" $args
  glomb_wait_window 20
  window_geometry "$GLOMB_WINDOW"
  [ "${WIN_W}x${WIN_H}" = "$want" ] ||
    fail "with '$args' and '$desktop' the window is ${WIN_W}x${WIN_H}, not $want"
  glomb_stop || fail "the game ended with status $GLOMB_STATUS"
  unset GDK_SCALE
  xprop -root -remove RESOURCE_MANAGER
done

# --- The picture -------------------------------------------------------------
start=$RUN_READY_BOARD
after=$RUN_DONE_BOARD
tester_files() {
  printf ' 5 Tester\r\n' >"$GLOMB_DIR/GlombList"
  savegame_bytes "$start" "3 5 2" 0 >"$GLOMB_DIR/Tester"
}

shot="$GLOMB_SCRATCH/now.ppm"
full="$GLOMB_SCRATCH/now_full.ppm"
glomb_fresh_dir
tester_files
glomb_start_with "$exe" --scale 1
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tester's row never appeared at scale 1"
one="$GLOMB_SCRATCH/scale1.ppm"
cp "$shot" "$one"

# Scale 2 last: the clicks below go to that window.
blocks="$GLOMB_SCRATCH/blocks.ppm"
for k in 3 2; do
  glomb_fresh_dir
  tester_files
  glomb_start_with "$exe" --scale "$k"
  glomb_wait_window 20
  wait_until_scaled "$k" 10 panel_with_rows 1 "$shot" || fail "the panel with Tester's row never appeared at scale $k"
  size="$((640 * k))x$((480 * k))"
  [ "$(identify -format '%wx%h' "$full")" = "$size" ] || fail "the shot at scale $k is $(identify -format '%wx%h' "$full")"
  differ=$(compare -metric AE "$shot" "$one" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "shrunk by $k, the window at scale $k differs from scale 1 in $differ pixels"
  convert "$shot" -filter point -sample "$size!" "$blocks"
  differ=$(compare -metric AE "$full" "$blocks" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "at scale $k, $differ pixels differ from their $k x $k block's top left"
done

# --- Clicks at doubled positions ---------------------------------------------
# click2 X Y: a click on game pixel X, Y: the last window pixel of its block.
click2() { click "$GLOMB_WINDOW" $((2 * $1 + 1)) $((2 * $2 + 1)); }
board_is() { [ "$(board_in "$shot")" = "$1" ]; }

click2 300 "$(panel_row_y 1)"
wait_until_scaled 2 10 board_is "$start" ||
  fail "at scale 2 Tester's saved game is not on the board; it shows
$(board_rows "$(board_in "$shot")")"

read -r bx by <<<"$(cell_centre 6 7)"
click2 "$bx" "$by"
# The pulse leaves the tile at the cell's left edge uncovered.
tile=$(pixel_at "$GLOMB_ASSETS/pbPole.png" $((CELL * 5 + 2)) $((CELL * 6 + 18)))
pulsing() { pixels_close "$(pixel_at "$full" $((2 * (BOARD_X + CELL * 5 + 2))) $((2 * (BOARD_Y + CELL * 6 + 18))))" "$tile" 4; }
# A doubled shot takes long enough on a slow build (sanitizers) to fall in
# step with the 600 ms pulse for a while: give the pulse time to show.
wait_until_scaled 2 15 pulsing || fail "at scale 2 the ball at (6, 7) does not pulse after a click on it"

read -r tx ty <<<"$(cell_centre 5 5)"
click2 "$tx" "$ty"
wait_until_scaled 2 10 board_is "$after" ||
  fail "at scale 2, after the move the board shows
$(board_rows "$(board_in "$shot")")
instead of
$(board_rows "$after")"

# Pointer motion comes in game pixels too: the New Game key lights under
# the pointer. Only its upper half is compared, above where the tooltip
# comes.
lit() { [ "$(pixels_differing "$shot" 235 412 "$GLOMB_ASSETS/pbKeyNG.png" 0 0 51 24)" = 0 ]; }
! lit || fail "the New Game key is lit before the pointer is on it"
xdotool mousemove --window "$GLOMB_WINDOW" $((2 * 240 + 1)) $((2 * 414 + 1))
wait_until_scaled 2 5 lit || fail "at scale 2 the New Game key does not light under the pointer"

glomb_running || fail "the game exited"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
echo "the window opened at the scale asked or the desktop's, drew each pixel as a k x k block, and took clicks and the pointer at doubled positions"
