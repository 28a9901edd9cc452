#!/bin/sh
# The program's faults and ends as a user meets them: no display, no audio device, a
# screenshot directory that cannot be written, a fixed scale, full screen, and the ends by
# the window's close button, SIGTERM and SIGINT, each with status 0 from any screen.
#   faults.sh LIFE FRAME_CHECK CLOSE_WINDOW
set -u
LIFE=$(readlink -f "$1")
CHECK=$(readlink -f "$2")
CLOSE=$(readlink -f "$3")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-faults.XXXXXX")
. "$(dirname "$0")/e2e_lib.sh"
mkdir -p "$WORK/shots"

# one_line FILE WORDS: FILE holds exactly one line, and it has WORDS in it.
one_line() {
  [ "$(grep -c . "$1")" -eq 1 ] || fail "$1: not one line: $(cat "$1")"
  grep -q "$2" "$1" || fail "$1 does not say '$2': $(cat "$1")"
}

# As a shell outside any desktop leaves it: no display named, no driver chosen, no
# runtime folder. SDL would fall back on a driver that shows nothing.
for display in "" ":2147483"; do
  note "no display (DISPLAY='$display'): one line, status 1, no crash"
  (exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY="$display" "$LIFE" \
    >"$WORK/out" 2>"$WORK/err") &
  LIFE_PID=$!
  wait_end "no display"
  [ "$STATUS" -eq 1 ] || fail "no display: status $STATUS"
  one_line "$WORK/err" "no display"
  [ -s "$WORK/out" ] && fail "no display: wrote to stdout"
done

