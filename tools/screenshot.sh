#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Retakes docs/screenshot.png: starts the game in a virtual X server over a
# roster and a game in progress, plays one move that completes a run, and
# photographs the window.
#   tools/screenshot.sh [GAME [OUT]]     (default build/glomb, docs/screenshot.png)
# Everything it makes lives in one temporary directory inside the checkout
# that is removed whatever happens; the game's home, data and cache are in
# there too, so nothing outside the checkout is touched (but for the X
# server's own socket and lock, which it removes when it ends).
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/glomb}"
out="${2:-docs/screenshot.png}"
[ -x "$game" ] || tools/setup.sh build

work=""
xvfb=""
game_pid=""
# Read at exit, so whatever has been started by then is stopped.
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -z "$work" ] || rm -rf "$work"
}
trap cleanup EXIT
work=$(mktemp -d "$PWD/build-screenshot.XXXXXX")
mkdir "$work/game" "$work/home"

mkfifo "$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
display=$(timeout 10 head -n 1 "$work/display") && [ -n "$display" ] ||
  { echo "screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# A copy in a directory of its own, and the roster and saved games in the
# data directory it will use (made private, as the game makes it): the
# leader Tarvel, and Lena's game in progress, four red balls in row 5.
cp "$game" "$work/game/glomb"
data="$work/home/data/glomb"
mkdir -p -m 700 "$work/home/data" "$data"
printf ' 152  Tarvel\r\n 61  Lena\r\n' >"$data/GlombList"
printf ' 0 \r\n' >"$data/Tarvel"
{
  printf ' 1 \r\n'
  for row in "0 0 3 0 0 0 0 6 0" "0 5 0 0 2 0 0 0 0" "0 0 0 7 0 0 4 0 0" "6 0 0 0 0 3 0 0 2" \
             "0 1 1 1 1 0 0 5 0" "0 0 4 0 0 0 0 0 0" "2 0 0 0 6 0 7 0 3" "0 0 5 0 0 0 1 0 0" \
             "4 0 0 3 0 0 0 2 6"; do
    for c in $row; do printf ' %s' "$c"; done
    printf '\n\r\n'
  done
  printf '4 2 7\r\n38\r\n'
} >"$data/Lena"

HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache" \
  XDG_CONFIG_HOME="$work/home/config" SDL_AUDIODRIVER=dummy "$work/game/glomb" >"$work/log" 2>&1 &
game_pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Glomb$' | head -n 1) ||
  { echo "screenshot: no window; the game said: $(cat "$work/log")" >&2; exit 1; }
sleep 1
cell() { echo $((161 + 36 * ($1 - 1) + 18)) $((71 + 36 * ($2 - 1) + 18)); }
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
