#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new player, as a person would make one: the New key, a name typed on the
# keyboard, Enter; the new row appears under Tarvel's. A click on it starts
# a new game; one ball goes one step; Menu saves the game and brings the
# panel back; the exit key ends the program. The saved file must hold the
# board and the coming colours as they were on the screen before Menu, in
# the game's own layout, and the roster must hold both players, from the
# moment the new row appears.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

exe=${1:?usage: test_new_player_menu_exit.sh GLOMB_EXECUTABLE}
name="Mira 7"  # typed as m i r a space 7: the first letter comes out capital
shot="$GLOMB_SCRATCH/now.ppm"
menu="$GLOMB_ASSETS/pbMenu.png"

glomb_start "$exe"
glomb_wait_window 20
wait_until 10 panel_with_rows 1 "$shot" || fail "the panel with Tarvel's row never appeared"

# The New key opens the name entry over the panel.
click "$GLOMB_WINDOW" 183 237
entry_open() { [ "$(pixels_differing "$shot" 183 164 "$menu" 22 93 337 108)" -ge 1000 ]; }
wait_until 5 entry_open || fail "the New key opened no name entry"
xdotool windowfocus --sync "$GLOMB_WINDOW"
xdotool key --delay 50 m i r a space 7 Return
# After Enter's pause the entry closes and the new row is the second.
wait_until 10 panel_with_rows 2 "$shot" || fail "no second row on the panel after Enter"
expect_bytes "$GLOMB_DIR/$name" "the new player's file" ' 0 \r\n'
# The roster is written as soon as it changes, in the game's own layout:
# one blank after each best score (the default roster it wrote at the
# first start has two before Tarvel).
expect_bytes "$GLOMB_DIR/GlombList" "the roster before the exit" ' 1 Tarvel\r\n 0 %s\r\n' "$name"

# The new player has no game yet: a new one starts with three balls.
new_game_shown() {
  local board
  board=$(board_in "$shot")
  [[ $board != *'?'* ]] && [ "$(board_balls "$board")" = 3 ]
}
click "$GLOMB_WINDOW" 300 "$(panel_row_y 2)"
wait_until 10 new_game_shown || fail "no new game after the click on the new row"
board=$(board_in "$shot")

# A ball with a free neighbour, and that neighbour: a walk of one step.
move=
for ((i = 0; i < 81; i++)); do
  colour=${board:i:1}
  [ "$colour" != 0 ] || continue
  x=$((i % 9 + 1)) y=$((i / 9 + 1))
  for d in "1 0" "-1 0" "0 1" "0 -1"; do
    read -r dx dy <<<"$d"
    nx=$((x + dx)) ny=$((y + dy))
    if ((nx >= 1 && nx <= 9 && ny >= 1 && ny <= 9)) && [ "$(board_cell "$board" "$nx" "$ny")" = 0 ]; then
      move="$x $y $nx $ny"
      break
    fi
  done
  [ -z "$move" ] || break
done
[ -n "$move" ] || fail "no ball with a free neighbour on
$(board_rows "$board")"
read -r x y nx ny <<<"$move"
echo "moving the ball of colour $colour from ($x, $y) to ($nx, $ny)"
read -r px py <<<"$(cell_centre "$x" "$y")"
click "$GLOMB_WINDOW" "$px" "$py"
wait_for_pulse "$x" "$y" 5 || fail "the ball at ($x, $y) does not pulse after a click on it"
read -r px py <<<"$(cell_centre "$nx" "$ny")"
click "$GLOMB_WINDOW" "$px" "$py"
# Settled: the ball in its new cell and three new balls at rest. (Five of
# a colour in a line among six balls would need more luck than a test run
# will ever have.)
settled() {
  local b
  b=$(board_in "$shot")
  [[ $b != *'?'* ]] && [ "$(board_balls "$b")" = 6 ] && [ "$(board_cell "$b" "$nx" "$ny")" = "$colour" ]
}
wait_until 10 settled || fail "the board did not settle after the move; it shows
$(board_rows "$(board_in "$shot")")"
moved="$GLOMB_SCRATCH/moved.ppm"
shot_after_turn "$moved"
board=$(board_in "$moved")
next=$(previews_in "$moved")
[[ $board != *'?'* && $next != *'?'* ]] || fail "cannot read the settled board or the previews"

# Menu: the game is saved and the panel comes back.
click "$GLOMB_WINDOW" 323 435
wait_until 10 panel_with_rows 2 "$shot" || fail "the panel did not come back after Menu"
saved=$(savegame_parse "$GLOMB_DIR/$name") || fail "the new player's file holds no game:
$(od -c "$GLOMB_DIR/$name")"
[ "$saved" = "$board $next 0" ] ||
  fail "the saved game ($saved) is not the one shown ($board $next 0)"
savegame_bytes "$board" "$next" 0 >"$GLOMB_SCRATCH/game.bin"
cmp -s "$GLOMB_SCRATCH/game.bin" "$GLOMB_DIR/$name" || fail "the saved game is not laid out as the game writes it:
$(od -c "$GLOMB_DIR/$name")"

# The exit key: the program ends by itself, with the roster written.
click "$GLOMB_WINDOW" 389 434
glomb_wait_exit 10 || fail "the game did not end after the exit key"
[ "$GLOMB_STATUS" = 0 ] || fail "the game ended with status $GLOMB_STATUS"
expect_bytes "$GLOMB_DIR/GlombList" "the roster after the exit" ' 1 Tarvel\r\n 0 %s\r\n' "$name"
cmp -s "$GLOMB_SCRATCH/game.bin" "$GLOMB_DIR/$name" || fail "the exit from the panel changed the saved game"
expect_bytes "$GLOMB_DIR/Tarvel" "Tarvel's file" '0\r\n'
files=$(game_files | tr '\n' '/')
[ "$files" = "GlombList/$name/Tarvel/" ] || fail "the game's directory holds $files"
[ ! -s "$GLOMB_LOG" ] || fail "the game printed something"
echo "new player $name: game saved by Menu as shown, roster written at the exit"
