#!/usr/bin/env bash
# Runs the benchmarks inside a private X server, since they open a real
# window: `bench/run.sh [BENCH_EXECUTABLE] [benchmark options...]`.
# Without an executable it takes the one in build-sdl.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench="$root/build-sdl/bench/glomb_bench"
if [ $# -gt 0 ] && [[ $1 != --* ]]; then
  bench=$1
  shift
fi
[ -x "$bench" ] || { echo "no benchmark executable at $bench" >&2; exit 1; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
exec "$root/tests/window/run_in_xvfb.sh" "$bench" "$@"
