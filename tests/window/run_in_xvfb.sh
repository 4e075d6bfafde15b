#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a private X server: `run_in_xvfb.sh SCRIPT ARGS...`.
# The window tests pass their script and the game's executable; a script
# ending in .sh runs under bash, anything else is executed as it is.
# Xvfb picks a free display itself and tells us its number on fd 3.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 SCRIPT [ARGS...]" >&2
  exit 2
fi

displayfile=$(mktemp)
xvfb_pid=
cleanup() {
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

status=0
if [[ $1 == *.sh ]]; then
  bash "$@" || status=$?
else
  "$@" || status=$?
fi
exit "$status"
