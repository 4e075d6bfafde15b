# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the real-window tests: start a copy of the game with a home
# and a data directory of its own, find its window, take screenshots, read
# pixels and the board, click, write and compare the game's files, and stop
# the game again. Sourced by the test scripts, which run inside
# run_in_xvfb.sh (DISPLAY is set). Nothing here reads or writes the home
# of whoever runs the tests.
# Pixels are passed around as "R G B" strings; the board as 81 characters,
# row 1 first, each cell 0 (empty), 1..7 (a ball's colour) or ? (neither).

# How many times longer than the game's own time limits a test allows: a
# sanitized build (GLOMB_TIME_SCALE=4 from CTest) runs several times slower.
GLOMB_TIME_SCALE=${GLOMB_TIME_SCALE:-1}
# Every wait here waits for what it needs and returns as soon as it sees
# it: its deadline only ends a wait for something that is not coming. So
# the deadlines are generous: a wait said to take S seconds (what a quiet
# machine needs, with room to spare) gives up after GLOMB_WAIT_SCALE times
# S, four times as long again as the build's own scale, for a machine busy
# with other work.
GLOMB_WAIT_SCALE=$((4 * GLOMB_TIME_SCALE))

# deadline SECONDS: the value of $SECONDS at which a wait of that many
# seconds gives up.
deadline() { echo $((SECONDS + $1 * GLOMB_WAIT_SCALE)); }
GLOMB_PID=
GLOMB_WINDOW=
GLOMB_STATUS=
GLOMB_EXE_DIR=$(mktemp -d)  # the game's copy, nothing else
GLOMB_HOME_ROOT=            # HOME, XDG_DATA_HOME, ... of the game (glomb_new_home)
GLOMB_DATA_HOME=            # its XDG_DATA_HOME
GLOMB_DIR=                  # the game's data directory: its roster and players' files
GLOMB_SCRATCH=$(mktemp -d)  # the test's screenshots and expected bytes
GLOMB_LOG=$GLOMB_SCRATCH/glomb.log  # what the game prints
GLOMB_ASSETS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)

fail() {
  echo "FAIL: $*" >&2
  # A game that has ended says how: its status, or the signal that ended it.
  if [ -n "${GLOMB_PID:-}" ] && ! glomb_running; then
    local status=0
    wait "$GLOMB_PID" 2>/dev/null || status=$?
    if [ "$status" -eq 127 ]; then
      : # not this shell's child (a subshell failed): nothing to tell
    elif [ "$status" -gt 128 ] && [ "$status" -ne 255 ]; then
      echo "the game ended by signal $((status - 128)) ($(kill -l $((status - 128)) 2>/dev/null || echo '?'))" >&2
    else
      echo "the game ended with status $status" >&2
    fi
  fi
  if [ -s "$GLOMB_LOG" ]; then
    echo "--- game output ---" >&2
    cat "$GLOMB_LOG" >&2
  fi
  exit 1
}

# glomb_running: the game's process exists and has not ended (a process
# that has ended but is not yet waited for counts as ended).
glomb_running() {
  local state
  [ -n "$GLOMB_PID" ] || return 1
  state=$(sed 's/.*) //' "/proc/$GLOMB_PID/stat" 2>/dev/null | cut -d' ' -f1) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# glomb_wait_exit [SECONDS]: waits for the game to end by itself and sets
# GLOMB_STATUS to its exit status; false if it is still running then.
glomb_wait_exit() {
  local end
  end=$(deadline "${1:-10}")
  while glomb_running; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
  GLOMB_STATUS=0
  wait "$GLOMB_PID" 2>/dev/null || GLOMB_STATUS=$?
  GLOMB_PID=
}

# glomb_stop: asks the game to quit (SDL turns SIGTERM into a quit event),
# kills it if it has not gone within five seconds (as every wait here,
# GLOMB_WAIT_SCALE times as long), and returns its exit
# status (137 when it had to be killed).
glomb_stop() {
  [ -n "$GLOMB_PID" ] || return 0
  kill -TERM "$GLOMB_PID" 2>/dev/null || true
  if ! glomb_wait_exit 5; then
    glomb_report_hang "$GLOMB_PID" "did not end after SIGTERM"
    kill -KILL "$GLOMB_PID" 2>/dev/null || true
    GLOMB_STATUS=0
    wait "$GLOMB_PID" 2>/dev/null || GLOMB_STATUS=$?
    GLOMB_PID=
  fi
  return "$GLOMB_STATUS"
}

# glomb_report_hang PID WHAT: the game WHAT; where each of its threads is
# goes to standard error (gdb's backtraces where gdb is installed, the
# kernel's wait channels otherwise), so that a hang seen once on a busy
# machine can be mended at its root.
glomb_report_hang() {
  local pid=$1 task
  echo "the game (pid $pid) $2; its threads:" >&2
  for task in /proc/"$pid"/task/*; do
    echo "  thread ${task##*/} ($(cat "$task/comm" 2>/dev/null)): state $(sed 's/.*) //' "$task/stat" 2>/dev/null | cut -d' ' -f1), waits in $(cat "$task/wchan" 2>/dev/null)" >&2
  done
  if command -v gdb >/dev/null; then
    timeout 60 gdb -batch -nx -p "$pid" -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' >&2 || true
  fi
}

