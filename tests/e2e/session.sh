#!/bin/sh
# End-to-end session in a real X window: the program started with no arguments under Xvfb,
# keys pressed with xdotool as a person would, and what it shows checked from PrintScreen's
# PNGs and from the window itself; the beep checked in SDL's disk audio output.
. "$(dirname "$0")/e2e_lib.sh"

start_xvfb 1024x768
note "display $DISPLAY"

start=$(now_ms)
launcher=$LIFE_LAUNCHER
LIFE_LAUNCHER="/usr/bin/time -v -o $WORK/time.txt $launcher"
open_life SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
LIFE_LAUNCHER=$launcher
[ "$(title)" = "Gra w życie" ] || fail "window title: $(title)"
size_is 640 480 # a 1024 x 768 desktop fits scale 1

shot_until help_screen
first_frame=$(($(now_ms) - start))
note "help screen shown $first_frame ms after start"
window_dump help
"$CHECK" window "$WORK/help.xwd" "$SHOT" || fail "the window does not show the help screen"

# Any key: the prompt.
keys space
shot_until prompt

# abc is not a number: the input's own refusal, without clearing the screen.
redo() { "$CHECK" find "$SHOT" 15 "Redo from start" && "$CHECK" find "$SHOT" 15 "p = abc"; }
typing abc
keys Return
shot_until redo

# 0 is refused with the beep, and the prompt comes back on a cleared screen.
typing 0
keys Return
shot_until fresh_prompt

# 50 is accepted: 9000 rings, and the status line counts them.
typing 50
keys Return
shot_until board_screen
rings=$("$CHECK" board "$SHOT")
note "board: $rings; status: generation $(generation), $(live) live, $(dead) dead"
case "$rings" in "live $(live) dead $(dead) other 0 "*) ;; *) fail "status line $(live)/$(dead) against rings $rings" ;; esac
[ $(($(live) + $(dead))) -eq 9000 ] || fail "counts do not add up to 9000"

# Z: the 5-second pause; then 3: layout 3 as generation 1 with exactly 220 live rings.
keys z
keys 3
shot_until layout3
window_dump board
"$CHECK" window "$WORK/board.xwd" "$SHOT" || fail "the window does not show the board"

# Four keys bring generation 5 (the pause holds the board still in between); W: the chart.
generation5() { [ "$(generation)" = 5 ]; }
keys space space space space
shot_until generation5
keys w
shot_until chart

# Q on the chart: the end screen.
keys q
shot_until end_screen
window_dump end
"$CHECK" window "$WORK/end.xwd" "$SHOT" || fail "the window does not show the end screen"

# Any key ends the program, with status 0.
keys space
expect_end "the last key" 0

# The refused 0 beeped once at 1000 Hz, for about one clock tick (55 ms).
"$CHECK" tone "$WORK/audio.raw" 1000 >"$WORK/tones.txt" || { cat "$WORK/tones.txt"; fail "no 1000 Hz beep"; }
beeps=$(grep -c ' 10[0-9][0-9]\.[0-9] Hz\| 9[7-9][0-9]\.[0-9] Hz' "$WORK/tones.txt")
[ "$beeps" -eq 1 ] || { cat "$WORK/tones.txt"; fail "$beeps beeps at 1000 Hz, one expected"; }
grep -E ' (9[7-9][0-9]|10[0-2][0-9])\.[0-9] Hz for (4[5-9]|5[0-9]|6[0-5])\.' "$WORK/tones.txt" >/dev/null ||
  { cat "$WORK/tones.txt"; fail "the beep is not one tick long"; }

rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK/time.txt")
note "figures: first frame of the help screen $first_frame ms after start (upper bound: includes xdotool and the PNG); peak memory $((rss / 1024)) MB ($rss kB)"
grep -v '^CRITICAL' "$WORK/err" | grep . && fail "unexpected lines on stderr"
pass
