# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that photograph the real window (tools/screenshot.sh,
# tools/feature_shots.sh): a private X server, a scratch directory inside
# the checkout and the game started there, all stopped and removed when the
# script ends. Nothing outside the checkout is touched but for the X
# server's own socket and lock, which it removes when it ends.
#
# Set `name` (for messages) and `game` before sourcing; afterwards $work is
# the scratch directory, $data the game's data directory in it, and DISPLAY
# names the X server.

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
  { echo "$name: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# A copy of the game in a directory of its own, and the data directory it
# will use, made private as the game makes it.
cp "$game" "$work/game/glomb"
data="$work/home/data/glomb"
mkdir -p -m 700 "$work/home/data" "$data"

# saved_game SCORE ROW...: one saved game, nine rows of colours (0 a free
# cell), the previews 4 2 7 and the score.
saved_game() {
  local score=$1
  shift
  printf ' 1 \r\n'
  for row in "$@"; do
    for c in $row; do printf ' %s' "$c"; done
    printf '\n\r\n'
  done
  printf '4 2 7\r\n%s\r\n' "$score"
}

# start_game: the game over the files in $data, its home and caches in
# $work; its window's id in $win once it shows.
start_game() {
  HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache" \
    XDG_CONFIG_HOME="$work/home/config" SDL_AUDIODRIVER=dummy "$work/game/glomb" >"$work/log" 2>&1 &
  game_pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Glomb$' | head -n 1) ||
    { echo "$name: no window; the game said: $(cat "$work/log")" >&2; exit 1; }
  sleep 1
}

# cell CX CY: the middle of a board cell, in window coordinates.
cell() { echo $((161 + 36 * ($1 - 1) + 18)) $((71 + 36 * ($2 - 1) + 18)); }
