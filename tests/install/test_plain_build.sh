#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A plain CMake build on a machine with only the game's own libraries, as
# the README's Install section gives it: with every optional library hidden
# from the configure, each optional part is skipped with one line saying so,
# and the game alone builds and installs stripped. A part asked for with ON
# whose library is missing stops the configure instead.
#   tests/install/test_plain_build.sh [BUILD_DIR]    (default build-plain)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-plain}
fail() { echo "plain build: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The switch that hides each optional part's library from the configure.
declare -A hide=(
  [TESTS]=GTest [BENCH]=benchmark [TOOLS]=Cairo [FUZZ]=LibFuzzer
)
hidden=()
for part in "${!hide[@]}"; do hidden+=("-DCMAKE_DISABLE_FIND_PACKAGE_${hide[$part]}=ON"); done

# A fresh cache: an old one would remember what an earlier configure found.
rm -rf "$build"
cmake -S . -B "$build" "${hidden[@]}" >"$work/configure" 2>&1 || fail "the configure failed: $(cat "$work/configure")"
skipped=$(grep '^-- Skipping ' "$work/configure" | LC_ALL=C sort || true)
expected=$(printf '%s\n' \
  "-- Skipping the asset drawing tool: Cairo not found (Debian: libcairo2-dev)" \
  "-- Skipping the benchmarks: benchmark not found (Debian: libbenchmark-dev)" \
  "-- Skipping the fuzz targets: LibFuzzer not found (Debian: clang libclang-rt-14-dev)" \
  "-- Skipping the tests: GTest not found (Debian: libgtest-dev)" | LC_ALL=C sort)
[ "$skipped" = "$expected" ] || fail "the configure's lines about skipped parts differ:
$(diff <(echo "$expected") <(echo "$skipped") || true)"
grep -qi 'warning' "$work/configure" && fail "the configure warns: $(cat "$work/configure")"

cmake --build "$build" -j"$(nproc)" >"$work/build" 2>&1 || fail "the build failed: $(tail -n 40 "$work/build")"
grep -q 'warning:' "$work/build" && fail "the build warns: $(grep -A3 'warning:' "$work/build")"
[ -x "$build/glomb" ] || fail "no $build/glomb"
for t in glomb_tests glomb_bench draw_assets fuzz/fuzz_roster; do
  [ ! -e "$build/$t" ] || fail "$build/$t was built although its library was hidden"
done

cmake --install "$build" --strip --prefix "$work/prefix" >"$work/install" 2>&1 ||
  fail "the install failed: $(cat "$work/install")"
readelf -S --wide "$work/prefix/bin/glomb" | grep -E ' \.(debug_[a-z_]+|symtab) ' &&
  fail "the installed glomb keeps the sections above"
[ -f "$work/prefix/share/doc/glomb/COPYING" ] || fail "COPYING is not installed"

# Asked for by name, a part whose library is missing is an error.
for part in "${!hide[@]}"; do
  rc=0
  cmake -S . -B "$work/on-$part" "-DGLOMB_$part=ON" "-DCMAKE_DISABLE_FIND_PACKAGE_${hide[$part]}=ON" \
    >"$work/on" 2>&1 || rc=$?
  [ "$rc" != 0 ] && grep -q "GLOMB_$part=ON, but ${hide[$part]} is missing" "$work/on" ||
    fail "GLOMB_$part=ON without ${hide[$part]}: status $rc, output
$(cat "$work/on")"
done
echo "plain build: the game alone, built and installed stripped; every optional part skipped in one line, and an error when asked for"
