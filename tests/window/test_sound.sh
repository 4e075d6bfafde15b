#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound switch in the real window, with SDL writing the game's sound to
# a file (its disk audio driver, which makes the file when the game opens
# the audio device). A selected ball's pulse is heard: samples that are not
# silence reach the file. M silences it: the speaker mark shows the sound
# off, the settings file says so, the device is closed (the game holds the
# file no more) and nothing more is written while the ball goes on
# pulsing. The next start stays silent from the first pulse on: no device is
# opened at all. A damaged settings file means sound on, and is left as it
# is.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_sound.sh GLOMB_EXECUTABLE}
audio="$GLOMB_SCRATCH/audio.raw"
settings="$GLOMB_HOME_ROOT/config/glomb/settings"
shot="$GLOMB_SCRATCH/now.ppm"
mark="$GLOMB_ASSETS/pbSound.png"

# One ball, at (5, 5), on Tester's board.
board=$(printf '%081d' 0)
board="${board:0:40}1${board:41}"
printf ' 5 Tester\r\n' >"$GLOMB_DIR/GlombList"
savegame_bytes "$board" "3 5 2" 0 >"$GLOMB_DIR/Tester"

start_with_audio() {
  _glomb_launch SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$audio" -- "$exe"
  glomb_wait_window 20
}

# The speaker mark shows frame 0 (sound on) or 1 (sound off) of its sheet.
mark_shows() {
  local frame=$1
  [ "$(pixels_differing "$shot" 161 22 "$mark" 0 $((26 * frame)) 28 26)" = 0 ]
}
mark_on() { mark_shows 0; }
mark_off() { mark_shows 1; }

# The audio file holds a sample that is not silence.
heard() { [ -f "$audio" ] && [ "$(tr -d '\0' <"$audio" | head -c 64 | wc -c)" -gt 0 ]; }
# The game holds the audio file open: its audio device is open.
device_open() { ls -l "/proc/$GLOMB_PID/fd" 2>/dev/null | grep -qF "$audio"; }

# Picks Tester's game and selects the ball; true once it pulses.
loaded() { [ "$(board_in "$shot")" = "$board" ]; }
select_ball() {
  wait_until 10 panel_with_rows 1 "$shot" || fail "the panel never appeared"
  click "$GLOMB_WINDOW" 300 "$(panel_row_y 1)"
  wait_until 10 loaded || fail "a click on Tester's row did not load the game"
  read -r bx by <<<"$(cell_centre 5 5)"
  click "$GLOMB_WINDOW" "$bx" "$by"
  wait_for_pulse 5 5 10 || fail "the ball at (5, 5) does not pulse"
}

# pulse_ticks N: waits until the ball at (5, 5) has been seen to change
# between its two looks N times from now on. Each change is a tick of its
# pulse, which beeps after it has drawn: after two changes, the first one's
# beep has come.
pulse_ticks() {
  local left=$1 was is end tile
  tile=$(pixel_at "$GLOMB_ASSETS/pbPole.png" $((CELL * 4 + 2)) $((CELL * 4 + 18)))
  look() {
    window_shot "$shot"
    pixels_close "$(pixel_at "$shot" $((BOARD_X + CELL * 4 + 2)) $((BOARD_Y + CELL * 4 + 18)))" "$tile" 4 &&
      echo small || echo large
  }
  was=$(look)
  end=$(deadline 10)
  while ((left > 0)); do
    is=$(look)
    [ "$is" = "$was" ] || left=$((left - 1))
    was=$is
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited while its ball pulsed"
  done
}

# Waits up to SECONDS for COMMAND, without taking shots.
wait_for() {
  local end
  end=$(deadline "$1")
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited while waiting for: $*"
    sleep 0.1
  done
}

# --- First start: no settings file, the pulse is heard --------------------------
start_with_audio
wait_until 10 mark_on || fail "the speaker mark does not show the sound on"
select_ball
wait_for 10 heard || fail "the pulse made no sound: $(ls -l "$audio" 2>&1)"
device_open || fail "the audio device is not open while the ball beeps"
[ ! -e "$settings" ] || fail "the settings were written though nothing was chosen"

# --- M: silence, kept in the settings file, the device closed ------------------
xdotool key --window "$GLOMB_WINDOW" m
wait_until 5 mark_off || fail "the speaker mark does not show the sound off after M"
grep -qx 'sound=off' "$settings" 2>/dev/null || fail "the settings file does not say sound=off: $(cat "$settings" 2>&1)"
# The device is closed before the mark is drawn, so it is closed now: left to
# itself it would stay open a second after the last beep.
device_open && fail "the audio device stays open with the sound off"
size=$(stat -c %s "$audio")
pulse_ticks 2 || fail "the ball stopped pulsing when the sound went off"
device_open && fail "the audio device was opened again with the sound off"
[ "$(stat -c %s "$audio")" = "$size" ] || fail "sound was written after M"
glomb_stop || fail "the game did not end cleanly (status $GLOMB_STATUS)"

# --- The next start stays silent -----------------------------------------------
rm -f "$audio"
start_with_audio
wait_until 10 mark_off || fail "after a restart the speaker mark does not show the sound off"
select_ball
pulse_ticks 2 || fail "the ball does not pulse after the restart"
[ ! -e "$audio" ] || fail "the audio device was opened with the sound off: $(ls -l "$audio")"
grep -qx 'sound=off' "$settings" || fail "the settings file changed: $(cat "$settings")"
glomb_stop || fail "the game did not end cleanly (status $GLOMB_STATUS)"

# --- A damaged settings file: sound on, the file left alone -------------------
printf 'sound=loud\n' >"$settings"
start_with_audio
wait_until 10 mark_on || fail "with a damaged settings file the speaker mark does not show the sound on"
select_ball
wait_for 10 heard || fail "with a damaged settings file the pulse made no sound"
glomb_stop || fail "the game did not end cleanly (status $GLOMB_STATUS)"
[ "$(cat "$settings")" = "sound=loud" ] || fail "the damaged settings file was written over"
echo "the pulse is heard, M silences it and closes the device, a restart stays silent, a damaged file means sound on"
