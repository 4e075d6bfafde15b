#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a private X server: `run_in_xvfb.sh SCRIPT ARGS...`.
# The window tests pass their script and the game's executable; a script
# ending in .sh runs under bash, anything else is executed as it is.
# Xvfb picks a free display itself and tells us its number on fd 3.
# GLOMB_WM=openbox runs that window manager in the server too, as on a
# desktop; without it the server has none. GLOMB_WM=weston runs a Wayland
# compositor drawing into the server instead (see below).
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 SCRIPT [ARGS...]" >&2
  exit 2
fi

displayfile=$(mktemp)
xvfb_pid=
wm_pid=
weston_dir=
status=0
cleanup() {
  if [ -n "$weston_dir" ]; then
    # Its own clients (the shell's background) are in its process group.
    [ "$status" = 0 ] || [ ! -s "$weston_dir/weston.log" ] ||
      { echo "--- weston's log ---"; grep -v -e '^ ' -e '^\[[^]]*\]\[proto\] ' "$weston_dir/weston.log" | tail -n 20; } >&2
    [ -z "$wm_pid" ] || kill -TERM -- "-$wm_pid" 2>/dev/null || true
  fi
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    { wait "$wm_pid"; } 2>/dev/null || true
  fi
  [ -z "$weston_dir" ] || rm -rf "$weston_dir"
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$displayfile"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# GLOMB_XVFB_SCREEN=WxH gives a larger screen (a window drawn at twice its size).
Xvfb -displayfd 3 -screen 0 "${GLOMB_XVFB_SCREEN:-1024x768}x24" -nolisten tcp -noreset 3>"$displayfile" 2>/dev/null &
xvfb_pid=$!

# The number arrives once the server accepts clients.
for _ in $(seq 200); do
  if [ -s "$displayfile" ]; then break; fi
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
display=$(head -n 1 "$displayfile" | tr -d '[:space:]')
if [ -z "$display" ]; then
  echo "Xvfb did not report a display" >&2
  exit 1
fi
export DISPLAY=":$display"

case ${GLOMB_WM:-} in
  "") ;;
  openbox)
    # A configuration of our own, and none of the user's: only the window
    # manager Debian ships, as it comes.
    wm_home=$(mktemp -d)
    trap 'cleanup; rm -rf "$wm_home"' EXIT
    HOME=$wm_home XDG_CONFIG_HOME=$wm_home XDG_CACHE_HOME=$wm_home openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    # It is managing once its check window names itself on the root.
    for _ in $(seq 200); do
      check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
      [ -n "$check" ] && xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check" && break
      kill -0 "$wm_pid" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
      sleep 0.05
    done
    [ -n "${check:-}" ] || { echo "openbox did not take the screen" >&2; exit 1; }
    ;;
  weston)
    # weston with its X11 backend: its output is one X window at the top
    # left of this server's screen (there is no window manager to put it
    # elsewhere), so a root screenshot shows what the compositor shows and
    # xdotool's pointer and clicks reach its clients through it. DISPLAY
    # stays for xdotool and import; a test starts the game with
    # WAYLAND_DISPLAY and without DISPLAY. The pixman renderer: no GPU on
    # a build machine, and no GL between the game's buffers and the screen.
    # Exported for the test: WAYLAND_DISPLAY, XDG_RUNTIME_DIR (a directory
    # of weston's own, mode 0700, as Wayland asks), GLOMB_WESTON_PID (for a
    # test that kills the compositor under the game), GLOMB_WESTON_SIZE
    # (its output, WxH) and GLOMB_WESTON_LOG (its log, with every request
    # of its clients as it reads them: a test waits there for the game's
    # request to move its window). weston leads a process group of its own, with the
    # clients it starts, which the clean-up ends with it.
    weston_dir=$(mktemp -d)
    chmod 700 "$weston_dir"
    weston_w=900 weston_h=700
    # A configuration of our own, none of the user's: no lock screen after
    # idle time (the command line's --idle-time=0 already keeps it off); no
    # panel and a plain background, so that nothing on the output looks
    # like the game's frame but the frame; no animations, so that a window
    # shows its own pixels once it is mapped and the output is whole from
    # the start; and no on-screen keyboard client.
    cat >"$weston_dir/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
locking=false
panel-position=none
background-color=0xff202020
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
INI
    export XDG_RUNTIME_DIR=$weston_dir WAYLAND_DISPLAY=glomb-wayland
    setsid weston --backend=x11-backend.so --use-pixman --width="$weston_w" --height="$weston_h" \
      --socket=glomb-wayland --idle-time=0 --config="$weston_dir/weston.ini" \
      --logger-scopes=log,proto --log="$weston_dir/weston.log" </dev/null >/dev/null 2>&1 &
    wm_pid=$!
    export GLOMB_WESTON_PID=$wm_pid GLOMB_WESTON_SIZE="${weston_w}x${weston_h}" GLOMB_WESTON_LOG=$weston_dir/weston.log
    # Ready once its socket is there and its shell has painted the
    # background: the top right pixel of the output shows 0x202020 (the
    # pointer starts elsewhere and the screen beyond the output is black).
    end=$((SECONDS + 10))
    until [ -S "$weston_dir/glomb-wayland" ] &&
          import -silent -window root -crop "1x1+$((weston_w - 1))+0" -depth 8 txt:- 2>/dev/null |
            grep -q '#202020'; do
      kill -0 "$wm_pid" 2>/dev/null || { echo "weston did not start" >&2; status=1; exit 1; }
      [ "$SECONDS" -lt "$end" ] || { echo "weston did not show its output within 10 s" >&2; status=1; exit 1; }
      sleep 0.05
    done
    ;;
  *)
    echo "unknown window manager GLOMB_WM=$GLOMB_WM" >&2
    exit 2
    ;;
esac

# A compositor that the test kills would be announced ("Killed") on our
# standard error once the test ends: only the test's own output goes there.
exec 4>&2
if [[ $1 == *.sh ]]; then
  { bash "$@" 2>&4 4>&- || status=$?; } 2>/dev/null
else
  { "$@" 2>&4 4>&- || status=$?; } 2>/dev/null
fi
exec 4>&-
exit "$status"
