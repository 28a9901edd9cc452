#!/bin/sh
# The Windows program as a Windows user meets it, under wine in an Xvfb of the test's own:
# started with no arguments, keys pressed with xdotool, its screenshots (in the Pictures
# folder) equal pixel for pixel to the Linux program's after the same keys, the refusal
# beep in SDL's disk audio, a pattern named with Polish letters, the command line's
# refusals, and Alt+F4 and the close button ending it with status 0.
#   windows.sh LIFE_EXE NATIVE_LIFE FRAME_CHECK CLOSE_WINDOW
set -u
EXE=$(readlink -f "$1")
NATIVE=$(readlink -f "$2" 2>/dev/null || true)
CHECK=$(readlink -f "$3" 2>/dev/null || true)
CLOSE=$(readlink -f "$4" 2>/dev/null || true)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WINE="$ROOT/tools/wine-run.sh"
if [ ! -x "$NATIVE" ] || [ ! -x "$CHECK" ] || [ ! -x "$CLOSE" ]; then
  echo "SKIP: the Linux build's program and checkers are needed beside (cmake --preset ci)"
  exit 77
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-e2e-windows.XXXXXX")
. "$(dirname "$0")/e2e_lib.sh"
# A prefix of the e2e's own, apart from the one the unit tests run in at the same time.
export WINEPREFIX="${LIFE_E2E_WINEPREFIX:-$ROOT/build/wine-e2e}"
WINESERVER=$(command -v /usr/lib/wine/wineserver64 wineserver | head -n 1)
# Wine's desktop process stays on the display it first met: none is left from a run
# whose X server has gone, nor left behind by this one, and the first wine program of the
# run already finds this run's X server.
"$WINESERVER" -k 2>/dev/null
trap '"$WINESERVER" -k 2>/dev/null; cleanup' EXIT
start_xvfb 1024x768
"$WINE" cmd /c exit 0 >/dev/null 2>&1 || fail "wine does not start"

# A Windows line: without the CR the console puts before each line end.
unix_lines() { tr -d '\r' <"$1"; }

note "the command line"
"$WINE" "$EXE" --version >"$WORK/version.txt" 2>"$WORK/err"
status=$?
[ "$status" -eq 0 ] || fail "--version: status $status ($(cat "$WORK/err"))"
[ "$(unix_lines "$WORK/version.txt" | head -n 1)" = "life 1.0.0" ] ||
  fail "--version said $(cat "$WORK/version.txt")"
"$WINE" "$EXE" --bogus >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 2 ] || fail "--bogus: status $status"
[ "$(unix_lines "$WORK/err" | wc -l)" -eq 1 ] || fail "--bogus said more than one line: $(cat "$WORK/err")"
unix_lines "$WORK/err" | grep -q "^life: unknown option '--bogus'; usage: life " ||
  fail "--bogus said $(cat "$WORK/err")"
[ -s "$WORK/out" ] && fail "--bogus wrote on stdout: $(cat "$WORK/out")"

# The Linux program's pictures after the keys: the help screen, and layout 3 after a
# refused 0 (a fresh Pictures folder of its own, as screenshots need one).
note "the Linux program's pictures"
mkdir -p "$WORK/linux"
ln -s "$WORK/linux" "$WORK/shots"
(cd "$WORK/linux" && exec "$NATIVE" --screenshot-dir "$WORK/linux" >/dev/null 2>"$WORK/stderr.txt") &
LIFE_PID=$!
wait_window
help_screen() { "$CHECK" text "$SHOT" 21 3 11 "N - nowy, Q - koniec"; }
shot_until help_screen
cp "$SHOT" "$WORK/linux-help.png"
layout3() {
  "$CHECK" board "$SHOT" | grep -q "^live 220 dead 8780 other 0 grid ok centres ok" &&
    [ "$("$CHECK" number "$SHOT" 1 13 3 15 | tr -d ' ')" = 1 ]
}
fresh_prompt() {
  "$CHECK" text "$SHOT" 5 5 15 "p = " && ! "$CHECK" find "$SHOT" 15 "Redo from start"
}
board_screen() { "$CHECK" board "$SHOT" && "$CHECK" text "$SHOT" 1 3 15 "Pokolenie"; }
# The same keys in both: a refused 0 (the beep), a random board, the pause and layout 3.
to_layout3() {
  keys space
  typing 0
  keys Return
  shot_until fresh_prompt
  typing 50
  keys Return
  shot_until board_screen
  keys z 3
  shot_until layout3
}
to_layout3
cp "$SHOT" "$WORK/linux-board.png"
"$CLOSE" "$WID"
wait_end "the Linux program"

