#!/bin/sh
# End-to-end with pattern files in a real X window: refused patterns before any window,
# --pattern with a Gosper glider gun, PrintScreen's .rle read back against its PNG, files
# dropped on the window through XDND (as a file manager drops them), and the colour-blind
# palette in the PNG and in the window.
. "$(dirname "$0")/e2e_lib.sh"

cat >"$WORK/gun.rle" <<'EOF'
#N Gosper glider gun
#C 36 cells in a 36 x 9 box
x = 36, y = 9, rule = B3/S23
24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b
obo$10bo5bo7bo$11bo3bo$12b2o!
EOF
printf '!Name: Glider\n.O\n..O\nOOO\n' >"$WORK/glider.cells"
printf 'x = 3, y = 1\n0o!\n' >"$WORK/zero.rle"
printf 'x = 3, y = 1, rule = B36/S23\n3o!\n' >"$WORK/highlife.rle"

# Refused with one line and status 2 before any window opens: without a display a window
# would end in status 1 instead.
expect_refusals $NO_DISPLAY <<EOF
2|life: $WORK/zero.rle:2: a run count of 0|--pattern $WORK/zero.rle
2|life: $WORK/highlife.rle:1: the rule 'B36/S23' is not Conway's B3/S23|--pattern $WORK/highlife.rle
2|life: $WORK/none.rle: cannot read it (No such file or directory)|--pattern $WORK/none.rle
2|life: $WORK: cannot read it (not a regular file)|--pattern $WORK
EOF

start_xvfb 1024x768
note "display $DISPLAY"

open_life --pattern "$WORK/gun.rle"
shot_until help_screen
[ -e "${SHOT%.png}.rle" ] && fail "the help screen saved a board"
[ "$("$CHECK" colour "$SHOT" 10)" = "85 255 85" ] || fail "standard light green: $("$CHECK" colour "$SHOT" 10)"
[ "$("$CHECK" colour "$SHOT" 12)" = "255 85 85" ] || fail "standard light red: $("$CHECK" colour "$SHOT" 12)"

# A drop on the help screen is ignored with one line.
"$DROP" "$WID" "$WORK/glider.cells" || fail "the window did not take the drop on the help screen"

# Any key: the gun, without the prompt. Z pauses (and steps); 0 loads the gun again.
keys space z 0
gun() {
  "$CHECK" board "$SHOT" | grep -q "^live 36 dead 8964 other 0 grid ok centres ok" && [ "$(generation)" = 1 ] &&
    [ "$(live)" = 36 ] && "$CHECK" cells "$SHOT" "$WORK/gun.rle"
}
shot_until gun
rle="${SHOT%.png}.rle"
[ -f "$rle" ] || fail "no $rle beside $SHOT"
[ "$(sed -n 1p "$rle")" = "#C generation 1" ] || fail "first line of $rle: $(sed -n 1p "$rle")"
[ "$(sed -n 2p "$rle")" = "x = 100, y = 90, rule = B3/S23:T100,90" ] || fail "header of $rle: $(sed -n 2p "$rle")"
awk 'length($0) > 70 { exit 1 }' "$rle" || fail "a line of $rle is longer than 70"
"$CHECK" cells "$SHOT" "$rle" >/dev/null || fail "$rle does not read back as the board shown"

# Let the gun run a while, pause again and save: the .rle is the board shown then.
keys z
sleep 2
keys z
later() { [ "$(generation)" -gt 10 ] && "$CHECK" board "$SHOT" >/dev/null; }
shot_until later
rle="${SHOT%.png}.rle"
"$CHECK" cells "$SHOT" "$rle" || fail "at generation $(generation) $rle does not read back as the board shown"
grep -q "^#C generation $(generation)\$" "$rle" || fail "$rle does not name generation $(generation)"
note "gun at generation $(generation) saved and read back: $(live) live cells"

# A plaintext glider dropped on the board loads at once (the pause stays on).
"$DROP" "$WID" "$WORK/glider.cells" || fail "the window did not take the glider"
glider() { [ "$(generation)" = 1 ] && [ "$(live)" = 5 ] && "$CHECK" cells "$SHOT" "$WORK/glider.cells"; }
shot_until glider

# A bad file says why on stderr and in the title for a few seconds; the board stays.
"$DROP" "$WID" "$WORK/zero.rle" || fail "the window did not take the bad drop"
title_matches "a run count of 0"
shot
glider || fail "the board changed after a bad drop"
# Then the title of the pause again, which is still on.
title_is "Gra w życie — 5-second pause"

keys q space
expect_end "the end screen's key" 0
cat >"$WORK/stderr.want" <<EOF
life: $WORK/glider.cells: dropped files load only on the board screen; ignored
life: $WORK/zero.rle:2: a run count of 0
EOF
grep -v -e '^CRITICAL' -e '^life: no audio device' "$WORK/err" | diff "$WORK/stderr.want" - || fail "stderr is not the two drop lines"

# The colour-blind palette: the rings' two colours, in the screenshot and in the window alike.
open_life --palette deuteranopia --pattern "$WORK/gun.rle"
keys space z 0
shot_until gun
[ "$("$CHECK" colour "$SHOT" 10)" = "86 180 233" ] || fail "live colour: $("$CHECK" colour "$SHOT" 10)"
[ "$("$CHECK" colour "$SHOT" 12)" = "213 94 0" ] || fail "dead colour: $("$CHECK" colour "$SHOT" 12)"
[ "$("$CHECK" colour "$SHOT" 7)" = "170 170 170" ] || fail "the grid colour changed"
window_dump palette
"$CHECK" window "$WORK/palette.xwd" "$SHOT" || fail "the window does not show the screenshot's colours"
keys q space
expect_end "the end screen's key, with the palette" 0
pass
