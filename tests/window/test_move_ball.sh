#!/usr/bin/env bash
# In the real window, a click on a ball and then on a free cell sends the
# ball there: screenshots before and after show it in its new cell. The
# selected ball beeps with the machine's own sound, or silently where there
# is none: either way the game prints nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_move_ball.sh GLOMB_EXECUTABLE}
board="$here/../../assets/pbPole.png"
background="$here/../../assets/pbForm.png"

GLOMB_REAL_AUDIO=1 glomb_start "$exe"
glomb_wait_window 20
window_geometry "$GLOMB_WINDOW"
want=$(pixel_at "$background" 3 3)
wait_for_pixel $((WIN_X + 3)) $((WIN_Y + 3)) "$want" 8 10 || fail "the background never appeared"
sleep 0.5  # the first three balls take 200 ms to appear

# The centre of each cell: a ball where it differs from the empty tile.
cell_centre() { echo $((161 + 36 * ($1 - 1) + 18)) $((71 + 36 * ($2 - 1) + 18)); }
# One pixel per cell, at its centre: sampling the 324-pixel board down to
# 9 x 9 picks pixel 18 + 36 i in each direction.
centres() {  # centres PICTURE X Y -> 81 lines "x y R G B" in row order
  convert "$1" -crop "324x324+$2+$3" +repage -sample 9x9 -depth 8 txt:- |
    sed -n 's/^\([0-9]\),\([0-9]\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2 \3/p' |
    while read -r x y hex; do
      printf '%d %d %d %d %d\n' $((x + 1)) $((y + 1)) "0x${hex:0:2}" "0x${hex:2:2}" "0x${hex:4:2}"
    done
}
before="$GLOMB_DIR/before.png"
screenshot "$before"
mapfile -t tiles < <(centres "$board" 0 0)
mapfile -t shown < <(centres "$before" $((WIN_X + 161)) $((WIN_Y + 71)))
[ "${#shown[@]}" = 81 ] || fail "could not read the board from the screenshot"

ball= free=
for i in "${!shown[@]}"; do
  read -r x y r g b <<<"${shown[$i]}"
  read -r _ _ tr tg tb <<<"${tiles[$i]}"
  if pixels_close "$r $g $b" "$tr $tg $tb" 6; then
    free="$x $y"  # the last free cell: far from the first ball
  elif [ -z "$ball" ]; then
    ball="$x $y"
    colour="$r $g $b"
  fi
done
[ -n "$ball" ] || fail "no ball on the board after start-up"
[ -n "$free" ] || fail "no free cell on the board"
read -r bx by <<<"$ball"
read -r fx fy <<<"$free"
read -r bpx bpy <<<"$(cell_centre "$bx" "$by")"
read -r fpx fpy <<<"$(cell_centre "$fx" "$fy")"
echo "moving the ball at ($bx, $by), colour ($colour), to ($fx, $fy)"

click "$GLOMB_WINDOW" "$bpx" "$bpy"
sleep 0.7  # two pulses, each with its beep
click "$GLOMB_WINDOW" "$fpx" "$fpy"
# The ball arrives when its walk is drawn: poll the board until the target
# cell shows it (sampled at the same place in the cell as before).
after="$GLOMB_DIR/after.png"
end=$((SECONDS + 10))
while :; do
  screenshot "$after"
  mapfile -t now < <(centres "$after" $((WIN_X + 161)) $((WIN_Y + 71)))
  read -r _ _ r g b <<<"${now[$(((fy - 1) * 9 + fx - 1))]}"
  pixels_close "$r $g $b" "$colour" 6 && break
  [ "$SECONDS" -lt "$end" ] || fail "the target cell shows ($r $g $b), not the ball ($colour)"
  sleep 0.2
done
read -r _ _ r g b <<<"${now[$(((by - 1) * 9 + bx - 1))]}"
# The start cell is empty again, unless a new ball of another colour landed there.
if pixels_close "$r $g $b" "$colour" 6; then
  fail "the ball is still shown in its start cell"
fi
glomb_running || fail "the game exited"
[ ! -s "$GLOMB_DIR/glomb.log" ] || fail "the game printed: $(cat "$GLOMB_DIR/glomb.log")"
echo "the ball moved from ($bx, $by) to ($fx, $fy)"
