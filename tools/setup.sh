#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that are missing, then configures and
# builds into build/ (or the directory given), passing on CMake options.
#   tools/setup.sh [--game] [BUILD_DIR [CMAKE_OPTION...]]
# --game: only what the game needs to build and run, and only its target.
# Otherwise every part too (tests, benchmarks, art tool, fuzz targets), each
# asked for with ON, so that a missing library stops the configure instead
# of leaving a part out.
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and running the game needs.
game_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libfreetype-dev libfontconfig-dev libasound2-dev libx11-dev
  libunistring-dev
  fonts-linuxlibertine gettext
)
# What the tests, benchmarks, art tool and fuzz targets add.
check_packages=(
  libcairo2-dev libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xdotool imagemagick x11-utils libxtst-dev openbox wmctrl weston
  desktop-file-utils appstream groff-base locales fonts-dejavu-extra x11-xkb-utils x11-xserver-utils gdb
)

game_only=0
if [ "${1:-}" = --game ]; then
  game_only=1
  shift
fi
packages=("${game_packages[@]}")
((game_only)) || packages+=("${check_packages[@]}")

# How long to wait for another package manager (an update notifier, say)
# to let go of its lock before giving up.
lock_wait=${GLOMB_APT_LOCK_WAIT:-300}
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# lock_holder: "PID (NAME) holds FILE" for the first package-manager lock
# that a process holds, nothing when none is held. apt and dpkg take fcntl
# locks, which /proc/locks lists by inode.
lock_holder() {
  local f ino pid
  for f in "${apt_locks[@]}"; do
    [ -e "$f" ] || continue
    ino=$(stat -c %i "$f")
    pid=$(awk -v ino="$ino" '{ n = split($0, w, " "); for (i = 1; i <= n; i++) if (w[i] ~ /^[0-9a-f]+:[0-9a-f]+:[0-9]+$/) { split(w[i], id, ":"); if (id[3] == ino && w[i-1] ~ /^[0-9]+$/) { print w[i-1]; exit } } }' /proc/locks)
    if [ -n "$pid" ]; then
      echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo "?")) holds $f"
      return
    fi
  done
}

# wait_for_lock: returns once no other package manager holds a lock, saying
# what it waits for; fails after lock_wait seconds.
wait_for_lock() {
  local holder said="" waited=0
  while holder=$(lock_holder) && [ -n "$holder" ]; do
    if [ "$holder" != "$said" ]; then
      echo "Waiting for another package manager to finish: $holder (up to ${lock_wait}s)"
      said=$holder
    fi
    if ((waited >= lock_wait)); then
      echo "Gave up after ${lock_wait}s: $holder. Try again when it is done." >&2
      return 1
    fi
    sleep 2
    waited=$((waited + 2))
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  # The wait above covers the start; apt's own timeout covers a package
  # manager that starts between the look and apt-get.
  apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait")
  wait_for_lock
  $sudo "${apt[@]}" update -qq
  wait_for_lock
  $sudo "${apt[@]}" install -y -qq "${missing[@]}"
fi

build="${1:-build}"
shift || true
parts=(-DGLOMB_TESTS=ON -DGLOMB_BENCH=ON -DGLOMB_TOOLS=ON -DGLOMB_FUZZ=ON)
targets=()
if ((game_only)); then
  # Whatever parts an earlier configure asked for stay as they were; only
  # the game is built.
  parts=()
  targets=(--target glomb)
fi
mkdir -p "$build"
log="$build/configure.log"
cmake -S . -B "$build" "${parts[@]+"${parts[@]}"}" "$@" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
cmake --build "$build" -j"$(nproc)" "${targets[@]+"${targets[@]}"}"
