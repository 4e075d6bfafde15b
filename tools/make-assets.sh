#!/usr/bin/env bash
# Redraws every picture of the game into assets/ with the Cairo drawing tool.
# The PNG files are committed, so a build never needs this.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh build
cmake --build build --target draw_assets
build/draw_assets assets
