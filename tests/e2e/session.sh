#!/bin/sh
# End-to-end session in a real X window: the program started with no arguments under Xvfb,
# keys pressed with xdotool as a person would, and what it shows checked from PrintScreen's
# PNGs and from the window itself; the beep checked in SDL's disk audio output.
#   session.sh LIFE FRAME_CHECK
set -u
LIFE=$(readlink -f "$1")
CHECK=$(readlink -f "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-e2e.XXXXXX")
. "$(dirname "$0")/e2e_lib.sh"
mkdir -p "$WORK/shots"

start_xvfb 1024x768
note "display $DISPLAY"

start=$(now_ms)
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
  /usr/bin/time -v -o "$WORK/time.txt" "$LIFE" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
LIFE_PID=$!
wait_window
[ "$(xdotool getwindowname "$WID")" = "Gra w życie" ] || fail "window title: $(xdotool getwindowname "$WID")"
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "a 1024 x 768 desktop fits scale 1, window is ${WIDTH}x$HEIGHT"

# The help screen: green rule lines, cyan key lines.
help_screen() {
  "$CHECK" text "$SHOT" 2 6 10 "Prostym modelem procesu zycia moze byc pole skladajace sie w danym" &&
    "$CHECK" text "$SHOT" 21 3 11 "N - nowy, Q - koniec" &&
    "$CHECK" text "$SHOT" 24 3 11 "Z - ze/bez zwloki"
}
shot_until help_screen
first_frame=$(($(now_ms) - start))
note "help screen shown $first_frame ms after start"
window_dump help
"$CHECK" window "$WORK/help.xwd" "$SHOT" || fail "the window does not show the help screen"

# Any key: the prompt.
prompt() {
  "$CHECK" text "$SHOT" 3 5 15 "Wprowadź prawdopodobieństwo pojawienia się żywej komórki (0 < p < 100)" &&
    "$CHECK" text "$SHOT" 5 5 15 "p = "
}
keys space
shot_until prompt

# abc is not a number: the input's own refusal, without clearing the screen.
redo() { "$CHECK" find "$SHOT" 15 "Redo from start" && "$CHECK" find "$SHOT" 15 "p = abc"; }
typing abc
keys Return
shot_until redo

# 0 is refused with the beep, and the prompt comes back on a cleared screen.
fresh_prompt() { prompt && ! "$CHECK" find "$SHOT" 15 "Redo from start"; }
typing 0
keys Return
shot_until fresh_prompt

# 50 is accepted: 9000 rings, and the status line counts them.
board_screen() {
  "$CHECK" board "$SHOT" && "$CHECK" text "$SHOT" 1 3 15 "Pokolenie" &&
    "$CHECK" text "$SHOT" 1 18 15 "Żywych komórek:" && "$CHECK" text "$SHOT" 1 43 15 "Martwych:"
}
typing 50
keys Return
shot_until board_screen
rings=$("$CHECK" board "$SHOT")
live=$("$CHECK" number "$SHOT" 1 34 4 15 | tr -d ' ')
dead=$("$CHECK" number "$SHOT" 1 53 4 15 | tr -d ' ')
generation=$("$CHECK" number "$SHOT" 1 13 3 15 | tr -d ' ')
note "board: $rings; status: generation $generation, $live live, $dead dead"
case "$rings" in "live $live dead $dead other 0 "*) ;; *) fail "status line $live/$dead against rings $rings" ;; esac
[ $((live + dead)) -eq 9000 ] || fail "counts do not add up to 9000"

# Z: the 5-second pause; then 3: layout 3 as generation 1 with exactly 220 live rings.
layout3() {
  "$CHECK" board "$SHOT" | grep -q "^live 220 dead 8780 other 0 grid ok centres ok" &&
    [ "$("$CHECK" number "$SHOT" 1 13 3 15 | tr -d ' ')" = 1 ] &&
    [ "$("$CHECK" number "$SHOT" 1 34 4 15 | tr -d ' ')" = 220 ] &&
    [ "$("$CHECK" number "$SHOT" 1 53 4 15 | tr -d ' ')" = 8780 ]
}
keys z
keys 3
shot_until layout3
window_dump board
"$CHECK" window "$WORK/board.xwd" "$SHOT" || fail "the window does not show the board"

# Four keys bring generation 5 (the pause holds the board still in between); W: the chart.
generation5() { [ "$("$CHECK" number "$SHOT" 1 13 3 15 | tr -d ' ')" = 5 ]; }
keys space space space space
shot_until generation5
# The axes in white, shown 16 pixels higher after the scroll (the curve starts on the
# vertical one), the axis title, and no board left.
chart() {
  "$CHECK" rect "$SHOT" 100 4 100 404 15 8 && "$CHECK" rect "$SHOT" 100 404 600 404 15 &&
    "$CHECK" find "$SHOT" 15 "Pokolenia" && ! "$CHECK" find "$SHOT" 15 "Pokolenie"
}
keys w
shot_until chart

# Q on the chart: the end screen, 320 x 200 stretched over the same 4:3 window.
end_screen() {
  [ "$("$CHECK" size "$SHOT")" = "320 200" ] && "$CHECK" text "$SHOT" 22 23 15 "Memento mori" &&
    "$CHECK" rect "$SHOT" 0 0 319 160 0
}
keys q
shot_until end_screen
window_dump end
"$CHECK" window "$WORK/end.xwd" "$SHOT" || fail "the window does not show the end screen"

# Any key ends the program, with status 0.
keys space
wait_end "the last key"
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS; stderr: $(cat "$WORK/stderr.txt")"

# The refused 0 beeped once at 1000 Hz, for about one clock tick (55 ms).
"$CHECK" tone "$WORK/audio.raw" 1000 >"$WORK/tones.txt" || { cat "$WORK/tones.txt"; fail "no 1000 Hz beep"; }
beeps=$(grep -c ' 10[0-9][0-9]\.[0-9] Hz\| 9[7-9][0-9]\.[0-9] Hz' "$WORK/tones.txt")
[ "$beeps" -eq 1 ] || { cat "$WORK/tones.txt"; fail "$beeps beeps at 1000 Hz, one expected"; }
grep -E ' (9[7-9][0-9]|10[0-2][0-9])\.[0-9] Hz for (4[5-9]|5[0-9]|6[0-5])\.' "$WORK/tones.txt" >/dev/null ||
  { cat "$WORK/tones.txt"; fail "the beep is not one tick long"; }

rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK/time.txt")
note "figures: first frame of the help screen $first_frame ms after start (upper bound: includes xdotool and the PNG); peak memory $((rss / 1024)) MB ($rss kB)"
grep -v '^CRITICAL' "$WORK/stderr.txt" | grep . && fail "unexpected lines on stderr"
rm -rf "$WORK"
echo "PASS"
