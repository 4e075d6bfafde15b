#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release tarball glomb-VERSION.tar.gz of the committed tree
# (HEAD), everything under one folder glomb-VERSION/, into dist/ (or the
# directory given), and prints its path. VERSION is the one in CMake's
# project(). Changes not committed are not in it: they are named, not
# packed.
#   tools/release.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-dist}

version=$(sed -n 's/^project(Glomb VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt's project()" >&2; exit 1; }
git rev-parse --verify -q HEAD >/dev/null || { echo "release: $PWD is not a git checkout with a commit" >&2; exit 1; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: changes not committed are left out of the tarball:" >&2
  git status --short --untracked-files=no >&2
fi

mkdir -p "$out"
tarball=$out/glomb-$version.tar.gz
# The same bytes for the same commit: git archive takes the commit's time
# for every file, and gzip -n leaves out the name and time of its own.
git archive --format=tar --prefix="glomb-$version/" HEAD | gzip -n -9 >"$tarball.tmp"
mv "$tarball.tmp" "$tarball"
echo "$tarball"
