#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The committed desktop icons are exactly what the drawing tool makes of
# them now: `test_icons.sh DRAW_ASSETS ICON_DIR`.
set -euo pipefail
tool=${1:?usage: test_icons.sh DRAW_ASSETS ICON_DIR}
committed=${2:?usage: test_icons.sh DRAW_ASSETS ICON_DIR}
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT
"$tool" --icons "$drawn"
if ! diff -r "$committed" "$drawn"; then
  echo "FAIL: the icons in $committed differ from what $tool draws; run tools/make-assets.sh" >&2
  exit 1
fi
echo "$(find "$drawn" -type f | wc -l) icons as drawn"
