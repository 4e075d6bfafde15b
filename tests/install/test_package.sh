#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a player gets it: built from this checkout by
# tools/package.sh (unit tests included), passed by lintian without an
# error or a warning, installed with apt-get, its /usr/games/glomb started
# and showing the same first frame as the build's own game, reporting the
# project's version, refusing in one line to start without the font
# package's files, and purged without leaving a file of its own behind or
# touching the player's files.
# This installs and then purges the package glomb on this machine (a copy
# installed before is purged first), as root or through sudo. Run through
# tests/window/run_in_xvfb.sh:
#   test_package.sh REFERENCE_GLOMB [OUT_DIR]
# REFERENCE_GLOMB is a game built from the same tree with the default
# options (build/glomb); OUT_DIR takes the package (default dist/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../window/lib.sh"

ref=${1:?usage: test_package.sh REFERENCE_GLOMB [OUT_DIR]}
ref=$(cd "$(dirname "$ref")" && pwd)/$(basename "$ref")
src=$(cd "$here/../.." && pwd)
out=${2:-$src/dist}
faces=/usr/share/fonts/opentype/linux-libertine
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="${GLOMB_APT_LOCK_WAIT:-300}")
work=$GLOMB_SCRATCH/package
mkdir -p "$work"

version=$(sed -n 's/^project(Glomb VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"

if ! command -v lintian >/dev/null; then
  $sudo "${apt[@]}" update -qq
  $sudo "${apt[@]}" install -y -qq lintian >/dev/null
fi
# A copy installed earlier would hide what this one installs and leaves.
state=$(dpkg-query -W -f='${db:Status-Status}' glomb 2>/dev/null || true)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
  echo "Purging the glomb package installed before"
  $sudo dpkg --purge glomb >/dev/null
fi

# --- Building and lintian -------------------------------------------------------------

start=$SECONDS
deb=$("$src/tools/package.sh" "$out" | tail -n 1)
echo "built $deb in $((SECONDS - start)) s ($(stat -c %s "$deb") bytes)"
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "glomb_${version}-1_$arch.deb" ] || fail "the package is $deb, not glomb_${version}-1_$arch.deb"
changes=${deb%.deb}.changes
[ -f "$changes" ] || fail "no $changes beside the package"

# Every tag lintian gives, informational ones included; an error or a
# warning without an override fails.
lintian_out=$(lintian --display-info --show-overrides --fail-on none "$changes" 2>"$work/lintian.err") ||
  fail "lintian could not check $changes: $(cat "$work/lintian.err")"
echo "lintian:"
echo "${lintian_out:-(nothing)}"
! grep -E '^[EW]: ' <<<"$lintian_out" || fail "lintian reports the errors or warnings above"

# What the package holds: the game in /usr/games, linked to the shared C++
# runtime and without a face of its own, the desktop's files, the licence
# once (as copyright) and nothing of the font.
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||')
for f in /usr/games/glomb /usr/share/applications/io.github.glomb.Glomb.desktop \
         /usr/share/metainfo/io.github.glomb.Glomb.metainfo.xml /usr/share/man/man6/glomb.6.gz \
         /usr/share/icons/hicolor/48x48/apps/io.github.glomb.Glomb.png \
         /usr/share/icons/hicolor/scalable/apps/io.github.glomb.Glomb.svg /usr/share/doc/glomb/copyright \
         $(grep -v '^#' "$src/po/LINGUAS" | sed 's|.*|/usr/share/locale/&/LC_MESSAGES/glomb.mo|'); do
  grep -qx "$f" <<<"$contents" || fail "the package lacks $f"
done
! grep -E '/(COPYING|font-licence\.txt)|\.otf$|^/usr/bin/' <<<"$contents" || fail "the package holds the files above"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for d in libfontconfig1 fonts-linuxlibertine libsdl2-2.0-0 libfreetype6 libstdc++6; do
  grep -qxF "$d" <<<"$depends_names" || fail "Depends does not name $d"
done

# --- Installing and running -------------------------------------------------------

