#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets for the roster and saved-game readers with clang in
# build-fuzz/ (or BUILD_DIR, such as build/fuzz that a build with
# GLOMB_FUZZ made) and runs each for SECONDS (default 60) over a copy of its seed
# corpus, so the run never grows the repository. Fails on any crash, leak,
# timeout, out-of-memory or sanitizer report; the input that caused it is
# copied into fuzz/corpus/<target>/ so every later run tries it first.
#   tools/fuzz.sh [SECONDS [BUILD_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/fuzz.sh [SECONDS [BUILD_DIR]]" >&2; exit 2; }
build="${2:-build-fuzz}"
targets=(fuzz_roster fuzz_savegame)

for tool in clang clang++ cmake; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (Debian: clang cmake)" >&2; exit 2; }
done
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz: clang cannot link libFuzzer (Debian: libclang-rt-14-dev)" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0
declare -A execs
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  cp -r "fuzz/corpus/$t/." "$work/$t/corpus/"
  log="$work/$t/log"
  echo "== $t: ${seconds}s over $(ls "fuzz/corpus/$t" | wc -l) seed inputs"
  rc=0
  "$build/$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -detect_leaks=1 \
    -print_final_stats=1 -artifact_prefix="$work/$t/artifacts/" "$work/$t/corpus" >"$log" 2>&1 || rc=$?
  execs[$t]="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"

  found=0
  for a in "$work/$t/artifacts"/{crash,leak,timeout,oom}-*; do
    [ -e "$a" ] || continue
    found=1
    dest="fuzz/corpus/$t/$(basename "$a")"
    cp "$a" "$dest"
    echo "$t: kept the failing input as $dest (try it: $build/$t $dest)"
    od -An -c "$a" | head -8
  done
  # A report that did not stop the run (or an exit without an artifact) still fails it.
  if ((rc != 0 || found)) || grep -qE 'ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|ERROR: libFuzzer' "$log"; then
    failed=1
    echo "$t: FAILED (exit $rc); its report:"
    awk '/ERROR:|runtime error:|^fuzz_[a-z]+: /{on=1} on && n++ < 40' "$log"
  fi
done

echo "== executions"
for t in "${targets[@]}"; do echo "$t: ${execs[$t]:-unknown}"; done
if ((failed)); then
  echo "Fuzzing found a fault." >&2
  exit 1
fi
echo "Fuzzing found nothing in ${seconds}s per target."