note "a driver that shows nothing runs when the user asks for it by name"
(exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$LIFE" \
  >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
sleep 1
kill -0 "$LIFE_PID" 2>/dev/null || fail "SDL_VIDEODRIVER=offscreen: ended at once: $(cat "$WORK/err")"
kill -TERM "$LIFE_PID"
wait_end "SIGTERM, offscreen"
[ "$STATUS" -eq 0 ] || fail "SIGTERM, offscreen: status $STATUS"

start_xvfb 1600x1200

note "no audio device: one line, and the program runs on; close button ends it with 0"
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=nosuchdriver "$LIFE" --scale 2 >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "--scale 2 gave ${WIDTH}x$HEIGHT"
help_screen() { "$CHECK" text "$SHOT" 21 3 11 "N - nowy, Q - koniec"; }
shot_until help_screen
window_dump scale2
"$CHECK" window "$WORK/scale2.xwd" "$SHOT" || fail "scale 2 picture"
one_line "$WORK/err" "no audio device"
# A tone with no audio device: a refused probability beeps into nothing and the prompt returns.
prompt() { "$CHECK" text "$SHOT" 5 5 15 "p = " && ! "$CHECK" find "$SHOT" 15 "p = 0"; }
keys space
xdotool type --delay 40 0
keys Return
shot_until prompt
"$CLOSE" "$WID"
wait_end "close button"
[ "$STATUS" -eq 0 ] || fail "close button: status $STATUS"

# A machine with no sound card at all: the sound library's own complaints stay out of the
# way and the one line is still all there is (only where there is really no card).
if [ ! -e /dev/snd ]; then
  note "no sound card behind ALSA: still one line"
  (cd "$WORK/shots" && exec env SDL_AUDIODRIVER=alsa "$LIFE" >"$WORK/out" 2>"$WORK/err") &
  LIFE_PID=$!
  wait_window
  shot_until help_screen
  kill -TERM "$LIFE_PID"
  wait_end "SIGTERM"
  one_line "$WORK/err" "no audio device"
fi

note "default scale on a 1600 x 1200 desktop: 2"
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "default scale gave ${WIDTH}x$HEIGHT"
shot_until help_screen
kill -TERM "$LIFE_PID"
wait_end "SIGTERM"
[ "$STATUS" -eq 0 ] || fail "SIGTERM: status $STATUS"
[ -s "$WORK/err" ] && fail "dummy audio: stderr: $(cat "$WORK/err")"

# Full screen is the window manager's work: one runs for this part only.
note "--fullscreen, and Alt+Enter under a window manager: the screen filled with sharp pixels"
jwm -display "$DISPLAY" >"$WORK/wm.log" 2>&1 &
WM_PID=$!
sleep 0.3
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" --fullscreen >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
# geometry_is W H: waits (3 s at most) for the window to take that size.
geometry_is() {
  i=0
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && return 0
    i=$((i + 1))
    [ $i -gt 60 ] && fail "window stays ${WIDTH}x$HEIGHT, not $1x$2"
    sleep 0.05
  done
}
# picture_is W H X Y [sharp]: the window shows the last screenshot at that size and place,
# in whole pixels or sharply scaled.
picture_is() {
  sleep 0.2
  window_dump picture
  "$CHECK" window "$WORK/picture.xwd" "$SHOT" ${5:-} | grep -q "picture ${1}x$2 at $3,$4: 0 pixels differ" ||
    fail "picture: $("$CHECK" window "$WORK/picture.xwd" "$SHOT" ${5:-})"
}
geometry_is 1600 1200
shot_until help_screen
picture_is 1600 1200 0 0 sharp
keys alt+Return
geometry_is 1280 960
picture_is 1280 960 0 0
keys alt+Return
geometry_is 1600 1200
picture_is 1600 1200 0 0 sharp
# Alt+Enter never reached the program: the help screen still waits for its key.
shot
help_screen >/dev/null || fail "Alt+Enter reached the program"
keys alt+Return
geometry_is 1280 960
# Minimised and brought back, the picture comes back whole.
xdotool windowminimize --sync "$WID"
xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowmap --sync "$WID"
picture_is 1280 960 0 0
# Resized by the user to no whole multiple: the largest 4:3 frame, sharp.
xdotool windowsize --sync "$WID" 1000 800
geometry_is 1000 800
picture_is 1000 750 0 25 sharp
kill -TERM "$LIFE_PID"
wait_end "SIGTERM"
[ "$STATUS" -eq 0 ] || fail "SIGTERM: status $STATUS"
[ -s "$WORK/err" ] && fail "dummy audio: stderr: $(cat "$WORK/err")"

note "--scaling whole: whole multiples between black bars, in full screen and a resized window"
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" --fullscreen --scaling whole \
  >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
geometry_is 1600 1200
shot_until help_screen
picture_is 1280 960 160 120
keys alt+Return
geometry_is 1280 960
xdotool windowsize --sync "$WID" 1000 800
geometry_is 1000 800
picture_is 640 480 180 160
kill -TERM "$LIFE_PID"
wait_end "SIGTERM"
[ "$STATUS" -eq 0 ] || fail "--scaling whole: status $STATUS"
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null

note "a screenshot directory gone after the start: one line, nothing else changes; SIGINT on the board"
# A background job starts with SIGINT ignored, as a shell sets it; a user's Ctrl+C is default.
mkdir "$WORK/missing"
(exec env --default-signal=INT SDL_AUDIODRIVER=dummy "$LIFE" --screenshot-dir "$WORK/missing" \
  >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
rmdir "$WORK/missing"
sleep 0.3
keys Print
i=0
until [ -s "$WORK/err" ]; do
  i=$((i + 1))
  [ $i -gt 100 ] && fail "no line for a failed screenshot"
  sleep 0.05
done
one_line "$WORK/err" "cannot save screenshot"
[ -e "$WORK/missing" ] && fail "the screenshot directory was made again"
keys space
xdotool type --delay 40 50
keys Return
sleep 0.5
kill -0 "$LIFE_PID" || fail "the program stopped after a failed screenshot"
kill -INT "$LIFE_PID"
wait_end "SIGINT"
[ "$STATUS" -eq 0 ] || fail "SIGINT: status $STATUS"

rm -rf "$WORK"
echo "PASS"
