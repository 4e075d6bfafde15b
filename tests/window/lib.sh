# Helpers for the real-window tests: start the game, find its window, take
# screenshots, read pixels, click, and stop the game again. Sourced by the
# test scripts, which run inside run_in_xvfb.sh (DISPLAY is set).
# Pixels are passed around as "R G B" strings.

GLOMB_PID=
GLOMB_WINDOW=
GLOMB_DIR=$(mktemp -d)

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$GLOMB_DIR/glomb.log" ]; then
    echo "--- game output ---" >&2
    cat "$GLOMB_DIR/glomb.log" >&2
  fi
  exit 1
}

# glomb_stop: asks the game to quit (SDL turns SIGTERM into a quit event),
# and kills it if it has not gone within five seconds.
glomb_stop() {
  local i
  if [ -n "$GLOMB_PID" ]; then
    kill "$GLOMB_PID" 2>/dev/null || true
    for i in $(seq 50); do
      glomb_running || break
      sleep 0.1
    done
    kill -9 "$GLOMB_PID" 2>/dev/null || true
    wait "$GLOMB_PID" 2>/dev/null || true
    GLOMB_PID=
  fi
}

_glomb_cleanup() {
  glomb_stop
  rm -rf "$GLOMB_DIR"
}
trap _glomb_cleanup EXIT

# glomb_start EXE: runs a copy of the game from a fresh directory, so that
# its player and saved-game files start empty and stay out of the build.
glomb_start() {
  cp "$1" "$GLOMB_DIR/glomb"
  # GLOMB_REAL_AUDIO=1 lets SDL find whatever sound the machine has.
  if [ "${GLOMB_REAL_AUDIO:-}" = 1 ]; then
    (cd "$GLOMB_DIR" && unset SDL_AUDIODRIVER && exec ./glomb >glomb.log 2>&1) &
  else
    (cd "$GLOMB_DIR" && SDL_AUDIODRIVER=dummy exec ./glomb >glomb.log 2>&1) &
  fi
  GLOMB_PID=$!
}

glomb_running() {
  [ -n "$GLOMB_PID" ] && kill -0 "$GLOMB_PID" 2>/dev/null
}

# glomb_wait_window [SECONDS]: waits until the game's window is mapped and
# sets GLOMB_WINDOW to its id.
glomb_wait_window() {
  local secs=${1:-20} id
  id=$(timeout "$secs" xdotool search --sync --onlyvisible --name '^Glomb$' 2>/dev/null | head -n 1) || true
  if [ -z "$id" ]; then
    glomb_running || fail "the game exited before its window appeared"
    fail "no window named Glomb within ${secs}s"
  fi
  GLOMB_WINDOW=$id
}

# window_geometry WINDOW: sets WIN_X, WIN_Y (on the screen), WIN_W, WIN_H.
window_geometry() {
  local line
  WIN_X= WIN_Y= WIN_W= WIN_H=
  while IFS= read -r line; do
    case $line in
      X=*) WIN_X=${line#X=} ;;
      Y=*) WIN_Y=${line#Y=} ;;
      WIDTH=*) WIN_W=${line#WIDTH=} ;;
      HEIGHT=*) WIN_H=${line#HEIGHT=} ;;
    esac
  done < <(xdotool getwindowgeometry --shell "$1")
  [ -n "$WIN_X" ] && [ -n "$WIN_H" ] || fail "cannot read the geometry of window $1"
}

# screenshot FILE: the whole screen as it is now.
screenshot() {
  import -window root "$1"
}

# pixel_at FILE X Y: prints "R G B" of one pixel of a picture.
pixel_at() {
  local hex
  hex=$(convert "$1" +repage -crop "1x1+$2+$3" -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1)
  [ -n "$hex" ] || fail "cannot read pixel $2,$3 of $1"
  printf '%d %d %d\n' "0x${hex:0:2}" "0x${hex:2:2}" "0x${hex:4:2}"
}

# pixels_close "R G B" "R G B" TOLERANCE: true when no channel differs by more.
pixels_close() {
  local a b tol=$3 i d
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    [ "${d#-}" -le "$tol" ] || return 1
  done
}

# wait_for_pixel SCREEN_X SCREEN_Y "R G B" TOLERANCE [SECONDS]: polls
# screenshots until that screen pixel shows the colour (the window may be
# mapped before its first frame). Sets LAST_PIXEL to what was last seen.
wait_for_pixel() {
  local x=$1 y=$2 want=$3 tol=$4 secs=${5:-10} shot="$GLOMB_DIR/poll.png" end
  end=$((SECONDS + secs))
  while :; do
    screenshot "$shot"
    LAST_PIXEL=$(pixel_at "$shot" "$x" "$y")
    pixels_close "$LAST_PIXEL" "$want" "$tol" && return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited while waiting for pixel $x,$y"
    sleep 0.1
  done
}

# click WINDOW X Y: left click at window pixel X, Y.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
