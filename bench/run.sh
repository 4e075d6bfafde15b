#!/usr/bin/env bash
# Runs the benchmarks inside a private X server, since they open a real
# window: `bench/run.sh [BENCH_EXECUTABLE] [benchmark options...]`.
# Without an executable it sets up and builds build/ and takes the one there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench="$root/build/bench/glomb_bench"
if [ $# -gt 0 ] && [[ $1 != --* ]]; then
  bench=$1
  shift
fi
if [ ! -x "$bench" ]; then
  "$root/tools/setup.sh" build
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Room for the window drawn twice as large.
export GLOMB_XVFB_SCREEN=${GLOMB_XVFB_SCREEN:-1600x1200}
exec "$root/tests/window/run_in_xvfb.sh" "$bench" "$@"