_glomb_cleanup() {
  glomb_stop || true
  rm -rf "$GLOMB_EXE_DIR" "$GLOMB_HOME_ROOT" "$GLOMB_SCRATCH"
}
trap _glomb_cleanup EXIT

# on_exit COMMAND: COMMAND runs when the test ends, before the clean-up
# already set (which stops the game and removes its directories).
on_exit() {
  local before
  eval "before=($(trap -p EXIT))"
  trap "$1; ${before[2]:-:}" EXIT
}

# other_window: another program's window, closed when the test ends; its id
# in $other.
other_window() {
  xmessage -geometry 300x100+10+10 -name other 'another program' &
  on_exit "kill $! 2>/dev/null || true"
  other=$(timeout $((10 * GLOMB_WAIT_SCALE)) xdotool search --sync --onlyvisible --classname '^other$' | head -n 1) ||
    fail "the other window did not appear"
}

# glomb_new_home: a fresh, empty temporary directory for the game's HOME,
# XDG_DATA_HOME, XDG_CACHE_HOME and XDG_CONFIG_HOME, and GLOMB_DIR, the data
# directory the game will use there, made already (mode 0700, as the game
# makes it) so that a test can put a roster and players' files in it.
glomb_new_home() {
  [ -z "$GLOMB_HOME_ROOT" ] || rm -rf "$GLOMB_HOME_ROOT"
  GLOMB_HOME_ROOT=$(mktemp -d)
  mkdir "$GLOMB_HOME_ROOT/home" "$GLOMB_HOME_ROOT/cache" "$GLOMB_HOME_ROOT/config"
  GLOMB_DATA_HOME=$GLOMB_HOME_ROOT/data
  GLOMB_DIR=$GLOMB_DATA_HOME/glomb
  mkdir -m 700 "$GLOMB_DATA_HOME" "$GLOMB_DIR"
}
glomb_new_home

# glomb_env: the variables the game runs with, as arguments for env(1): the
# directories of glomb_new_home in place of the caller's.
glomb_env() {
  printf '%s\n' "HOME=$GLOMB_HOME_ROOT/home" "XDG_DATA_HOME=$GLOMB_DATA_HOME" \
    "XDG_CACHE_HOME=$GLOMB_HOME_ROOT/cache" "XDG_CONFIG_HOME=$GLOMB_HOME_ROOT/config"
}

# glomb_start EXE: runs a copy of the game from a directory of its own
# (GLOMB_EXE_DIR), with the home and data directory of glomb_new_home, so
# that its player and saved-game files start empty (or as the test wrote
# them into GLOMB_DIR) and stay out of the build and out of the home of
# whoever runs the tests. The pointer is parked off the window first: a
# pointer resting on the panel would bring up a tooltip. SIGHUP and
# SIGTERM start at their defaults whatever the caller ignores, unless
# GLOMB_SIGNALS gives other options for env(1).
glomb_start() {
  # GLOMB_REAL_AUDIO=1 lets SDL find whatever sound the machine has.
  if [ "${GLOMB_REAL_AUDIO:-}" = 1 ]; then
    _glomb_launch -u SDL_AUDIODRIVER -- "$1"
  else
    _glomb_launch SDL_AUDIODRIVER=dummy -- "$1"
  fi
}

# _glomb_launch ENV_ARGS... -- EXE ARGS...: copies the game into
# GLOMB_EXE_DIR and starts it there in the background with ARGS and the
# environment glomb_env and ENV_ARGS (for env(1)) make; sets GLOMB_PID.
_glomb_launch() {
  local extra=() signals env_vars exe
  while [ "$1" != -- ]; do extra+=("$1"); shift; done
  shift
  exe=$1
  shift
  read -r -a signals <<<"${GLOMB_SIGNALS:---default-signal=HUP,TERM}"
  mapfile -t env_vars < <(glomb_env)
  cp "$exe" "$GLOMB_EXE_DIR/glomb"
  # With GLOMB_WITH_CATALOGUES=1 the catalogues of its translations travel
  # with it, as the build leaves them; otherwise it speaks English.
  if [ "${GLOMB_WITH_CATALOGUES:-}" = 1 ] && [ -d "$(dirname "$exe")/locale" ] && [ ! -e "$GLOMB_EXE_DIR/locale" ]; then
    cp -r "$(dirname "$exe")/locale" "$GLOMB_EXE_DIR/locale"
  fi
  xdotool mousemove 0 0
  if [ "${GLOMB_STDERR:-}" = closed ]; then
    # Standard error a pipe whose reader has gone, as a launcher's log
    # reader that ended leaves it.
    (cd "$GLOMB_EXE_DIR" && exec env "${signals[@]}" "${extra[@]}" "${env_vars[@]}" ./glomb "$@" >"$GLOMB_LOG" 2> >(exit 0)) &
  else
    (cd "$GLOMB_EXE_DIR" && exec env "${signals[@]}" "${extra[@]}" "${env_vars[@]}" ./glomb "$@" >"$GLOMB_LOG" 2>&1) &
  fi
  GLOMB_PID=$!
}

