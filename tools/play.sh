#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what the game needs (only the packages missing), builds the game
# alone into build/, and starts it. tools/check.sh adds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --game build
exec build/glomb "$@"
