#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game into a fresh prefix and checks what a packager and a
# player get: exactly the expected files (also through DESTDIR), a desktop
# entry and metainfo that their validators accept and that agree with the
# program, the man page, the command line of the installed executable, and
# a run of it from a prefix its user cannot write, whose window carries the
# desktop entry's class and whose files land in the user's data directory,
# and a run from one its user can write, which writes nothing beside the
# executable all the same.
# Run through tests/window/run_in_xvfb.sh:
#   test_install.sh BUILD_DIR CMAKE BINDIR DATADIR MANDIR
# with the install directories relative to the prefix, as CMake has them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../window/lib.sh"

[ $# = 5 ] || { echo "usage: test_install.sh BUILD_DIR CMAKE BINDIR DATADIR MANDIR" >&2; exit 2; }
build=$1 cmake=$2 bindir=$3 datadir=$4 mandir=$5
id=io.github.glomb.Glomb
# A build that reads the face from the font package carries no font, and
# so not the font's notice either.
face_built_in=${GLOMB_FACE_BUILT_IN:-1}
# The languages besides English, each with its catalogue.
languages=$(grep -v '^#' "$here/../../po/LINGUAS")
umask 022

# Everything lives in the test's scratch directory, which the unprivileged
# run below must be able to enter.
chmod 755 "$GLOMB_SCRATCH"
work=$GLOMB_SCRATCH/install
mkdir -p "$work"
prefix=$work/prefix

# The cleanup of lib.sh would trip over a prefix left read-only.
eval "lib_exit=($(trap -p EXIT))"
trap 'chmod -R u+w "$work" 2>/dev/null || true; '"${lib_exit[2]:-:}" EXIT

expected_tree() {
  {
    echo "$bindir/glomb"
    echo "$datadir/applications/$id.desktop"
    echo "$datadir/metainfo/$id.metainfo.xml"
    echo "$mandir/man6/glomb.6"
    for n in 16 24 32 48 64 128 256 512; do echo "$datadir/icons/hicolor/${n}x$n/apps/$id.png"; done
    echo "$datadir/icons/hicolor/scalable/apps/$id.svg"
    echo "$datadir/doc/glomb/COPYING"
    [ "$face_built_in" = 0 ] || echo "$datadir/doc/glomb/font-licence.txt"
    for lang in $languages; do echo "$datadir/locale/$lang/LC_MESSAGES/glomb.mo"; done
  } | LC_ALL=C sort
}

# tree_of DIR: every file, link and empty directory below DIR, one a line.
tree_of() {
  (cd "$1" && find . -mindepth 1 \( -type d -empty -o ! -type d \) -printf '%P\n' | LC_ALL=C sort)
}

check_tree() {
  local got
  got=$(tree_of "$1")
  [ "$got" = "$(expected_tree)" ] ||
    fail "$2: the installed tree differs from the expected one:
$(diff <(expected_tree) <(echo "$got") || true)"
}

# --- Installing ---------------------------------------------------------------

"$cmake" --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
check_tree "$prefix" "--prefix"

# DESTDIR puts the same tree under the staging directory, nothing elsewhere.
DESTDIR=$work/stage "$cmake" --install "$build" --prefix /opt/glomb-test --strip >"$work/stage.log" 2>&1 ||
  fail "cmake --install with DESTDIR failed: $(cat "$work/stage.log")"
[ "$(cd "$work/stage" && find . -mindepth 1 -maxdepth 2 -printf '%P\n')" = $'opt\nopt/glomb-test' ] ||
  fail "DESTDIR holds more than opt/glomb-test"
check_tree "$work/stage/opt/glomb-test" "DESTDIR"
[ ! -e /opt/glomb-test ] || fail "the DESTDIR install wrote to /opt/glomb-test itself"

exe=$prefix/$bindir/glomb
[ -x "$exe" ] || fail "$exe is not executable"
[ "$(stat -c %a "$prefix/$datadir/applications/$id.desktop")" = 644 ] || fail "the desktop entry is not mode 644"
# --strip leaves neither debug information nor a symbol table behind.
sections=$(readelf -S --wide "$exe") || fail "readelf cannot read $exe"
grep -q ' \.text ' <<<"$sections" || fail "readelf shows no .text in $exe: $sections"
! grep -E ' \.(debug_[a-z_]+|symtab|zdebug_[a-z_]+) ' <<<"$sections" || fail "$exe keeps the sections above after --strip"
cmp -s "$exe" "$work/stage/opt/glomb-test/$bindir/glomb" || fail "the DESTDIR install's executable differs from the other"
# The README's sizes of the executable, stripped and as built, hold within
# a tenth for the build it describes (the default type and options).
if grep -Eq '^CMAKE_BUILD_TYPE:STRING=(RelWithDebInfo)?$' "$build/CMakeCache.txt" &&
  ! grep -Eq '^GLOMB_(SANITIZE|SHARED_RUNTIME|SYSTEM_FACE):BOOL=ON$' "$build/CMakeCache.txt"; then
  sizes=$(grep -o '[0-9.]* MiB instead of [0-9.]*' "$here/../../README.md") || fail "the README gives no sizes of the executable"
  near() { awk -v said="$1" -v bytes="$2" 'BEGIN { real = bytes / 1048576; exit !(said > real * 0.9 && said < real * 1.1) }'; }
  near "${sizes%% *}" "$(stat -c %s "$exe")" ||
    fail "the README says the stripped executable is ${sizes%% *} MiB; it is $(stat -c %s "$exe") bytes"
  near "${sizes##* }" "$(stat -c %s "$build/glomb")" ||
    fail "the README says the executable as built is ${sizes##* } MiB; it is $(stat -c %s "$build/glomb") bytes"
fi
# The licence as distributions expect it, and the font's notice.
cmp -s "$prefix/$datadir/doc/glomb/COPYING" "$here/../../COPYING" || fail "the installed COPYING is not the project's"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$prefix/$datadir/doc/glomb/COPYING" &&
  grep -q 'Version 3' "$prefix/$datadir/doc/glomb/COPYING" || fail "COPYING is not the GPL version 3"
if [ "$face_built_in" != 0 ]; then
  grep -q 'Open Font License' "$prefix/$datadir/doc/glomb/font-licence.txt" &&
    grep -q 'Linux Libertine' "$prefix/$datadir/doc/glomb/font-licence.txt" || fail "the font's notice is not installed"
fi

# The icons: each PNG of the size its folder names, and an SVG.
for n in 16 24 32 48 64 128 256 512; do
  png=$prefix/$datadir/icons/hicolor/${n}x$n/apps/$id.png
  got=$(identify -format '%m %wx%h' "$png") || fail "cannot read $png"
  [ "$got" = "PNG ${n}x$n" ] || fail "$png is $got, not a ${n}x$n PNG"
done
svg=$prefix/$datadir/icons/hicolor/scalable/apps/$id.svg
grep -q '<svg .*viewBox="0 0 [0-9.]* [0-9.]*"' "$svg" || fail "$svg is not an SVG picture with a viewBox"

# --- The desktop entry, the metainfo and the man page ----------------------------

desktop=$prefix/$datadir/applications/$id.desktop
metainfo=$prefix/$datadir/metainfo/$id.metainfo.xml
echo "desktop-file-validate:"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
echo "appstreamcli validate --no-net:"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
man_warnings=$(groff -man -ww -z "$prefix/$mandir/man6/glomb.6" 2>&1) || fail "groff cannot read the man page"
[ -z "$man_warnings" ] || fail "the man page draws warnings: $man_warnings"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = Glomb ] || fail "the desktop entry's Name is $(entry Name)"
[ "$(entry Exec)" = glomb ] || fail "the desktop entry runs $(entry Exec)"
[ "$(entry Icon)" = "$id" ] || fail "the desktop entry's icon is $(entry Icon), not $id"
[ "$(entry StartupWMClass)" = "$id" ] || fail "the desktop entry expects window class $(entry StartupWMClass)"
[ "$(entry Categories)" = "Game;BoardGame;" ] || fail "the desktop entry's categories are $(entry Categories)"
# Each language's texts, as its catalogue gives them: the entry's generic
# name, comment and keywords, and the metainfo's summary and every
# paragraph of its description (the face's sentence included).
for lang in $languages; do
  said() { LANGUAGE=$lang LANG=C.UTF-8 TEXTDOMAINDIR=$build/locale gettext -d glomb "$1"; }
  for key in GenericName Comment Keywords; do
    english=$(entry "$key")
    [ "$(entry "$key\\[$lang\\]")" = "$(said "$english")" ] && [ "$(said "$english")" != "$english" ] ||
      fail "the desktop entry's $key[$lang] is '$(entry "$key\\[$lang\\]")'"
  done
  english=$(grep -c '<p>\|<li>\|<summary>' "$metainfo")
  [ "$(grep -c "<p xml:lang=\"$lang\">\|<li xml:lang=\"$lang\">\|<summary xml:lang=\"$lang\">" "$metainfo")" = "$english" ] ||
    fail "the metainfo does not hold all its $english texts in $lang"
