#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the game against its budgets, inside a private X server (Xvfb
# with -noreset, so no client waits for a server reset), and ends with one
# table: each figure, the floor's where a bare SDL program is the yardstick,
# the budget and PASS or FAIL ("info" for a figure shown without a budget).
#
#   bench/run.sh [--build DIR] [--quick] [--check] [Google Benchmark options...]
#
# --build DIR   the build directory (default build/); it is set up with
#               tools/setup.sh when it does not exist, and brought up to
#               date with cmake --build otherwise
# --quick       5 starts of each program and 3 s of waiting instead of 15
#               and 10 s: a quick look, not the figures the budgets mean
# --check       checks the start-up measurer itself instead (a floor made
#               50 ms slower must measure 50 ms slower; a panel without its
#               roster text must not pass for the first complete frame)
#
# Exit status: 0 when every figure is within its budget, 1 when one is not,
# 2 when something could not be measured.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${GLOMB_BENCH_IN_XVFB:-}" != 1 ]; then
  build="$root/build"
  args=()
  while [ $# -gt 0 ]; do
    case $1 in
      --build) build=$(realpath -m "$2"); shift 2 ;;
      *) args+=("$1"); shift ;;
    esac
  done
  if [ ! -f "$build/CMakeCache.txt" ]; then
    "$root/tools/setup.sh" "$build"
  else
    cmake --build "$build" -j"$(nproc)"
  fi
  export GLOMB_BENCH_IN_XVFB=1 GLOMB_BENCH_BUILD=$build
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  # Room for the window drawn twice as large.
  export GLOMB_XVFB_SCREEN=${GLOMB_XVFB_SCREEN:-1600x1200}
  exec "$root/tests/window/run_in_xvfb.sh" "$root/bench/run.sh" "${args[@]+"${args[@]}"}"
fi

# From here on inside Xvfb.
build=$GLOMB_BENCH_BUILD
quick=0 check=0
bench_args=()
for a in "$@"; do
  case $a in
    --quick) quick=1 ;;
    --check) check=1 ;;
    *) bench_args+=("$a") ;;
  esac
done

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
export GLOMB_BENCH_ROWS=$rows
status=0

startup=(--game "$build/glomb" --floor "$build/bench/glomb_floor")
[ "$quick" = 1 ] && startup+=(--runs 5 --seconds 3)
[ "$check" = 1 ] && startup+=(--runs 7 --check)
if [ -x "$build/bench/glomb_startup_bench" ]; then
  echo "== whole process: the game beside the floor"
  "$build/bench/glomb_startup_bench" "${startup[@]}" || status=2
else
  echo "glomb_startup_bench is not built (libxtst-dev missing?)" >&2
  status=2
fi

if [ "$check" = 0 ]; then
  echo
  echo "== in process: the display services and the turn flow in the real window"
  if [ -x "$build/bench/glomb_bench" ]; then
    "$build/bench/glomb_bench" "${bench_args[@]+"${bench_args[@]}"}" || status=2
  else
    echo "glomb_bench is not built (libbenchmark-dev missing?)" >&2
    status=2
  fi
  # Presenting on Wayland, where the window's surface is SDL's texture: in
  # weston drawing into an X server of its own.
  if [ -x "$build/bench/glomb_bench" ] && command -v weston >/dev/null; then
    echo
    echo "== presenting on Wayland (weston)"
    GLOMB_WM=weston "$root/tests/window/run_in_xvfb.sh" env -u DISPLAY "$build/bench/glomb_bench" \
      --benchmark_filter='BM_Present/[0-9]+/1/' || status=2
  fi
fi

# Every program's rows as one table.
echo
echo "== all figures"
awk -F'\t' '
  BEGIN { split("figure measured floor ratio budget verdict", head, " ") }
  { n++; for (c = 1; c <= 6; c++) { cell[n, c] = $c; if (length($c) > w[c]) w[c] = length($c) } }
  END {
    for (c = 1; c <= 6; c++) if (length(head[c]) > w[c]) w[c] = length(head[c])
    for (c = 1; c <= 6; c++) printf "%-*s%s", w[c], head[c], c < 6 ? "  " : "\n"
    for (r = 1; r <= n; r++)
      for (c = 1; c <= 6; c++) printf "%-*s%s", w[c], cell[r, c], c < 6 ? "  " : "\n"
  }' "$rows"
passed=$(grep -c $'\tPASS$' "$rows" || true)
total=$(grep -vc $'\tinfo$' "$rows" || true)
echo "$passed of $total within budget"
if [ "$status" = 0 ] && [ "$passed" != "$total" ]; then status=1; fi
exit "$status"
