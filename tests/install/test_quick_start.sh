#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's first command on a fresh clone, on a German desktop:
# tools/play.sh builds the game and starts it, and what it starts speaks
# German, in its help and on the key card of its real window. The German
# words are the built catalogue's, read with gettext's tools, and the key card's
# heading is held to ImageMagick's own setting of them.
#   test_quick_start.sh   (inside run_in_xvfb.sh, from a git checkout)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
. "$source_dir/tests/window/lib.sh"

git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || fail "$source_dir is not a git checkout"
clone=$GLOMB_SCRATCH/clone
git clone --quiet --no-hardlinks "$source_dir" "$clone" || fail "cannot clone $source_dir"

# A German desktop: the locale made here, in the test's own directory.
locales=$GLOMB_SCRATCH/locale
mkdir -p "$locales"
localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" >/dev/null 2>&1 ||
  [ -d "$locales/de_DE.UTF-8" ] || fail "cannot make the locale de_DE.UTF-8 (package locales)"
german=(-u LC_ALL -u LC_CTYPE -u LC_MESSAGES -u LANGUAGE "LOCPATH=$locales" LANG=de_DE.UTF-8)

# The first command, asked for its help: it builds, then the game prints.
(cd "$clone" && env "${german[@]}" tools/play.sh --help) >"$GLOMB_SCRATCH/play.out" 2>&1 ||
  { cat "$GLOMB_SCRATCH/play.out" >&2; fail "tools/play.sh --help failed on a fresh clone"; }
[ -x "$clone/build/glomb" ] || fail "tools/play.sh left no build/glomb"
# The help's first line and the key card's heading as the built German
# catalogue has them.
catalogue=$clone/build/locale/de/LC_MESSAGES/glomb.mo
[ -f "$catalogue" ] || fail "the fresh clone's build has no German catalogue ($catalogue)"
usage_de=$(msgunfmt "$catalogue" | msggrep -K -e '^Usage: glomb' | msgexec sh -c '[ -z "$MSGEXEC_MSGID" ] || head -n 1')
heading_de=$(env "${german[@]}" TEXTDOMAINDIR="$clone/build/locale" gettext -d glomb "How to play")
[ -n "$usage_de" ] && [ "$usage_de" != "Usage: glomb [--scale K]" ] && [ "$heading_de" != "How to play" ] ||
  fail "the German catalogue does not translate the help's first line or the key card's heading"
grep -qxF "$usage_de" "$GLOMB_SCRATCH/play.out" ||
  { cat "$GLOMB_SCRATCH/play.out" >&2; fail "the help is not in German: no line '$usage_de'"; }
! grep -qxF "Usage: glomb [--scale K]" "$GLOMB_SCRATCH/play.out" || fail "the help is in English"

# The first command as a player runs it: the game's window, F1, the card.
mapfile -t env_vars < <(glomb_env)
xdotool mousemove 0 0
(cd "$clone" && exec env "${german[@]}" "${env_vars[@]}" SDL_AUDIODRIVER=dummy tools/play.sh >"$GLOMB_LOG" 2>&1) &
GLOMB_PID=$!
glomb_wait_window 60
shot="$GLOMB_SCRATCH/now.ppm"
wait_until 20 panel_with_rows 1 "$shot" || fail "the panel never appeared"
xdotool windowfocus --sync "$GLOMB_WINDOW"
xdotool key F1
wait_until 10 key_card_shown "$shot" || fail "F1 showed no key card"
key_card_heading_reads "$shot" "$heading_de" ||
  fail "the key card's first line is not '$heading_de' ($HEADING_DIFFERS pixels differ)"
! key_card_heading_reads "$shot" "How to play" || fail "the key card's first line reads 'How to play'"
glomb_stop || fail "the game did not end well when asked (status $GLOMB_STATUS)"
echo "PASS: a fresh clone's tools/play.sh builds and starts the game in German"