done
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ -n "$release" ] || fail "the metainfo names no release"

# --- The command line -----------------------------------------------------------

# run_cli ARGS...: runs the installed game without a window; sets OUT, ERR
# and RC.
run_cli() {
  RC=0
  timeout 10 "$exe" "$@" >"$work/out" 2>"$work/err" </dev/null || RC=$?
  OUT=$(cat "$work/out")
  ERR=$(cat "$work/err")
}

run_cli --version
[ "$RC" = 0 ] && [ "$OUT" = "glomb $release" ] && [ -z "$ERR" ] ||
  fail "--version: status $RC, printed '$OUT' / '$ERR'; the metainfo's newest release is $release"
run_cli --help
[ "$RC" = 0 ] && [ -z "$ERR" ] && grep -q -- '--scale K' <<<"$OUT" && [ "${OUT%%$'\n'*}" = "Usage: glomb [--scale K]" ] ||
  fail "--help: status $RC, printed '$OUT' / '$ERR'"
# The installed game finds its catalogues as the one in the build directory
# finds its own, and speaks each language as that one does.
for lang in $languages; do
  translated=$(LANGUAGE=$lang LANG=C.UTF-8 LC_ALL= LC_MESSAGES= "$exe" --help) ||
    fail "--help under LANGUAGE=$lang failed"
  [ "$translated" = "$(LANGUAGE=$lang LANG=C.UTF-8 LC_ALL= LC_MESSAGES= "$build/glomb" --help)" ] &&
    [ "$translated" != "$OUT" ] || fail "the installed game does not speak $lang: '$translated'"
