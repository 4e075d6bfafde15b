#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release tarball, as someone who downloads it gets it: tools/release.sh
# packs exactly the committed tree under glomb-VERSION/, and unpacked in a
# folder of its own, far from this checkout, it configures, builds and
# passes its unit tests.
#   tests/install/test_release.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "release: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^project(Glomb VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"

tarball=$(tools/release.sh "$work/dist" 2>"$work/release.err" | tail -n 1) ||
  fail "tools/release.sh failed: $(cat "$work/release.err")"
[ "$tarball" = "$work/dist/glomb-$version.tar.gz" ] || fail "the tarball is '$tarball', not glomb-$version.tar.gz"
# The same commit gives the same bytes.
first=$(sha256sum <"$tarball")
tools/release.sh "$work/dist" >/dev/null 2>&1
[ "$(sha256sum <"$tarball")" = "$first" ] || fail "a second tarball of the same commit differs"

# Every committed file, under one folder, and nothing else.
tar -tzf "$tarball" | grep -v '/$' | LC_ALL=C sort >"$work/packed"
git ls-tree -r --name-only HEAD | sed "s|^|glomb-$version/|" | LC_ALL=C sort >"$work/committed"
cmp -s "$work/packed" "$work/committed" ||
  fail "the tarball's files differ from the commit's: $(diff "$work/committed" "$work/packed" | head -n 20)"
for f in NEWS COPYING README.md debian/changelog; do
  grep -qx "glomb-$version/$f" "$work/packed" || fail "the tarball lacks $f"
done

mkdir "$work/elsewhere"
tar -C "$work/elsewhere" -xzf "$tarball"
tree=$work/elsewhere/glomb-$version
cmake -S "$tree" -B "$work/build" -DGLOMB_TESTS=ON -DGLOMB_BENCH=OFF -DGLOMB_TOOLS=OFF -DGLOMB_FUZZ=OFF \
  >"$work/configure.log" 2>&1 || fail "the configure failed: $(tail -n 30 "$work/configure.log")"
cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 || fail "the build failed: $(tail -n 40 "$work/build.log")"
! grep -q 'warning:' "$work/build.log" || fail "the build warns: $(grep -A3 'warning:' "$work/build.log")"
ctest --test-dir "$work/build" -L unit -j2 --output-on-failure >"$work/test.log" 2>&1 ||
  fail "the unit tests failed: $(grep -E 'Failed|\*\*\*' "$work/test.log" | head -n 40)"
tail -n 3 "$work/test.log"
echo "release: glomb-$version.tar.gz packs the commit, builds elsewhere and passes its unit tests"
