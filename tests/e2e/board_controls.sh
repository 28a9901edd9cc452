#!/bin/sh
# The board's own controls in a real X window with xdotool's pointer, as a user meets them:
# a glider drawn by clicks and a line by one fast drag, at scale 1, at scale 2 and in full
# screen, found ring for ring in PrintScreen's PNG and in its .rle; Pause holding the board
# for two seconds with the title saying so, three keys making three steps, and --speed 5
# running at 5 generations a second.
. "$(dirname "$0")/e2e_lib.sh"

printf 'x = 1, y = 1\nb!\n' >"$WORK/empty.rle"
printf '!Name: Glider\n.O\n..O\nOOO\n' >"$WORK/glider.cells"
# The whole board as it should be drawn: a glider at rows 10-12, columns 10-12, and row 60
# alive from column 20 to 80.
awk 'BEGIN {
  for (r = 1; r <= 90; r++) {
    line = ""
    for (c = 1; c <= 100; c++) {
      on = (r == 10 && c == 11) || (r == 11 && c == 12) || (r == 12 && c >= 10 && c <= 12) ||
           (r == 60 && c >= 20 && c <= 80)
      line = line (on ? "O" : ".")
    }
    print line
  }
}' >"$WORK/drawn.cells"

start_xvfb 1600x1200
note "display $DISPLAY"


# at ROW COLUMN: the window's point over the middle of that cell's 5 x 5 square, for a
# picture of SCALE_NUM / SCALE_DEN window pixels a screen pixel (no bars in these windows).
at() {
  px=$((65 + 5 * ($2 - 1) + 2))
  py=$((22 + 5 * ($1 - 1) + 2))
  X=$(((2 * px + 1) * SCALE_NUM / (2 * SCALE_DEN)))
  Y=$(((2 * py + 1) * SCALE_NUM / (2 * SCALE_DEN)))
}
click() {
  at "$1" "$2"
  xdotool mousemove --window "$WID" "$X" "$Y" click 1
  sleep 0.05
}

empty_board() { [ "$(generation)" = 1 ] && [ "$(live)" = 0 ]; }
drawn() { [ "$(generation)" = 1 ] && [ "$(live)" = 66 ] && "$CHECK" cells "$SHOT" "$WORK/drawn.cells"; }

# draw_and_check WHAT ARGS...: a held empty board, the glider by clicks and the line by one
# jump of the pointer with the button down; the picture and the saved board must both hold
# them, and the generation must not have moved.
draw_and_check() {
  what=$1
  shift
  open_life --hold --pattern "$WORK/empty.rle" "$@"
  keys space
  shot_until empty_board
  click 10 11
  click 11 12
  click 12 10
  click 12 11
  click 12 12
  at 60 20
  xdotool mousemove --window "$WID" "$X" "$Y" mousedown 1
  sleep 0.1
  at 60 80
  xdotool mousemove --window "$WID" "$X" "$Y"
  sleep 0.1
  xdotool mouseup 1
  shot_until drawn
  rle="${SHOT%.png}.rle"
  "$CHECK" cells "$SHOT" "$rle" >/dev/null || fail "$what: $rle is not the drawn board"
  "$CHECK" cells "$SHOT" "$WORK/drawn.cells" >/dev/null || fail "$what: the picture is not the drawn board"
  cp "$rle" "$WORK/drawn-$what.rle"
  note "$what: glider and line drawn, in the PNG and in $(basename "$rle")"
}

# Scale 1: the window's pixels are the screen's.
SCALE_NUM=1 SCALE_DEN=1
draw_and_check scale1 --scale 1
# Held: two seconds go by and the generation stays; the title says so.
title_is "Gra w życie — held"
shot
g0=$(generation)
sleep 2
shot
[ "$(generation)" = "$g0" ] || fail "held, the generation went from $g0 to $(generation)"
# Three keys, three generations of the drawn board.
keys x x x
three_steps() { [ "$(generation)" = $((g0 + 3)) ]; }
shot_until three_steps
sleep 0.5
shot
[ "$(generation)" = $((g0 + 3)) ] || fail "three keys made $(($(generation) - g0)) steps"
# Pause again: it runs on by itself.
keys Pause
title_is "Gra w życie"
runs_on() { [ "$(generation)" -gt $((g0 + 10)) ]; }
shot_until runs_on
keys q space
wait_end "scale 1"
[ "$STATUS" -eq 0 ] || fail "scale 1: exit status $STATUS"

# The drawn board opens again with --pattern as the same board.
open_life --hold --scale 1 --pattern "$WORK/drawn-scale1.rle"
keys space
shot_until drawn
keys q space
wait_end "reloaded"

SCALE_NUM=2 SCALE_DEN=1
draw_and_check scale2 --scale 2
keys q space
wait_end "scale 2"

# Full screen on 1600 x 1200: the picture fills it, 2.5 window pixels a screen pixel.
SCALE_NUM=5 SCALE_DEN=2
draw_and_check fullscreen --fullscreen
keys q space
wait_end "full screen"

# --speed 5 on a glider, which never dies: 5 generations a second, within 5 %, over 10 s.
open_life --speed 5 --scale 1 --pattern "$WORK/glider.cells"
keys space
started() { [ "$(generation)" -ge 2 ]; }
shot_until started
t0=$(now_ms)
g0=$(generation)
sleep 10
shot
t1=$(now_ms)
g1=$(generation)
rate=$(awk -v g="$((g1 - g0))" -v t="$((t1 - t0))" 'BEGIN { printf "%.2f", g * 1000 / t }')
awk -v r="$rate" 'BEGIN { exit !(r >= 4.75 && r <= 5.25) }' || fail "--speed 5 ran at $rate generations a second"
keys q space
wait_end "--speed 5"
note "figures: --speed 5 ran at $rate generations a second ($((g1 - g0)) in $((t1 - t0)) ms)"
pass