done
# Complaints are followed by the options alone, without how to play.
usage=${OUT%%$'\n\nHow to play:'*}
[ "$usage" != "$OUT" ] || fail "--help does not say how to play: '$OUT'"
while IFS='|' read -r args line; do
  read -r -a argv <<<"$args"
  run_cli "${argv[@]}"
  [ "$RC" = 2 ] && [ -z "$OUT" ] && [ "$ERR" = "$line"$'\n'"$usage" ] ||
    fail "$args: status $RC, stdout '$OUT', stderr
$ERR"
done <<'EOF'
--bogus|glomb: unknown option '--bogus'
--scale 9|glomb: invalid scale '9' (K is a whole number from 1 to 8)
--scale=x|glomb: invalid scale 'x' (K is a whole number from 1 to 8)
--scale|glomb: option '--scale' needs a number K from 1 to 8
EOF

# Without any display the game names both variables and gives up.
RC=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$exe" --scale 2 >"$work/out" 2>"$work/err" </dev/null ||
  RC=$?
[ "$RC" = 1 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ] &&
  grep -q 'DISPLAY' "$work/err" && grep -q 'WAYLAND_DISPLAY' "$work/err" ||
  fail "without a display: status $RC, stdout '$(cat "$work/out")', stderr '$(cat "$work/err")'"
check_tree "$prefix" "after the runs without a window"

# --- Running the installed copy from a prefix its user cannot write ---------------

home=$work/home
mkdir "$home"
if [ "$(id -u)" = 0 ]; then
  # Root writes into any directory, so the game runs as nobody.
  chown nobody:nogroup "$home"
  player_cmd=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod -R a-w "$prefix"
  player_cmd=()
fi
as_player() { "${player_cmd[@]}" "$@"; }
as_player test ! -w "$prefix/$bindir" || fail "the player could write into $prefix/$bindir"

