#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a write cut short left behind is cleaned at the next start, in every
# directory the game writes (the data directory, the settings', the font
# cache's), by the exact names the game gives its temporaries: a file of
# the player's own whose name only starts like one stays, and so does
# everything else.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_left_temporaries.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"

config="$GLOMB_HOME_ROOT/config/glomb" cache="$GLOMB_HOME_ROOT/cache/glomb"
mkdir -p "$config" "$cache"
printf ' 3 Tester\r\n' >"$GLOMB_DIR/GlombList"
for f in "$GLOMB_DIR/.glomb,Tester.Ab12Cd" "$config/.glomb,settings.x9Y8z7" "$cache/.glomb,font.QQ11rr"; do
  printf 'half' >"$f"
done
for f in "$GLOMB_DIR/.glomb,my notes" "$config/.glomb,settings.x" "$cache/notes"; do
  printf 'mine' >"$f"
done

glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel never appeared"
for f in "$GLOMB_DIR/.glomb,Tester.Ab12Cd" "$config/.glomb,settings.x9Y8z7" "$cache/.glomb,font.QQ11rr"; do
  [ ! -e "$f" ] || fail "$f was left"
done
for f in "$GLOMB_DIR/.glomb,my notes" "$config/.glomb,settings.x" "$cache/notes"; do
  [ "$(cat "$f")" = mine ] || fail "$f was touched"
done
glomb_stop || fail "the game ended with status $GLOMB_STATUS"
echo "the game's own temporaries went from the data, settings and cache directories; the player's files stayed"
