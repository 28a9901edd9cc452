#!/bin/sh
# Full screen on a 1366 x 768 laptop's screen, as a user meets it: with no window manager
# (a bare X session, a kiosk) the window itself covers the screen, and with one (jwm) the
# manager does it; either way the picture fills the largest 4:3 frame, 1024 x 768, centred
# and sharply scaled, and Alt+Enter goes back and forth any number of times. A window
# resized by hand fills its own 4:3 frame the same way.
#   fullscreen.sh LIFE FRAME_CHECK
set -u
LIFE=$(readlink -f "$1")
CHECK=$(readlink -f "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-fullscreen.XXXXXX")
. "$(dirname "$0")/e2e_lib.sh"
mkdir -p "$WORK/shots"
help_screen() { "$CHECK" text "$SHOT" 21 3 11 "N - nowy, Q - koniec"; }

# geometry_is W H X Y: the window takes that size and place on the screen (3 s at most).
geometry_is() {
  i=0
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    [ "$WIDTH $HEIGHT $X $Y" = "$1 $2 $3 $4" ] && return 0
    i=$((i + 1))
    [ $i -gt 60 ] && fail "window ${WIDTH}x$HEIGHT at $X,$Y, not $1x$2 at $3,$4"
    sleep 0.05
  done
}
# picture_is W H X Y [sharp]: the window shows the last screenshot so, whole or sharp.
picture_is() {
  sleep 0.2
  window_dump picture
  "$CHECK" window "$WORK/picture.xwd" "$SHOT" ${5:-} >"$WORK/picture" 2>&1
  grep -q "picture ${1}x$2 at $3,$4: 0 pixels differ" "$WORK/picture" ||
    fail "picture: $(cat "$WORK/picture")"
}
# back_and_forth WINDOWED_X WINDOWED_Y: Alt+Enter three times over, each state checked.
back_and_forth() {
  for round in 1 2 3; do
    keys alt+Return
    geometry_is 640 480 "$1" "$2"
    picture_is 640 480 0 0
    keys alt+Return
    geometry_is 1366 768 0 0
    picture_is 1024 768 171 0 sharp
  done
}

start_xvfb 1366x768

note "no window manager: --fullscreen covers the screen, the picture centred and sharp"
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" --fullscreen >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
geometry_is 1366 768 0 0
shot_until help_screen
picture_is 1024 768 171 0 sharp
back_and_forth 363 144
# None of it reached the program: the help screen still waits for its key.
shot
help_screen || fail "Alt+Enter reached the program"
kill -TERM "$LIFE_PID"
wait_end "SIGTERM"
[ "$STATUS" -eq 0 ] || fail "no window manager: status $STATUS"
grep . "$WORK/err" && fail "no window manager: stderr"

note "a window manager (jwm): the same, and a window resized by hand"
jwm -display "$DISPLAY" >"$WORK/wm.log" 2>&1 &
WM_PID=$!
sleep 0.3
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
shot_until help_screen
picture_is 640 480 0 0
keys alt+Return
geometry_is 1366 768 0 0
picture_is 1024 768 171 0 sharp
keys alt+Return
eval "$(xdotool getwindowgeometry --shell "$WID")"
geometry_is 640 480 "$X" "$Y"
picture_is 640 480 0 0
xdotool windowsize --sync "$WID" 900 700
eval "$(xdotool getwindowgeometry --shell "$WID")"
geometry_is 900 700 "$X" "$Y"
picture_is 900 675 0 12 sharp
kill -TERM "$LIFE_PID"
wait_end "SIGTERM"
[ "$STATUS" -eq 0 ] || fail "window manager: status $STATUS"
grep . "$WORK/err" && fail "window manager: stderr"
rm -rf "$WORK"
echo "PASS"
