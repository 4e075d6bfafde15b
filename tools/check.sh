#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing, builds every part, and runs every test: unit and
# headless scenario tests, the real-window tests under Xvfb, a plain build
# without the optional libraries, the Debian package (built, checked by
# lintian, installed, started, purged: this installs and removes the package
# glomb on this machine), the release tarball built elsewhere, the unit
# tests again in an AddressSanitizer + UBSan build, and the file readers
# under a fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy

# Every part asked for with ON: a missing library stops here.
tools/setup.sh build
ctest --test-dir build --output-on-failure -j2

# What a newcomer's plain `cmake -S . -B build` does without GoogleTest & co.
tests/install/test_plain_build.sh build-plain

# The Debian package, its first frame held to the build's own game's.
tests/window/run_in_xvfb.sh tests/install/test_package.sh build/glomb
# The release tarball, unpacked elsewhere: configured, built, unit-tested.
tests/install/test_release.sh

tools/setup.sh build-asan -DGLOMB_SANITIZE=ON -DGLOMB_BENCH=OFF -DGLOMB_TOOLS=OFF -DGLOMB_FUZZ=OFF \
  -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2

# The file readers under libFuzzer, a minute each, built by the first build.
tools/fuzz.sh 60 build/fuzz
echo "All tests passed."
