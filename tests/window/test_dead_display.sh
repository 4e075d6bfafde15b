#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# DISPLAY names an X server that is not there: the game says so in one line
# on standard error that names the display, ends with status 1, and writes
# nothing at all: the empty XDG_DATA_HOME stays empty (no data directory
# made), and nothing appears in the home, the cache or beside the
# executable.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_dead_display.sh GLOMB_EXECUTABLE}
dead=:987
[ ! -e /tmp/.X11-unix/X987 ] && ! xdpyinfo -display "$dead" >/dev/null 2>&1 ||
  fail "an X server answers on $dead: this test needs that display unused"

# The data directory lib.sh prepared would hide a game that makes it.
rmdir "$GLOMB_DIR"
cp "$exe" "$GLOMB_EXE_DIR/glomb"
mapfile -t env_vars < <(glomb_env)
out="$GLOMB_SCRATCH/out" err="$GLOMB_SCRATCH/err"
status=0
limit=$((10 * GLOMB_WAIT_SCALE))
(cd "$GLOMB_EXE_DIR" && timeout "$limit" env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "${env_vars[@]}" DISPLAY="$dead" \
  SDL_AUDIODRIVER=dummy ./glomb >"$out" 2>"$err" </dev/null) || status=$?
[ "$status" = 1 ] || fail "with DISPLAY=$dead the game ended with status $status (124: still running after $limit s)"
[ ! -s "$out" ] || fail "with DISPLAY=$dead the game printed on standard output: $(cat "$out")"
[ "$(wc -l <"$err")" = 1 ] && grep -q "$dead" "$err" ||
  fail "with DISPLAY=$dead standard error is not one line naming the display:
$(cat "$err")"
echo "the game said: $(cat "$err")"
written=$(cd "$GLOMB_HOME_ROOT" && find . -mindepth 1 \( -type d -empty -o ! -type d \) -printf '%P\n' | LC_ALL=C sort |
  tr '\n' ' ')
[ "$written" = "cache config data home " ] || fail "with DISPLAY=$dead the game wrote into its home: $written"
[ "$(cd "$GLOMB_EXE_DIR" && ls -A)" = glomb ] ||
  fail "with DISPLAY=$dead the game wrote beside itself: $(cd "$GLOMB_EXE_DIR" && ls -A | tr '\n' ' ')"
echo "a dead display: one line, status 1, nothing written"
