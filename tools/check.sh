#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: unit and headless
# scenario tests, the real-window tests under Xvfb, the unit tests again in
# an AddressSanitizer + UBSan build, and the file readers under a fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy

tools/setup.sh build
ctest --test-dir build --output-on-failure -j2

tools/setup.sh build-asan -DGLOMB_SANITIZE=ON -DGLOMB_BENCH=OFF -DGLOMB_TOOLS=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2

# The file readers under libFuzzer, a minute each.
tools/fuzz.sh 60
echo "All tests passed."
