#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game opens one borderless 640 x 480 window centred on the screen and
# shows the background picture in it. Run through run_in_xvfb.sh with the
# game's executable as the argument.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_window_appears.sh GLOMB_EXECUTABLE}
background="$here/../../assets/pbForm.png"
[ -f "$background" ] || fail "missing $background"

glomb_start "$exe"
glomb_wait_window 20
window_geometry "$GLOMB_WINDOW"
[ "$WIN_W" = 640 ] && [ "$WIN_H" = 480 ] || fail "window is ${WIN_W}x${WIN_H}, not 640x480"
# 1024 x 768 screen: centred means (1024 - 640) / 2, (768 - 480) / 2.
[ "$WIN_X" = 192 ] && [ "$WIN_Y" = 144 ] || fail "window is at $WIN_X,$WIN_Y, not 192,144"

# Window pixels that start-up leaves as the background shows them: the
# marble corners and edges, the carved frame beside the board, the plain
# keys. The board square, the columns, the name panels and the previews
# are drawn over, so none is sampled there.
samples=("3 3" "636 3" "3 476" "636 476" "150 240" "495 240" "320 12"
         "260 436" "322 436" "200 462" "460 466")
tolerance=8

read -r x y <<<"${samples[0]}"
want=$(pixel_at "$background" "$x" "$y")
wait_for_pixel $((WIN_X + x)) $((WIN_Y + y)) "$want" "$tolerance" 10 ||
  fail "pixel $x,$y shows ($LAST_PIXEL), the background has ($want)"

shot="$GLOMB_SCRATCH/shot.png"
screenshot "$shot"
for s in "${samples[@]}"; do
  read -r x y <<<"$s"
  want=$(pixel_at "$background" "$x" "$y")
  got=$(pixel_at "$shot" $((WIN_X + x)) $((WIN_Y + y)))
  pixels_close "$got" "$want" "$tolerance" || fail "pixel $x,$y shows ($got), the background has ($want)"
done
# The window carries its title and the game's 32 x 32 icon.
props=$(xprop -id "$GLOMB_WINDOW" WM_NAME _NET_WM_ICON)
grep -q 'WM_NAME.*"Glomb"' <<<"$props" || fail "the window's title is not Glomb"
grep -q 'Icon (32 x 32)' <<<"$props" || fail "the window has no 32 x 32 icon"
glomb_running || fail "the game exited"
echo "window 640x480 at 192,144 shows the background"
