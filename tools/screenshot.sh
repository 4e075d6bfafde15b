#!/usr/bin/env bash
# Retakes docs/screenshot.png: starts the game in a virtual X server, plays
# a few dozen clicks on the board and photographs the window.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/glomb}"
out="${2:-docs/screenshot.png}"
[ -x "$game" ] || tools/setup.sh build

work=
exec 3>/tmp/glomb-shot-display.$$
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null || true; rm -rf /tmp/glomb-shot-display.$$ "$work"' EXIT
for _ in $(seq 50); do [ -s /tmp/glomb-shot-display.$$ ] && break; sleep 0.1; done
export DISPLAY=":$(cat /tmp/glomb-shot-display.$$)"

# A copy in a directory of its own, so its roster and saved games stay there.
work=$(mktemp -d)
cp "$game" "$work/glomb"
SDL_AUDIODRIVER=dummy "$work/glomb" &
game_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Glomb$' | head -n 1)
sleep 1
# The first row of the player panel: Tarvel's game.
xdotool mousemove --window "$win" 300 115 click 1
sleep 0.5
# Pick a ball and send it somewhere, again and again: a game in progress.
RANDOM=42
for _ in $(seq 40); do
  x=$((161 + 36 * (RANDOM % 9) + 18)); y=$((71 + 36 * (RANDOM % 9) + 18))
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep 0.35
done
xdotool mousemove --window "$win" 600 300
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
import -window root -crop "640x480+${X}+${Y}" +repage "$out"
echo "wrote $out"
