#!/bin/sh
# Full screen on a 1366 x 768 laptop's screen, as a user meets it: with no window manager
# (a bare X session, a kiosk) the window itself covers the screen, and with one (jwm) the
# manager does it; either way the picture fills the largest 4:3 frame, 1024 x 768, centred
# and sharply scaled, and Alt+Enter goes back and forth any number of times. A window
# resized by hand fills its own 4:3 frame the same way.
. "$(dirname "$0")/e2e_lib.sh"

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
open_life SDL_AUDIODRIVER=dummy --fullscreen
geometry_is 1366 768 0 0
shot_until help_screen
picture_is 1024 768 171 0 sharp
back_and_forth 363 144
# None of it reached the program: the help screen still waits for its key.
shot
help_screen || fail "Alt+Enter reached the program"
stop_life "no window manager: SIGTERM"
quiet "no window manager"

note "a window manager (jwm): the same, and a window resized by hand"
start_wm
open_life SDL_AUDIODRIVER=dummy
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
stop_life "window manager: SIGTERM"
quiet "window manager"
pass