# A sanitizer build reads its suppressions as the player too, and keeps
# quiet about having used them.
sanitizers=()
for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [ -n "${!v:-}" ] || continue
  value=${!v}
  if [[ $value =~ suppressions=([^:]*) ]]; then
    cp "${BASH_REMATCH[1]}" "$work/$v.supp"
    chmod 644 "$work/$v.supp"
    value=${value/"${BASH_REMATCH[1]}"/"$work/$v.supp"}:print_suppressions=0
  fi
  sanitizers+=("$v=$value")
done

# start_installed VAR=VALUE...: starts the installed game as the player in
# a clean environment with the variables given.
start_installed() {
  xdotool mousemove 0 0
  "${player_cmd[@]}" env -i --default-signal=HUP,TERM PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
    SDL_AUDIODRIVER=dummy "${sanitizers[@]}" "$@" "$exe" >"$GLOMB_LOG" 2>&1 </dev/null &
  GLOMB_PID=$!
}

# expect_files DIR: DIR, which the game made private, holds the two files of
# a first start and the lock that keeps a second copy off them, nothing else.
expect_files() {
  [ -d "$1" ] || fail "the game made no $1"
  [ "$(stat -c %a "$1")" = 700 ] || fail "$1 has mode $(stat -c %a "$1"), not 700"
  [ "$(cd "$1" && LC_ALL=C ls -A | tr '\n' ' ')" = "GlombList GlombList.lock Tarvel " ] ||
    fail "$1 holds $(cd "$1" && ls -A | tr '\n' ' ')"
}

# expect_first_start DIR: while the game runs, DIR holds what a first start
# writes, byte for byte.
expect_first_start() {
  expect_files "$1"
  expect_bytes "$1/GlombList" "the roster" ' 1  Tarvel\r\n'
  expect_bytes "$1/Tarvel" "Tarvel's game" '0\r\n'
}

start_installed HOME="$home"
glomb_wait_window 20
class=$(xprop -id "$GLOMB_WINDOW" WM_CLASS)
echo "$class"
[ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "the window's class is not $id: $class"
[ "$(cat "/proc/$GLOMB_PID/comm")" = glomb ] && [ "$(stat -c %U "/proc/$GLOMB_PID")" = "$(as_player id -un)" ] ||
  fail "the game does not run as the player"
expect_first_start "$home/.local/share/glomb"
[ "$(stat -c %a "$home/.local")" = 700 ] || fail "$home/.local is not mode 700"
glomb_stop || fail "the game ended with status $GLOMB_STATUS when asked to stop"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
expect_files "$home/.local/share/glomb"
check_tree "$prefix" "after the run as the player"

# XDG_DATA_HOME, when set, takes the place of ~/.local/share.
rm -rf "$home/.local"
start_installed HOME="$home" XDG_DATA_HOME="$home/data"
glomb_wait_window 20
expect_first_start "$home/data/glomb"
glomb_stop || fail "the game ended with status $GLOMB_STATUS when asked to stop"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
expect_files "$home/data/glomb"
[ ! -e "$home/.local" ] || fail "the game wrote to ~/.local although XDG_DATA_HOME was set"
check_tree "$prefix" "after the run with XDG_DATA_HOME"

# Even where the player may write beside the executable, the game writes
# only into the data directory.
rm -rf "$home/data"
if [ "$(id -u)" = 0 ]; then
  chown nobody:nogroup "$prefix/$bindir"
else
  chmod u+w "$prefix" "$prefix/$bindir"
fi
as_player test -w "$prefix/$bindir" || fail "the player cannot write into $prefix/$bindir"
start_installed HOME="$home" XDG_DATA_HOME="$home/data"
glomb_wait_window 20
expect_first_start "$home/data/glomb"
glomb_stop || fail "the game ended with status $GLOMB_STATUS when asked to stop"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
[ "$(ls -A "$prefix/$bindir")" = glomb ] ||
  fail "the game wrote beside its executable: $(ls -A "$prefix/$bindir" | tr '\n' ' ')"
if [ "$(id -u)" = 0 ]; then
  chown root:root "$prefix/$bindir"
else
  chmod a-w "$prefix" "$prefix/$bindir"
fi
check_tree "$prefix" "after the run with a writable directory beside the executable"

echo "installed tree, validators, command line, window class and data directory all as expected"
