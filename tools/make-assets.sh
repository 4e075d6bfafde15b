#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws every picture of the game into assets/, and the desktop icons into
# desktop/icons/, with the Cairo drawing tool.
# The results are committed, so a build never needs this.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh build
cmake --build build --target draw_assets
build/draw_assets assets desktop/icons