# glomb_signal_mask FIELD: prints the game's signal mask FIELD (SigIgn,
# SigCgt, ...) from /proc as a number.
glomb_signal_mask() {
  local hex
  hex=$(sed -n "s/^$1:[[:space:]]*//p" "/proc/$GLOMB_PID/status")
  [ -n "$hex" ] || fail "cannot read $1 of the game"
  echo $((16#$hex))
}

# glomb_wait_window [SECONDS]: waits until the game's window is mapped and
# sets GLOMB_WINDOW to its id.
glomb_wait_window() {
  local secs=$((${1:-20} * GLOMB_WAIT_SCALE)) id
  id=$(timeout "$secs" xdotool search --sync --onlyvisible --name '^Glomb$' 2>/dev/null | head -n 1) || true
  if [ -z "$id" ]; then
    glomb_running || fail "the game exited before its window appeared"
    fail "no window named Glomb within ${secs}s; the game said: $(cat "$GLOMB_LOG" 2>/dev/null)"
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

# window_shot FILE: the game's window as it is on the screen now, in window
# coordinates. FILE.ppm is quick to write; a .png takes ten times as long.
# Once the window is gone, import would wait for someone to pick another
# with the mouse: the timeout ends that.
window_shot() {
  timeout 5 import -silent -window "$GLOMB_WINDOW" "$1" 2>/dev/null && return 0
  glomb_running || fail "the game exited"
  fail "cannot take a shot of the game's window"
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

# pixels_differing A AX AY B BX BY W H: prints how many pixels of the W x H
# rectangle at AX,AY of picture A differ from those at BX,BY of picture B
# (beyond a little rounding).
pixels_differing() {
  convert \( "$1" +repage -crop "${7}x${8}+$2+$3" +repage \) \
          \( "$4" +repage -crop "${7}x${8}+$5+$6" +repage \) \
          -alpha off -fuzz 2% -metric AE -compare -format '%[distortion]' info: 2>/dev/null
}

# wait_for_pixel SCREEN_X SCREEN_Y "R G B" TOLERANCE [SECONDS]: polls
# screenshots until that screen pixel shows the colour (the window may be
# mapped before its first frame). Sets LAST_PIXEL to what was last seen.
wait_for_pixel() {
  local x=$1 y=$2 want=$3 tol=$4 shot="$GLOMB_SCRATCH/poll.ppm" end
  end=$(deadline "${5:-10}")
  while :; do
    screenshot "$shot"
    LAST_PIXEL=$(pixel_at "$shot" "$x" "$y")
    pixels_close "$LAST_PIXEL" "$want" "$tol" && return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited while waiting for pixel $x,$y"
    sleep 0.1
  done
}

# wait_until SECONDS COMMAND...: takes window shots into $GLOMB_SCRATCH/now.ppm
# until COMMAND (which reads that file) succeeds; false on timeout. Fails
# the test at once if the game has gone.
wait_until() {
  local end
  end=$(deadline "$1")
  shift
  while :; do
    window_shot "$GLOMB_SCRATCH/now.ppm"
    "$@" && return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited while waiting for: $*"
    sleep 0.1
  done
}

# click WINDOW X Y: left click at window pixel X, Y.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null && return 0
  glomb_running || fail "the game exited before the click at $2,$3"
  fail "cannot click at $2,$3"
}

# pointer_to X Y: the pointer to window pixel X, Y, without a click.
pointer_to() {
  xdotool mousemove --window "$GLOMB_WINDOW" "$1" "$2" 2>/dev/null && return 0
  glomb_running || fail "the game exited before the pointer went to $1,$2"
  fail "cannot move the pointer to $1,$2"
}

# --- The panel and the board ------------------------------------------------

# Where the panel and the board lie in the window, and the cells' size.
BOARD_X=161 BOARD_Y=71 CELL=36

# panel_row_y R: the window y of the middle of the panel's row R.
panel_row_y() { echo $((30 * $1 + 85)); }

# cell_centre X Y: the window pixel at the middle of board cell (X, Y).
cell_centre() { echo $((BOARD_X + CELL * ($1 - 1) + 18)) $((BOARD_Y + CELL * ($2 - 1) + 18)); }

# _cell_probes PICTURE X0 Y0 SIZE: reads the SIZE x SIZE square at X0,Y0 of
# a picture as cells of 36 x 36 and prints one line per cell, row by row:
# the colours of five probe pixels, the middle and the middles of the four
# edges, 2 pixels in. A ball at rest covers all five; every other frame of
# a ball (appearing, pulsing, the preview) leaves at least one uncovered.
_cell_probes() {
  local n=$(($4 / 36)) j o rows=()
  # Only the three pixel rows of each row of cells that hold probes.
  for ((j = 0; j < n; j++)); do
    for o in 2 18 33; do rows+=(\( -clone 0 -crop "$4x1+0+$((36 * j + o))" +repage \)); done
  done
  convert "$1" +repage -crop "$4x$4+$2+$3" +repage "${rows[@]}" -delete 0 -append -depth 8 rgb:- |
    od -An -v -tu1 -w3 |
    awk -v size="$4" '
      { i = NR - 1; x = i % size; r = int(i / size); cy = r % 3; cx = x % 36 }
      (cx == 18) || (cy == 1 && (cx == 2 || cx == 33)) {
        cell = int(r / 3) * (size / 36) + int(x / 36)
        probes[cell] = probes[cell] " " $1 " " $2 " " $3
      }
      END { for (c = 0; c < (size / 36) ^ 2; c++) print substr(probes[c], 2) }'
}

# What each cell looks like empty (its tile of the board picture) and each
# colour's ball at rest, as _cell_probes lines: 81 tiles, then colours
# 1..7. Read once.
_CELL_LOOKS="$GLOMB_SCRATCH/cell_looks.txt"
_load_cell_looks() {
  local k
  [ -s "$_CELL_LOOKS" ] && return 0
  {
    _cell_probes "$GLOMB_ASSETS/pbPole.png" 0 0 324
    for k in 1 2 3 4 5 6 7; do _cell_probes "$GLOMB_ASSETS/pbShar$k.png" 0 0 36; done
  } >"$_CELL_LOOKS"
  [ "$(awk 'NF == 15' "$_CELL_LOOKS" | wc -l)" = 88 ] || fail "cannot read the tiles and the balls"
}

# board_in SHOT: prints the board a window shot shows: a cell is 0 where
# all its probes show its tile, k where they all show the ball of colour k
# at rest, ? otherwise (each channel within 4).
board_in() {
  _load_cell_looks
  _cell_probes "$1" "$BOARD_X" "$BOARD_Y" 324 | awk -v looks="$_CELL_LOOKS" '
    function same(line, j, d) {
      for (j = 1; j <= 15; j++) { d = $j - ref[line, j]; if (d * d > 16) return 0 }
      return 1
    }
    BEGIN { while ((getline l < looks) > 0) { n++; m = split(l, p, " "); for (j = 1; j <= m; j++) ref[n, j] = p[j] } }
    NF != 15 { exit 1 }
    {
      c = "?"
      if (same(NR)) c = 0
      else for (k = 1; k <= 7; k++) if (same(81 + k)) { c = k; break }
      out = out c
    }
    END { if (NR != 81 || length(out) != 81) exit 1; print out }' || fail "cannot read the board from $1"
}

# board_cell BOARD X Y: the cell (X, Y) of an 81-character board.
board_cell() { echo "${1:$((9 * ($3 - 1) + $2 - 1)):1}"; }

# board_rows BOARD: the board as nine lines, for messages.
board_rows() { echo "$1" | fold -w 9; }

# board_balls BOARD: how many balls it holds.
board_balls() { local b=${1//0/}; b=${b//\?/}; echo "${#b}"; }

# previews_in SHOT: prints the colours of the three coming balls shown above
# the board ("A B C", ? for one that is not a preview at rest), read from
# the middle of each small ball (frame 5 of the ball pictures).
PREVIEW_X=(242 304 365) PREVIEW_Y=25
previews_in() {
  local i k shown out=() looks=()
  for k in 1 2 3 4 5 6 7; do looks[k]=$(pixel_at "$GLOMB_ASSETS/pbShar$k.png" 18 $((5 * 36 + 18))); done
  for i in 0 1 2; do
    shown=$(pixel_at "$1" $((PREVIEW_X[i] + 18)) $((PREVIEW_Y + 18)))
    out[i]='?'
    for k in 1 2 3 4 5 6 7; do
      pixels_close "$shown" "${looks[k]}" 4 && { out[i]=$k; break; }
    done
  done
  echo "${out[*]}"
}

# shot_after_turn SHOT: once a shot has shown the balls a turn brought at
# rest, takes SHOT with everything that turn draws on the screen. The tick
# that shows the new balls at rest goes on to draw the three new previews,
# each put on the screen as it is drawn, so a shot taken meanwhile holds
# old previews beside new ones. The game handles a pointer that comes onto
# the New Game key only after that tick, lighting the key: the first frame
# that shows the key lit shows the turn whole. The pointer stays there.
NEW_GAME_KEY=(235 412 51 47)  # X Y W H
shot_after_turn() {
  local shot=$1 x=${NEW_GAME_KEY[0]} y=${NEW_GAME_KEY[1]} w=${NEW_GAME_KEY[2]} h=${NEW_GAME_KEY[3]}
  key_plain() { [ "$(pixels_differing "$1" "$x" "$y" "$GLOMB_ASSETS/pbForm.png" "$x" "$y" "$w" "$h")" = 0 ]; }
  key_lit() { [ "$(pixels_differing "$1" "$x" "$y" "$GLOMB_ASSETS/pbForm.png" "$x" "$y" "$w" "$h")" -ge 100 ]; }
  window_shot "$shot"
  key_plain "$shot" || fail "the New Game key is lit before the pointer came to it"
  pointer_to $((x + w / 2)) $((y + h / 2))
  wait_until 10 key_lit "$GLOMB_SCRATCH/now.ppm" || fail "the New Game key did not light under the pointer"
  [ "$shot" -ef "$GLOMB_SCRATCH/now.ppm" ] || cp "$GLOMB_SCRATCH/now.ppm" "$shot"
}

# wait_for_pulse X Y SECONDS: waits until the ball in cell (X, Y) shows its
# pulse (the smaller ball, which leaves the tile at the cell's left edge
# uncovered): proof that it is selected. The pulse lasts 300 ms at a time,
# so this polls one pixel of quick shots rather than reading the board.
wait_for_pulse() {
  local x=$1 y=$2 end tile shot="$GLOMB_SCRATCH/pulse.ppm"
  end=$(deadline "$3")
  tile=$(pixel_at "$GLOMB_ASSETS/pbPole.png" $((CELL * (x - 1) + 2)) $((CELL * (y - 1) + 18)))
  while :; do
    window_shot "$shot"
    pixels_close "$(pixel_at "$shot" $((BOARD_X + CELL * (x - 1) + 2)) $((BOARD_Y + CELL * (y - 1) + 18)))" "$tile" 4 &&
      return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited while waiting for the ball at ($x, $y) to pulse"
    sleep 0.02
  done
}

# panel_with_rows N SHOT: the shot shows the player panel with text in its
# rows 1..N and the panel's picture untouched above and below them.
panel_with_rows() {
  local n=$1 shot=$2 menu="$GLOMB_ASSETS/pbMenu.png" r
  [ "$(pixels_differing "$shot" "$BOARD_X" "$BOARD_Y" "$menu" 0 0 324 30)" = 0 ] || return 1
  [ "$(pixels_differing "$shot" "$BOARD_X" $((BOARD_Y + 30 * n + 30)) "$menu" 0 $((30 * n + 30)) \
       324 $((294 - 30 * n)))" = 0 ] || return 1
  for ((r = 1; r <= n; r++)); do
    # A name and a score ink far more than a hundred pixels of a row.
    [ "$(pixels_differing "$shot" 211 $((BOARD_Y + 30 * r)) "$menu" 50 $((30 * r)) 220 30)" -ge 100 ] 2>/dev/null ||
      return 1
  done
}

# --- The game's files ---------------------------------------------------------

# game_files: the names of the files in the game's data directory, one a
# line, sorted: the roster and the players' files. GlombList.lock, which
# only keeps a second copy of the game off the others, is left out.
game_files() { (cd "$GLOMB_DIR" && LC_ALL=C ls -A | grep -vx 'GlombList\.lock' || true); }

# savegame_bytes BOARD "A B C" SCORE: the bytes the game writes for a game:
# the flag line, one record per row, the three coming colours, the score.
savegame_bytes() {
  local board=$1 y x next
  read -r -a next <<<"$2"
  printf ' 1 \r\n'
  for y in 0 1 2 3 4 5 6 7 8; do
    for x in 0 1 2 3 4 5 6 7 8; do printf ' %d' "${board:$((9 * y + x)):1}"; done
    printf '\n\r\n'
  done
  printf '%d %d %d\r\n%d\r\n' "${next[0]}" "${next[1]}" "${next[2]}" "$3"
}

# savegame_parse FILE: reads a saved game and prints "BOARD A B C SCORE";
# false if the file does not hold a game.
savegame_parse() {
  local -a v
  read -r -a v < <(tr -s ' \r\n' '   ' <"$1")
  [ "${#v[@]}" = 86 ] && [ "${v[0]}" = 1 ] || return 1
  local IFS=
  echo "${v[*]:1:81} ${v[82]} ${v[83]} ${v[84]} ${v[85]}"
}

# expect_bytes FILE DESCRIPTION FORMAT [ARGS...]: FILE must hold exactly
# what printf makes of FORMAT and ARGS.
expect_bytes() {
  local file=$1 what=$2 want="$GLOMB_SCRATCH/expected.bin"
  shift 2
  # shellcheck disable=SC2059
  printf "$@" >"$want"
  [ -f "$file" ] || fail "$what: $file was not written"
  cmp -s "$file" "$want" ||
    fail "$what: $file holds
$(od -c "$file" | head -n 20)
but should hold
$(od -c "$want" | head -n 20)"
}

# --- The window drawn larger, and moved -------------------------------------

# glomb_start_with EXE ARGS...: as glomb_start, with ARGS on the game's
# command line and no sound.
glomb_start_with() {
  _glomb_launch SDL_AUDIODRIVER=dummy -- "$@"
}

# glomb_fresh_dir: stops the game and gives the next start a new, empty
# home and data directory of its own.
glomb_fresh_dir() {
  glomb_stop || true
  glomb_new_home
}

# shrink_shot SHOT K OUT: OUT is SHOT with each K x K block of pixels taken
# as one (its top left pixel): a window drawn K times its size brought back
# to game pixels.
shrink_shot() {
  local w h
  read -r w h < <(identify -format '%w %h\n' "$1" | head -n 1)
  convert "$1" +repage -filter point -sample "$((w / $2))x$((h / $2))!" "$3"
}

# wait_until_scaled K SECONDS COMMAND...: wait_until for a window drawn K
# times its size: COMMAND reads $GLOMB_SCRATCH/now.ppm in game pixels, and
# the shot as taken stays in $GLOMB_SCRATCH/now_full.ppm.
wait_until_scaled() {
  local k=$1 end
  end=$(deadline "$2")
  shift 2
  while :; do
    window_shot "$GLOMB_SCRATCH/now_full.ppm"
    shrink_shot "$GLOMB_SCRATCH/now_full.ppm" "$k" "$GLOMB_SCRATCH/now.ppm"
    "$@" && return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited while waiting for: $*"
    sleep 0.1
  done
}

# wait_window_at X Y SECONDS: waits until the window's top left is at X, Y
# on the screen; false (with WIN_X, WIN_Y where it is) on timeout.
wait_window_at() {
  local end
  end=$(deadline "$3")
  while :; do
    window_geometry "$GLOMB_WINDOW"
    [ "$WIN_X" = "$1" ] && [ "$WIN_Y" = "$2" ] && return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited"
    sleep 0.1
  done
}

# new_game_shown SHOT: the shot shows a game on the board: no panel, only
# empty cells and balls at rest, and some balls.
new_game_shown() {
  local b
  b=$(board_in "$1")
  [[ $b != *\?* ]] && [ "$(board_balls "$b")" -gt 0 ]
}

# drag X Y DX DY: presses the left button at window pixel X, Y of the
# game's window, moves the pointer by DX, DY in four steps and lets go.
drag() {
  local i sx sy
  xdotool mousemove --window "$GLOMB_WINDOW" "$1" "$2" mousedown 1 || fail "cannot press at $1,$2"
  for i in 1 2 3 4; do
    sx=$(($3 * i / 4 - $3 * (i - 1) / 4)) sy=$(($4 * i / 4 - $4 * (i - 1) / 4))
    xdotool mousemove_relative -- "$sx" "$sy"
  done
  xdotool mouseup 1
}

# A board one move from a run of five, in row order (81 digits, 0 empty):
# the ball at (6, 7) sent to (5, 5) completes row 5 from column 1 to 5,
# and the yellow ball at (9, 5) is not part of it. Then the board after.
#               123456789
RUN_READY_BOARD="000000004"\
"000000000"\
"000000000"\
"000010000"\
"222200002"\
"000000000"\
"000002000"\
"000000000"\
"600000000"
RUN_DONE_BOARD="000000004"\
"000000000"\
"000000000"\
"000010000"\
"000000002"\
"000000000"\
"000000000"\
"000000000"\
"600000000"

# --- On a Wayland compositor ------------------------------------------------
# For tests run with GLOMB_WM=weston (run_in_xvfb.sh). weston draws its
# output into an X window at the root's top left and places the game's
# window on it itself; a Wayland client has no X window for xdotool to
# measure. So the game's frame is found on root screenshots by its own
# pixels, shots are cut out of the root there, and the pointer is moved
# to root pixels. weston draws its pointer into its output, where a root
# screenshot sees it: between clicks it waits in the output's bottom right
# pixel, which a window placed whole on the output never covers.

GLOMB_FRAME_X= GLOMB_FRAME_Y=  # the top left of the game's frame on the root

# glomb_start_x EXE: as glomb_start (no sound), surely on X: the game
# prefers X when DISPLAY is set, and here it cannot even try the compositor.
glomb_start_x() {
  _glomb_launch -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy -- "$1"
}

# glomb_start_wayland EXE: as glomb_start (no sound), on the compositor:
# WAYLAND_DISPLAY and no DISPLAY.
glomb_start_wayland() {
  [ -n "${WAYLAND_DISPLAY:-}" ] || fail "no compositor: WAYLAND_DISPLAY is not set"
  _glomb_launch -u DISPLAY "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" SDL_AUDIODRIVER=dummy -- "$1"
  park_pointer
}

# park_pointer: the pointer to the output's bottom right pixel.
park_pointer() {
  local w=${GLOMB_WESTON_SIZE%x*} h=${GLOMB_WESTON_SIZE#*x}
  xdotool mousemove "$((w - 1))" "$((h - 1))"
}

# _hex_rows PICTURE: one line per pixel row, each pixel as six hex digits.
_hex_rows() {
  local w
  w=$(identify -format '%w\n' "$1" | head -n 1)
  convert "$1" +repage -depth 8 rgb:- | od -An -v -tx1 -w"$((3 * w))" | tr -d ' '
}

# frame_find SHOT REF: prints "X Y", the top left of the game's frame on
# the root screenshot SHOT: where the top and the bottom pixel rows of REF,
# a 640 x 480 window shot of the game, both appear whole, one above the
# other (the frame's marble edge is the same in every state of the game,
# and the pointer waits elsewhere); false when they appear nowhere.
frame_find() {
  local at
  at=$({
    convert "$2" +repage -crop 640x1+0+0 +repage "$GLOMB_SCRATCH/ref_top.ppm"
    convert "$2" +repage -crop 640x1+0+479 +repage "$GLOMB_SCRATCH/ref_bottom.ppm"
    _hex_rows "$GLOMB_SCRATCH/ref_top.ppm"
    _hex_rows "$GLOMB_SCRATCH/ref_bottom.ppm"
    _hex_rows "$1"
  } | awk '
    NR == 1 { top = $0; next }
    NR == 2 { bottom = $0; next }
    { row[n++] = $0 }
    END {
      for (y = 0; y + 479 < n; y++) {
        from = 1
        while ((i = index(substr(row[y], from), top)) > 0) {
          p = from + i - 2  # hex digits before the match
          if (p % 6 == 0 && substr(row[y + 479], p + 1, length(bottom)) == bottom) { print p / 6, y; exit }
          from += i
        }
      }
    }')
  [ -n "$at" ] && echo "$at"
}

# frame_wait_found REF SECONDS [X Y]: polls root screenshots until the
# game's frame is found (at X, Y on the root when given); sets
# GLOMB_FRAME_X and GLOMB_FRAME_Y. False on timeout, with FRAME_SEEN
# telling where it was last seen ("X,Y" or "nowhere").
frame_wait_found() {
  local ref=$1 end want=${3:-}${4:+ $4} shot="$GLOMB_SCRATCH/root.ppm" at
  end=$(deadline "$2")
  while :; do
    timeout 5 import -silent -window root -depth 8 "$shot" 2>/dev/null || fail "cannot take a shot of the root"
    at=$(frame_find "$shot" "$ref") || at=
    FRAME_SEEN=${at/ /,}
    FRAME_SEEN=${FRAME_SEEN:-nowhere}
    if [ -n "$at" ] && { [ -z "$want" ] || [ "$at" = "$want" ]; }; then
      read -r GLOMB_FRAME_X GLOMB_FRAME_Y <<<"$at"
      return 0
    fi
    [ "$SECONDS" -lt "$end" ] || return 1
    glomb_running || fail "the game exited while its frame was looked for"
    sleep 0.1
  done
}

# glomb_frames_from_root: from here on window_shot, and with it wait_until
# and wait_for_pulse, cuts the game's frame out of the root at
# GLOMB_FRAME_X, GLOMB_FRAME_Y, and pointer_to takes frame pixels.
glomb_frames_from_root() {
  pointer_to() {
    xdotool mousemove "$((GLOMB_FRAME_X + $1))" "$((GLOMB_FRAME_Y + $2))" 2>/dev/null ||
      { glomb_running || fail "the game exited before the pointer went to $1,$2"; fail "cannot move the pointer to $1,$2"; }
  }
  window_shot() {
    timeout 5 import -silent -window root -crop "640x480+$GLOMB_FRAME_X+$GLOMB_FRAME_Y" +repage -depth 8 "$1" \
      2>/dev/null && return 0
    glomb_running || fail "the game exited"
    fail "cannot take a shot of the root"
  }
}

# pixels_unequal A B: how many pixels of two pictures of one size differ
# at all; "" when they cannot be compared.
pixels_unequal() {
  local n
  n=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [[ $n =~ ^[0-9]+$ ]] && echo "$n"
}

# frame_equals REF SHOT: the frame shot shows REF pixel for pixel.
frame_equals() { [ "$(pixels_unequal "$1" "$2")" = 0 ]; }

# frame_click X Y: left click at pixel X, Y of the game's frame; the pointer
# waits in its corner again afterwards.
frame_click() {
  xdotool mousemove "$((GLOMB_FRAME_X + $1))" "$((GLOMB_FRAME_Y + $2))" click 1 2>/dev/null ||
    { glomb_running || fail "the game exited before the click at $1,$2"; fail "cannot click at $1,$2"; }
  park_pointer
}

# frame_drag X Y DX DY: presses the left button at frame pixel X, Y and
# moves the pointer by DX, DY in four steps, then lets go and parks the
# pointer. The compositor moves a window only once the game has asked it to
# (which the game does when it hears of the press), and a step that comes
# before that reaches the game instead: so the steps wait until the
# compositor has taken the request. It logs each request it reads before it
# acts on it, and acts on it before it reads the pointer's next step.
frame_drag() {
  local i sx sy moves end
  moves=$(_move_requests)
  xdotool mousemove "$((GLOMB_FRAME_X + $1))" "$((GLOMB_FRAME_Y + $2))" mousedown 1 || fail "cannot press at $1,$2"
  end=$(deadline 10)
  until [ "$(_move_requests)" -gt "$moves" ]; do
    if [ "$SECONDS" -ge "$end" ]; then
      xdotool mouseup 1
      fail "a press at frame pixel $1,$2 did not ask the compositor to move the window"
    fi
    glomb_running || fail "the game exited after a press at $1,$2"
    sleep 0.05
  done
  for i in 1 2 3 4; do
    sx=$(($3 * i / 4 - $3 * (i - 1) / 4)) sy=$(($4 * i / 4 - $4 * (i - 1) / 4))
    xdotool mousemove_relative -- "$sx" "$sy"
  done
  xdotool mouseup 1
  park_pointer
}

# _move_requests: how many requests to move a window the compositor has
# read so far (its protocol log, which run_in_xvfb.sh keeps).
_move_requests() {
  [ -n "${GLOMB_WESTON_LOG:-}" ] || fail "no protocol log of the compositor (GLOMB_WESTON_LOG)"
  grep -c ' rq xdg_toplevel@[0-9]*\.move(' "$GLOMB_WESTON_LOG" || true
}

# --- The key card ---------------------------------------------------------------

# key_card_shown SHOT: the screenshot SHOT shows the key card's tablet.
key_card_shown() {
  [ "$(pixels_differing "$1" 80 20 "$GLOMB_ASSETS/pbKeyCard.png" 0 0 480 12)" -le 20 ]
}

# key_card_heading_reads SHOT TEXT: true when the key card's first line in
# SHOT (its red heading) has the shape of TEXT as ImageMagick sets it, on
# its own, in the game's bold face: at the size that matches best, at most
# an eighth of the pixels of the two black-and-white pictures differ.
# Another text (the English, or the same words in Latin letters) differs in
# a quarter or more. Sets HEADING_DIFFERS to say how far off it was.
# The card's text stands in the middle of its field, so the heading's height
# depends on the language: the crop spans every place it may take, and only
# its red is kept (the next heading lies far lower): a pixel the red ink
# covers half or more, as the threshold keeps ImageMagick's black.
key_card_heading_reads() {
  local shot=$1 text=$2 ink="$GLOMB_SCRATCH/heading.png" set="$GLOMB_SCRATCH/set.png" size w h best=100000 points
  local bold_face=/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf
  convert "$shot" +repage -crop 438x64+101+36 +repage -fx '(r-g)>0.2 ? 0 : 1' -threshold 50% -trim +repage "$ink"
  size=$(identify -format '%wx%h' "$ink")
  w=${size%x*} h=${size#*x}
  [ "$w" -ge 20 ] || return 1
  for points in 7 7.25 7.5 7.75 8 8.25 8.5 8.75 9 9.25 9.5 9.75 10; do
    convert -background white -fill black -font "$bold_face" -density 96 -pointsize "$points" label:"$text" \
      -threshold 50% -trim +repage -resize "${w}x${h}!" -threshold 50% "$set"
    local differ
    differ=$(compare -metric AE "$ink" "$set" null: 2>&1 || true)
    [ "${differ%.*}" -lt "$best" ] && best=${differ%.*}
  done
  HEADING_DIFFERS="$best of $((w * h))"
  [ $((best * 8)) -le $((w * h)) ]
}