# The build's own game first, in a home of its own: its first frame is the
# one the packaged game must show.
# frame_of START_COMMAND... : starts the game, waits for its first frame
# with the panel's one row written, and leaves it in $work/frame.ppm.
frame_of() {
  "$@"
  glomb_wait_window 20
  wait_until 10 panel_with_rows 1 "$GLOMB_SCRATCH/now.ppm" || fail "the panel with its row never appeared"
  cp "$GLOMB_SCRATCH/now.ppm" "$work/frame.ppm"
  glomb_stop || fail "the game ended with status $GLOMB_STATUS"
  [ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
}
frame_of glomb_start "$ref"
mv "$work/frame.ppm" "$work/reference.ppm"

# The file list of every place a package installs to, less what changes on
# its own (logs, caches, package lists) and dpkg's own records (checked
# below by name).
file_list() {
  $sudo find /usr /etc /opt /srv /var -xdev \
    \( -path /var/cache -o -path /var/log -o -path /var/tmp -o -path /var/lib/apt -o -path /var/lib/dpkg \
       -o -path /var/mail -o -path /var/spool \) -prune -o -print | LC_ALL=C sort
}
file_list >"$work/before"

$sudo "${apt[@]}" install -y -qq "$deb" >"$work/install.log" 2>&1 ||
  fail "apt-get install $deb failed: $(cat "$work/install.log")"
echo "installed:"
cat "$work/install.log"
dpkg-query -L glomb | LC_ALL=C sort >"$work/owned"

run_installed() {
  local env_vars
  mapfile -t env_vars < <(glomb_env)
  xdotool mousemove 0 0
  (cd / && exec env --default-signal=HUP,TERM SDL_AUDIODRIVER=dummy "${env_vars[@]}" /usr/games/glomb \
     >"$GLOMB_LOG" 2>&1) &
  GLOMB_PID=$!
}
glomb_new_home
frame_of run_installed
differ=$(pixels_differing "$work/frame.ppm" 0 0 "$work/reference.ppm" 0 0 640 480)
[ "$differ" = 0 ] || fail "the packaged game's first frame differs from the build's own in $differ pixels"
echo "the packaged game's first frame is the build's own"
# The player's files from that start, and one of the player's own beside
# them: purging the package must leave every byte.
echo "the player's own note" >"$GLOMB_DIR/notes.txt"
player_files() { (cd "$GLOMB_HOME_ROOT" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
player_files >"$work/player.before"
grep -q '/GlombList$' "$work/player.before" || fail "the packaged game wrote no roster"

got=$(/usr/games/glomb --version)
[ "$got" = "glomb $version" ] || fail "/usr/games/glomb --version says '$got', not 'glomb $version'"
ldd /usr/games/glomb >"$work/ldd" || fail "ldd cannot read /usr/games/glomb"
grep -q 'libstdc++\.so' "$work/ldd" || fail "the packaged game is not linked to the shared C++ runtime"
! grep -qa 'Created with FontForge' /usr/games/glomb || fail "the packaged game carries a face of its own"
# Its catalogues, where a distribution keeps them: each language spoken as
# the reference build speaks it.
for lang in $(grep -v '^#' "$src/po/LINGUAS"); do
  said=$(LANGUAGE=$lang LANG=C.UTF-8 LC_ALL= LC_MESSAGES= /usr/games/glomb --help)
  [ "$said" = "$(LANGUAGE=$lang LANG=C.UTF-8 LC_ALL= LC_MESSAGES= "$ref" --help)" ] &&
    [ "$said" != "$(LANGUAGE= LANG=C.UTF-8 LC_ALL= LC_MESSAGES= /usr/games/glomb --help)" ] ||
    fail "the packaged game does not speak $lang"
done

# Without the font package's files (hidden under an empty folder, in a
# mount namespace of its own), a start is refused in one line, with or
# without a display: the face is looked at before the display is opened.
mkdir "$work/no-faces"
for display in "$DISPLAY" ""; do
  rc=0
  $sudo unshare --mount sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$work/no-faces" "$faces" \
    env DISPLAY="$display" HOME="$GLOMB_HOME_ROOT/home" XDG_DATA_HOME="$work/no-faces-data" \
    SDL_AUDIODRIVER=dummy /usr/games/glomb >"$work/out" 2>"$work/err" </dev/null || rc=$?
  [ "$rc" = 1 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ] &&
    grep -q "^glomb: .*$faces/LinLibertine_R\.otf.*fonts-linuxlibertine" "$work/err" ||
    fail "without the font files (DISPLAY='$display'): status $rc, stdout '$(cat "$work/out")', stderr '$(cat "$work/err")'"
  [ ! -e "$work/no-faces-data" ] || fail "the refused start wrote $work/no-faces-data"
done
echo "without the font files: $(cat "$work/err")"

# --- Purging ------------------------------------------------------------------------

$sudo dpkg --purge glomb >"$work/purge.log" 2>&1 || fail "dpkg --purge glomb failed: $(cat "$work/purge.log")"
echo "purged:"
cat "$work/purge.log"
file_list >"$work/after"
# A path that is new since before the install, and that no package owns.
# The indexes that triggers keep of a shared folder (made by the first
# package that puts an icon or a desktop entry there) are not the package's.
left=()
while IFS= read -r path; do
  case $path in
    /usr/share/icons/hicolor/icon-theme.cache | /usr/share/applications/mimeinfo.cache) continue ;;
  esac
  dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
done < <(LC_ALL=C comm -13 "$work/before" "$work/after")
((${#left[@]} == 0)) || fail "the purge left behind: ${left[*]}"
# Every file the package had is gone, and so are dpkg's records of it.
while IFS= read -r path; do
  [ -d "$path" ] && [ ! -L "$path" ] && continue  # directories others share stay
  [ ! -e "$path" ] && [ ! -L "$path" ] || fail "the purge left $path"
done <"$work/owned"
for path in /usr/share/doc/glomb /var/lib/dpkg/info/glomb.list /var/lib/dpkg/info/glomb.md5sums; do
  [ ! -e "$path" ] || fail "the purge left $path"
done
! dpkg-query -W glomb >/dev/null 2>&1 || fail "dpkg still knows glomb: $(dpkg-query -W -f='${db:Status-Abbrev}' glomb)"
player_files >"$work/player.after"
cmp -s "$work/player.before" "$work/player.after" ||
  fail "the purge changed the player's files: $(diff "$work/player.before" "$work/player.after")"
echo "package built, clean under lintian, installed, started, refused without its font, purged without a trace"
