#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Retakes the pictures of the route under the pointer, a refused move and a
# game over with a new best (docs/route.png, docs/refused.png,
# docs/game-over.png) from the real window under Xvfb, as
# tools/screenshot.sh does for docs/screenshot.png.
#   tools/feature_shots.sh [GAME [DIR]]     (default build/glomb, docs)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/glomb}"
out="${2:-docs}"
[ -x "$game" ] || tools/setup.sh build

name=feature_shots
. tools/shot_common.sh

# Lena's game has room for long routes; Tarvel's has a ball walled in at
# the top left; Mira's board has three free cells and beats her best.
printf ' 152  Tarvel\r\n 61  Lena\r\n 40  Mira\r\n' >"$data/GlombList"
saved_game 38 "0 0 3 0 0 0 0 6 0" "0 5 0 0 2 0 0 0 0" "0 0 0 7 0 0 4 0 0" "6 0 0 0 0 3 0 0 2" \
  "0 1 1 1 1 0 0 5 0" "0 0 4 0 0 0 0 0 0" "2 0 0 0 6 0 7 0 3" "0 0 5 0 0 0 1 0 0" "4 0 0 3 0 0 0 2 6" >"$data/Lena"
saved_game 12 "5 4 0 0 0 0 0 6 0" "3 0 0 0 2 0 0 0 0" "0 0 0 7 0 0 4 0 0" "6 0 0 0 0 3 0 0 2" \
  "0 1 0 1 0 0 0 5 0" "0 0 4 0 0 0 0 0 0" "2 0 0 0 6 0 7 0 3" "0 0 5 0 0 0 1 0 0" "4 0 0 3 0 0 0 2 6" >"$data/Tarvel"
saved_game 58 "5 6 7 2 3 4 5 0 0" "7 2 3 4 5 6 7 0 3" "3 4 5 6 7 2 3 4 5" "5 6 7 2 3 4 5 6 7" \
  "7 2 3 4 5 6 7 2 3" "3 4 5 6 7 2 3 4 5" "5 6 7 2 3 4 5 6 7" "7 2 3 4 5 6 7 2 3" "3 4 5 6 7 2 3 4 5" >"$data/Mira"

start_game
eval "$(xdotool getwindowgeometry --shell "$win")"
shot() { import -window root -crop "640x480+${X}+${Y}" +repage "$1"; }
row() { xdotool mousemove --window "$win" 300 $((30 * $1 + 85)) click 1; sleep 0.5; }
menu() { xdotool mousemove --window "$win" 323 435 click 1; sleep 0.5; }

# The route: Lena's red ball at (2, 2), the pointer on (4, 6) behind the
# row of light blue balls.
row 2
xdotool mousemove --window "$win" $(cell 2 2) click 1
sleep 0.2
xdotool mousemove --window "$win" $(cell 4 6)
sleep 0.5
shot "$out/route.png"
xdotool mousemove --window "$win" $(cell 2 2) click 1  # picked anew, to leave it at rest
menu

# A refused move: Tarvel's walled-in red ball, and a click on (6, 6). The
# flash is short, so the picture is taken as the click goes and kept only
# when it caught the cell reddened.
row 1
caught=""
for wait in 0.00 0.05 0.10 0.15 0.20 0.25 0.30 0.35; do
  xdotool mousemove --window "$win" $(cell 1 1) click 1
  sleep 0.2
  xdotool mousemove --window "$win" $(cell 6 6)
  sleep 0.3
  shot "$work/refused.png" &
  sleep "$wait"
  xdotool click 1
  wait $!
  # Beside the middle of the refused cell, off the cross: reddened.
  px=$(convert "$work/refused.png" -format '%[pixel:p{365,269}]' info:)
  case "$px" in srgb\(2[0-9][0-9],1[0-6][0-9],*|srgb\(2[0-9][0-9],[0-9][0-9],*) caught=1; break ;; esac
  sleep 0.5
done
[ -n "$caught" ] || { echo "feature_shots: the flash was never caught" >&2; exit 1; }
mv "$work/refused.png" "$out/refused.png"
menu

# A game over with a new best: Mira's yellow ball at (9, 2) goes up to
# (9, 1), and the three new balls fill the board.
row 3
xdotool mousemove --window "$win" $(cell 9 2) click 1
sleep 0.2
xdotool mousemove --window "$win" $(cell 9 1) click 1
xdotool mousemove --window "$win" 600 300
sleep 1
shot "$out/game-over.png"
echo "wrote $out/route.png $out/refused.png $out/game-over.png"
