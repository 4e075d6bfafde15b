#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Retakes docs/screenshot.png: starts the game in a virtual X server over a
# roster and a game in progress, plays one move that completes a run, and
# photographs the window.
#   tools/screenshot.sh [GAME [OUT]]     (default build/glomb, docs/screenshot.png)
# Everything it makes lives in one temporary directory inside the checkout
# that is removed whatever happens (tools/shot_common.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/glomb}"
out="${2:-docs/screenshot.png}"
[ -x "$game" ] || tools/setup.sh build

name=screenshot
. tools/shot_common.sh

# The roster: the leader Tarvel, and Lena's game in progress, four red
# balls in row 5.
printf ' 152  Tarvel\r\n 61  Lena\r\n' >"$data/GlombList"
printf ' 0 \r\n' >"$data/Tarvel"
saved_game 38 "0 0 3 0 0 0 0 6 0" "0 5 0 0 2 0 0 0 0" "0 0 0 7 0 0 4 0 0" "6 0 0 0 0 3 0 0 2" \
  "0 1 1 1 1 0 0 5 0" "0 0 4 0 0 0 0 0 0" "2 0 0 0 6 0 7 0 3" "0 0 5 0 0 0 1 0 0" "4 0 0 3 0 0 0 2 6" >"$data/Lena"

start_game
# Row 2 of the panel: Lena's game.
xdotool mousemove --window "$win" 300 145 click 1
sleep 0.5
# The red ball at (7, 8) goes to (6, 5) and completes the row of five.
xdotool mousemove --window "$win" $(cell 7 8) click 1
sleep 0.5
xdotool mousemove --window "$win" $(cell 6 5) click 1
sleep 3
xdotool mousemove --window "$win" 600 300
sleep 1
# The game keeps its files in the data directory, none beside itself.
[ "$(ls -A "$work/game")" = glomb ] ||
  { echo "screenshot: the game wrote beside itself: $(ls -A "$work/game" | tr '\n' ' ')" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
import -window root -crop "640x480+${X}+${Y}" +repage "$work/shot.png"
mv "$work/shot.png" "$out"
echo "wrote $out"
