#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Names in the player's own letters, typed as a person types them on a
# desktop set to Russian, then German: the New key, the name by xdotool
# (which types characters the keyboard map lacks through a spare key, as
# text), Enter, Ctrl+Q; on the way, the key card's first line in the
# desktop's language. The roster's new line and the player's file carry
# the name in UTF-8, its first letter capital. The locales are made here,
# in the test's own directory, so that SDL's input method runs in them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_names.sh GLOMB_EXECUTABLE}
# The game speaks the desktop's language from the catalogues beside it.
GLOMB_WITH_CATALOGUES=1
shot="$GLOMB_SCRATCH/now.ppm"
menu="$GLOMB_ASSETS/pbMenu.png"
locales="$GLOMB_SCRATCH/locale"
mkdir -p "$locales"
for l in ru_RU de_DE; do
  localedef -i "$l" -f UTF-8 "$locales/$l.UTF-8" >/dev/null 2>&1 ||
    [ -d "$locales/$l.UTF-8" ] || fail "cannot make the locale $l.UTF-8 (package locales)"
done

# map_missing_letters TEXT: gives each letter of TEXT that the keyboard map
# lacks a key of its own, one the map leaves empty, until the next
# setxkbmap. xdotool would bind a spare key for such a letter itself, but
# unbinds it right after the press; the game looks the key up only when it
# reads the press, and on a busy machine that can be after the unbinding:
# the letter is lost ("Zo" for "zoë").
map_missing_letters() {
  local LC_ALL=C.UTF-8
  local text=$1 c code
  local -a free
  mapfile -t free < <(xmodmap -pke | awk '$1 == "keycode" && NF == 3 { print $2 }')
  while IFS= read -r -n1 c; do
    [ -n "$c" ] || continue
    printf -v code '%04x' "'$c"
    ((16#$code >= 0x80)) || continue
    # xmodmap -pk lists the map's keysyms by value: a Latin-1 letter's is
    # its code point, any other letter's may be 0x100 and its code point.
    xmodmap -pk | grep -qi "0x$code\b\|0x100$code\b" && continue
    [ "${#free[@]}" -gt 0 ] || fail "no free key left for $c"
    xmodmap -e "keycode ${free[-1]} = U$code U$code" || fail "cannot give $c a key"
    unset 'free[-1]'
  done <<<"$text"
}

# type_a_player LANG HEADING TYPED ROWS [LAYOUT]: on the keyboard LAYOUT (us
# by default), starts the game under LANG
# (no LC_ALL), sees the key card's heading read HEADING, adds a player by
# typing TYPED, and leaves by Ctrl+Q; ROWS is the number of rows the panel
# shows before. With "ru", on a Russian keyboard: a letter key (ж) takes
# the key card away, and Ctrl with the key where Q is (й) leaves.
type_a_player() {
  local lang=$1 heading=$2 typed=$3 rows=$4 layout=${5:-us}
  setxkbmap "$layout" || fail "cannot set the keyboard $layout"
  _glomb_launch -u LC_ALL -u LC_CTYPE -u LC_MESSAGES -u LANGUAGE SDL_AUDIODRIVER=dummy \
    "LOCPATH=$locales" "LANG=$lang" -- "$exe"
  glomb_wait_window 20
  wait_until 10 panel_with_rows "$rows" "$shot" || fail "$lang: the panel with $rows rows never appeared"
  xdotool windowfocus --sync "$GLOMB_WINDOW"
  xdotool key F1
  wait_until 5 key_card_shown "$shot" || fail "$lang: F1 showed no key card"
  key_card_heading_reads "$shot" "$heading" || fail "$lang: the key card's first line is not '$heading' ($HEADING_DIFFERS pixels differ)"
  if [ "$layout" = ru ]; then
    # Any key takes it away, a letter the game has no key code for too.
    xdotool key Cyrillic_zhe
  else
    xdotool key Escape
  fi
  wait_until 5 panel_with_rows "$rows" "$shot" || fail "$lang: the key did not take the key card away"
  click "$GLOMB_WINDOW" 183 237
  entry_open() { [ "$(pixels_differing "$shot" 183 164 "$menu" 22 93 337 108)" -ge 1000 ]; }
  wait_until 5 entry_open || fail "$lang: the New key opened no name entry"
  xdotool windowfocus --sync "$GLOMB_WINDOW"
  if [ "${typed:0:6}" = altgr+ ]; then
    # The first letter with AltGr held, as a Polish keyboard makes "ł".
    xdotool keydown ISO_Level3_Shift
    xdotool key "${typed:6:1}"
    xdotool keyup ISO_Level3_Shift
    typed=${typed:7}
  fi
  map_missing_letters "$typed"
  # The name typed while the game sleeps, as a busy machine can leave it:
  # it reads every key only after xdotool is done with them.
  kill -STOP "$GLOMB_PID"
  xdotool type --delay 80 "$typed"
  xdotool key --delay 50 Return
  kill -CONT "$GLOMB_PID"
  wait_until 10 panel_with_rows $((rows + 1)) "$shot" || fail "$lang: no new row on the panel after typing $typed and Enter"
  if [ "$layout" = ru ]; then
    xdotool key ctrl+Cyrillic_shorti
  else
    xdotool key ctrl+q
  fi
  glomb_wait_exit 10 || fail "$lang: the game did not end after Ctrl+Q"
  setxkbmap us
  [ "$GLOMB_STATUS" = 0 ] || fail "$lang: the game ended with status $GLOMB_STATUS"
}

type_a_player ru_RU.UTF-8 "Как играть" "анна" 1 ru
expect_bytes "$GLOMB_DIR/GlombList" "the roster after анна" ' 1 Tarvel\r\n 0 \xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0\r\n'
expect_bytes "$GLOMB_DIR/$(printf '\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0')" "Анна's file" ' 0 \r\n'

type_a_player de_DE.UTF-8 "Spielanleitung" "zoë" 2
expect_bytes "$GLOMB_DIR/GlombList" "the roster after zoë" \
  ' 1 Tarvel\r\n 0 \xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0\r\n 0 Zo\xc3\xab\r\n'
expect_bytes "$GLOMB_DIR/$(printf 'Zo\xc3\xab')" "Zoë's file" ' 0 \r\n'
# On a Polish keyboard AltGr+l makes "ł": AltGr makes letters and is not
# one of the keys that keep the first letter small, so the name starts
# with "Ł".
type_a_player de_DE.UTF-8 "Spielanleitung" "altgr+lukasz" 3 pl
expect_bytes "$GLOMB_DIR/GlombList" "the roster after AltGr+l, ukasz" \
  ' 1 Tarvel\r\n 0 \xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0\r\n 0 Zo\xc3\xab\r\n 0 \xc5\x81ukasz\r\n'
expect_bytes "$GLOMB_DIR/$(printf '\xc5\x81ukasz')" "Łukasz's file" ' 0 \r\n'
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something: $(cat "$GLOMB_LOG")"
echo "Анна typed on a Russian keyboard under ru_RU.UTF-8 (a Cyrillic key closing the key card, Ctrl+Й leaving), Zoë under de_DE.UTF-8 and Łukasz with AltGr on a Polish keyboard, all written in UTF-8; the key card in Russian and German"