# The Windows program, started as from the Start menu: no options, the screenshots in the
# Pictures known folder of the prefix's user.
note "the Windows program: its window, keys, pictures, beep and Alt+F4"
PICTURES="$WINEPREFIX/drive_c/users/$(id -un)/Pictures"
[ -d "$PICTURES" ] || fail "the wine prefix has no Pictures folder"
rm -f "$PICTURES"/life-*
rm "$WORK/shots"
ln -s "$PICTURES" "$WORK/shots"
# Wine names the window's class after the program's file.
LIFE_WINDOW_CLASS='^life\.exe$'
start=$(now_ms)
(cd "$WORK" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
  "$WINE" "$EXE" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
LIFE_PID=$!
wait_window
window_ms=$(($(now_ms) - start))
[ "$(xdotool getwindowname "$WID")" = "Gra w życie" ] || fail "window title: $(xdotool getwindowname "$WID")"
shot_until help_screen
help_ms=$(($(now_ms) - start))
"$CHECK" same "$SHOT" "$WORK/linux-help.png" || fail "the help screen differs from the Linux program's"
unix_lines "$WORK/stdout.txt" | grep -q '^life: screenshot saved as C:\\users\\[^\\]*\\Pictures\\life-0001\.png$' ||
  fail "the screenshot was not announced in the Pictures folder: $(cat "$WORK/stdout.txt")"
to_layout3
"$CHECK" same "$SHOT" "$WORK/linux-board.png" || fail "the board differs from the Linux program's"
window_dump board
"$CHECK" window "$WORK/board.xwd" "$SHOT" || fail "the window does not show the board"
keys alt+F4
wait_end "Alt+F4"
[ "$STATUS" -eq 0 ] || fail "Alt+F4: exit status $STATUS; stderr: $(cat "$WORK/stderr.txt")"

# The refused 0 beeped once at 1000 Hz, for about one clock tick (55 ms). SDL holds the
# file unshared on Windows: it is read once the program has ended.
"$CHECK" tone "$WORK/audio.raw" 1000 >"$WORK/tones.txt" || { cat "$WORK/tones.txt"; fail "no 1000 Hz beep"; }
grep -E ' (9[7-9][0-9]|10[0-2][0-9])\.[0-9] Hz for (4[5-9]|5[0-9]|6[0-5])\.' "$WORK/tones.txt" >/dev/null ||
  { cat "$WORK/tones.txt"; fail "the beep is not one 1000 Hz tick"; }

# A glider from a file and into a folder named with Polish letters, given as a Windows user
# types them; the close button ends it with 0.
note "a pattern and a folder named with Polish letters; the close button"
mkdir -p "$WORK/zrzuty ekranu żółwia"
printf '#C szybowiec\nx = 3, y = 3\nbo$2bo$3o!\n' >"$WORK/szybowiec żółty.rle"
rm "$WORK/shots"
ln -s "$WORK/zrzuty ekranu żółwia" "$WORK/shots"
(cd "$WORK" && exec "$WINE" "$EXE" --pattern "szybowiec żółty.rle" \
  --screenshot-dir "zrzuty ekranu żółwia" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
LIFE_PID=$!
wait_window
keys space
# The glider runs on (no pause): five live rings in every generation.
glider() { "$CHECK" board "$SHOT" | grep -q "^live 5 dead 8995 other 0 grid ok centres ok"; }
shot_until glider
# (The first PrintScreen may still find the help screen, which has no board to save.)
[ -n "$(ls "$WORK/zrzuty ekranu żółwia"/life-*.rle 2>/dev/null)" ] ||
  fail "no board saved beside the screenshot"
unix_lines "$WORK/stdout.txt" | grep -q 'zrzuty ekranu żółwia\\life-[0-9]*\.png$' ||
  fail "the Polish folder's name was not said in UTF-8: $(cat "$WORK/stdout.txt")"
"$CLOSE" "$WID"
wait_end "the close button"
[ "$STATUS" -eq 0 ] || fail "close button: exit status $STATUS; stderr: $(cat "$WORK/stderr.txt")"

note "figures: window ${window_ms} ms and help screen ${help_ms} ms after start under wine"
rm -rf "$WORK"
echo "PASS"
