#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files an earlier copy of the game left beside its executable: a roster of
# Lena and Ott, Lena's game in progress, and under Ott's name a shell script
# that is no file of the game's. The first start over an empty data
# directory copies the roster and Lena's game into it byte for byte, leaves
# the script out, and leaves the old files exactly as they were (bytes and
# times); Lena's row then brings her saved game to the board. A later start
# copies nothing again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_old_files.sh GLOMB_EXECUTABLE}
shot="$GLOMB_SCRATCH/now.ppm"
old=$GLOMB_EXE_DIR

printf ' 61 Lena\r\n 8 Ott\r\n' >"$old/GlombList"
next="4 2 7"
savegame_bytes "$RUN_READY_BOARD" "$next" 38 >"$old/Lena"
printf '#!/bin/sh\necho "not a saved game"\n' >"$old/Ott"
chmod 755 "$old/Ott"
touch -d '2020-02-02 12:00:00' "$old/GlombList" "$old/Lena" "$old/Ott"
# The copy of the game is put there first: the directory's own time then
# shows whether the game made (or removed) anything beside itself.
cp "$exe" "$old/glomb"
old_state() {
  (cd "$old" && find . -path ./glomb -prune -o -printf '%p %y %s %m %T@\n' | LC_ALL=C sort &&
    sha256sum GlombList Lena Ott)
}
before=$(old_state)

glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 2 "$shot" || fail "the panel with Lena's and Ott's rows never appeared"
cmp -s "$old/GlombList" "$GLOMB_DIR/GlombList" || fail "the roster in the data directory holds
$(od -c "$GLOMB_DIR/GlombList")"
cmp -s "$old/Lena" "$GLOMB_DIR/Lena" || fail "Lena's game in the data directory holds
$(od -c "$GLOMB_DIR/Lena" | head -n 20)"
if [ -e "$GLOMB_DIR/Ott" ] && grep -q 'not a saved game' "$GLOMB_DIR/Ott"; then
  fail "the script under Ott's name was copied into the data directory"
fi
[ "$(game_files | tr '\n' ' ')" = "GlombList Lena " ] || fail "the data directory holds $(game_files | tr '\n' ' ')"

click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
shown() { [ "$(board_in "$shot")" = "$RUN_READY_BOARD" ] && [ "$(previews_in "$shot")" = "$next" ]; }
wait_until 10 shown || fail "Lena's saved game is not shown; the board shows
$(board_rows "$(board_in "$shot")")
and the previews $(previews_in "$shot")"
glomb_stop || fail "the game ended with status $GLOMB_STATUS"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
after=$(old_state)
[ "$after" = "$before" ] || fail "the old files changed:
$(diff <(echo "$before") <(echo "$after") || true)"

# The data directory has a roster now: the next start copies nothing, even
# when the old roster has changed since.
printf ' 99 Zed\r\n' >"$old/GlombList"
kept=$(cat "$GLOMB_DIR/GlombList")
glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 2 "$shot" || fail "at the second start the panel does not show the two rows"
[ "$(cat "$GLOMB_DIR/GlombList")" = "$kept" ] || fail "the second start copied the old roster again"
glomb_stop || fail "the game ended with status $GLOMB_STATUS"
echo "the old roster and Lena's game were copied once, the script left out, the old files untouched"
