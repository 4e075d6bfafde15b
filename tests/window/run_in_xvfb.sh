#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a private X server: `run_in_xvfb.sh SCRIPT ARGS...`.
# The window tests pass their script and the game's executable; a script
# ending in .sh runs under bash, anything else is executed as it is.
# Xvfb picks a free display itself and tells us its number on fd 3.
# GLOMB_WM=openbox runs that window manager in the server too, as on a
# desktop; without it the server has none.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 SCRIPT [ARGS...]" >&2
  exit 2
fi

displayfile=$(mktemp)
xvfb_pid=
wm_pid=
cleanup() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
  fi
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
  *)
    echo "unknown window manager GLOMB_WM=$GLOMB_WM" >&2
    exit 2
    ;;
esac

status=0
if [[ $1 == *.sh ]]; then
  bash "$@" || status=$?
else
  "$@" || status=$?
fi
exit "$status"
