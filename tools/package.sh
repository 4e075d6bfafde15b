#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package glomb_VERSION-REVISION_ARCH.deb from this
# checkout: installs the build dependencies debian/control names (apt-get,
# as root or through sudo), copies the tree (the files git tracks, and new
# files it does not ignore, as they are now) into a temporary folder, and
# runs dpkg-buildpackage there, unit tests included. The .deb, its debug
# symbols and the .changes and .buildinfo land in dist/ (or the directory
# given); the path of the .deb is the last line printed.
#   tools/package.sh [OUT_DIR]
# DEB_BUILD_OPTIONS passes through (nocheck leaves the tests out).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
out=${1:-dist}
mkdir -p "$out"
out=$(cd "$out" && pwd)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="${GLOMB_APT_LOCK_WAIT:-300}")
# What builds any package (dpkg-buildpackage, the compiler, debhelper),
# then what this one names.
need=()
for p in build-essential dpkg-dev debhelper; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})) || ! dpkg-checkbuilddeps debian/control >/dev/null 2>&1; then
  echo "Installing the build dependencies"
  $sudo "${apt[@]}" update -qq
  ((${#need[@]} == 0)) || $sudo "${apt[@]}" install -y -qq "${need[@]}"
  $sudo "${apt[@]}" build-dep -y -qq "$src"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/glomb
mkdir "$tree"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Build folders and other ignored files stay behind.
  # A tracked file deleted in the tree stays deleted in the copy.
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do
      if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
    done | xargs -0 -r cp --parents -a --target-directory="$tree" --)
else
  tar -C "$src" --exclude='./build*' --exclude=./dist -cf - . | tar -C "$tree" -xf -
fi

(cd "$tree" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$work/build.log" 2>&1 || {
  tail -n 60 "$work/build.log" >&2
  echo "package: dpkg-buildpackage failed; the end of its log is above" >&2
  exit 1
}
changes=$(ls "$work"/*.changes)
deb=$(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* [^ ]* [^ ]* \(glomb_[^ ]*\.deb\)$/\1/p' "$changes")
for f in $(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* [^ ]* [^ ]* //p' "$changes") "$(basename "$changes")"; do
  mv "$work/$f" "$out/"
done
cp "$work/build.log" "$out/build.log"
echo "$out/$deb"
