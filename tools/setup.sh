#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need (only those
# missing), then configures and builds into build/ (or the directory given).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libfreetype-dev libfontconfig-dev libasound2-dev libx11-dev fonts-linuxlibertine
  libcairo2-dev libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xdotool imagemagick x11-utils libxtst-dev openbox wmctrl
  desktop-file-utils appstream groff-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build="${1:-build}"
shift || true
cmake -S . -B "$build" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
