#!/bin/sh
# End-to-end with pattern files in a real X window: refused patterns before any window,
# --pattern with a Gosper glider gun, PrintScreen's .rle read back against its PNG, files
# dropped on the window through XDND (as a file manager drops them), special files and
# hostile text in files and names, and the colour-blind palette in the PNG and in the window.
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
mkfifo "$WORK/pipe.rle"
# Terminal commands in a rule (the title, the screen, the clipboard), a NUL in the header,
# a million-character rule and a name with a line break: each refused in one harmless line.
printf 'x = 3, y = 1, rule = B3/S23\033]0;owned\007\033[2J\033]52;c;aGk=\007\n3o!\n' >"$WORK/osc.rle"
printf 'x = 3, y = 1\000 z\n3o!\n' >"$WORK/nul.rle"
{ printf 'x = 3, y = 1, rule = '; head -c 1000000 /dev/zero | tr '\000' 9; printf '\n3o!\n'; } >"$WORK/long.rle"
newline_name="$WORK/two
lines.rle"
cp "$WORK/zero.rle" "$newline_name"
q="'"
osc_shown="${q}B3/S23\\x1b]0;owned\\x07\\x1b[2J\\x1b]52;c;aGk=\\x07${q}"

# Refused with one line and status 2 before any window opens: without a display a window
# would end in status 1 instead.
expect_refusals $NO_DISPLAY <<EOF
2|life: $WORK/zero.rle:2: a run count of 0|--pattern $WORK/zero.rle
2|life: $WORK/highlife.rle:1: the rule 'B36/S23' is not Conway's B3/S23|--pattern $WORK/highlife.rle
2|life: $WORK/none.rle: cannot read it (No such file or directory)|--pattern $WORK/none.rle
2|life: $WORK: cannot read it (not a regular file)|--pattern $WORK
2|life: $WORK/pipe.rle: cannot read it (not a regular file)|--pattern $WORK/pipe.rle
2|life: /dev/ptmx: cannot read it (not a regular file)|--pattern /dev/ptmx
EOF

# refused_exactly FILE SAYS: --pattern FILE ends by itself with status 2, and stderr is the
# one line SAYS byte for byte (no pattern: the escapes hold [ and \, the name a line break).
refused_exactly() {
  start_life $NO_DISPLAY --pattern "$1" </dev/null
  wait_end "--pattern $1"
  [ "$STATUS" -eq 2 ] || fail "--pattern $1: status $STATUS, not 2; stderr: $(cat "$WORK/err")"
  printf '%s\n' "$2" | cmp -s - "$WORK/err" || fail "--pattern $1 said '$(cat "$WORK/err")', not '$2'"
}
refused_exactly "$WORK/osc.rle" "life: $WORK/osc.rle:1: the rule $osc_shown is not Conway's B3/S23"
refused_exactly "$WORK/nul.rle" "life: $WORK/nul.rle:1: the size y = ${q}1\\x00 z${q} is not a whole number"
refused_exactly "$WORK/long.rle" \
  "life: $WORK/long.rle:1: the rule ${q}$(head -c 119 /dev/zero | tr '\000' 9)…${q} is not Conway's B3/S23"
refused_exactly "$newline_name" "life: $WORK/two\\nlines.rle:2: a run count of 0"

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

# A FIFO dropped on the board is refused at once: the title says why and the window still
# answers PrintScreen.
"$DROP" "$WID" "$WORK/pipe.rle" || fail "the window did not take the FIFO"
title_matches "pipe.rle: cannot read it \\(not a regular file\\)"
shot
glider || fail "the board changed after the FIFO"

# Terminal commands from a dropped file reach the title as text only.
"$DROP" "$WID" "$WORK/osc.rle" || fail "the window did not take the hostile drop"
title_is "Gra w życie — $WORK/osc.rle:1: the rule $osc_shown is not Conway's B3/S23"

# On the end screen a picture never takes a number whose board another run left behind.
keys q
shot_until end_screen
last=$(basename "$SHOT" .png)
number=$(printf '%04d' $((${last#life-} + 1)))
echo "another run" >"$WORK/shots/life-$number.rle"
shot
[ -e "$WORK/shots/life-$number.png" ] && fail "the end screen's life-$number.png pairs with another run's board"
keys space
expect_end "the end screen's key" 0
cat >"$WORK/stderr.want" <<EOF
life: $WORK/glider.cells: dropped files load only on the board screen; ignored
life: $WORK/zero.rle:2: a run count of 0
life: $WORK/pipe.rle: cannot read it (not a regular file)
life: $WORK/osc.rle:1: the rule $osc_shown is not Conway's B3/S23
EOF
grep -v -e '^CRITICAL' -e '^life: no audio device' "$WORK/err" | diff "$WORK/stderr.want" - || fail "stderr is not the four drop lines"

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
