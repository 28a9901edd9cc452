#!/bin/sh
# The program's faults and ends as a user meets them: no display, no audio device, a
# screenshot directory that cannot be written, a fixed scale, full screen, and the ends by
# the window's close button, SIGTERM and SIGINT, each with status 0 from any screen.
. "$(dirname "$0")/e2e_lib.sh"

# As a shell outside any desktop leaves it: no display named, no driver chosen, no
# runtime folder. SDL would fall back on a driver that shows nothing.
note "no display: one line, status 1, no crash"
expect_refusals -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR <<EOF
1|*no display*|-u DISPLAY
1|*no display*|DISPLAY=
1|*no display*|DISPLAY=:2147483
EOF

# The one start with a driver named: the cases above, with none named, are what a user's
# shell gives; this is the user who names the invisible driver on purpose.
note "a driver that shows nothing runs when the user asks for it by name"
start_life -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
sleep 1
kill -0 "$LIFE_PID" 2>/dev/null || fail "SDL_VIDEODRIVER=offscreen: ended at once: $(cat "$WORK/err")"
stop_life "SIGTERM, offscreen"

start_xvfb 1600x1200

note "no audio device: one line, and the program runs on; close button ends it with 0"
open_life SDL_AUDIODRIVER=nosuchdriver --scale 2
size_is 1280 960
shot_until help_screen
window_dump scale2
"$CHECK" window "$WORK/scale2.xwd" "$SHOT" || fail "scale 2 picture"
one_line "$WORK/err" "no audio device"
# A tone with no audio device: a refused probability beeps into nothing and the prompt returns.
keys space
typing 0
keys Return
shot_until fresh_prompt
"$CLOSE" "$WID"
expect_end "close button" 0
# Closed the moment the beep's screen is saved, SDL's wake-up for its event wait may reach
# the server after the window has gone: still status 0 and nothing more said, every time.
for round in 1 2 3 4 5 6 7 8 9 10; do
  open_life SDL_AUDIODRIVER=nosuchdriver
  shot_until help_screen
  keys space
  typing 0
  keys Return
  shot
  "$CLOSE" "$WID"
  expect_end "close button at once, round $round" 0
  one_line "$WORK/err" "no audio device"
done

# A machine with no sound card at all: the sound library's own complaints stay out of the
# way and the one line is still all there is (only where there is really no card).
if [ ! -e /dev/snd ]; then
  note "no sound card behind ALSA: still one line"
  open_life SDL_AUDIODRIVER=alsa
  shot_until help_screen
  kill -TERM "$LIFE_PID"
  wait_end "SIGTERM"
  one_line "$WORK/err" "no audio device"
fi

note "default scale on a 1600 x 1200 desktop: 2"
open_life SDL_AUDIODRIVER=dummy
size_is 1280 960
shot_until help_screen
stop_life "SIGTERM"
quiet "dummy audio"

# Full screen is the window manager's work: one runs for this part only.
note "--fullscreen, and Alt+Enter under a window manager: the screen filled with sharp pixels"
start_wm
open_life SDL_AUDIODRIVER=dummy --fullscreen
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
stop_life "SIGTERM"
quiet "dummy audio"

note "--scaling whole: whole multiples between black bars, in full screen and a resized window"
open_life SDL_AUDIODRIVER=dummy --fullscreen --scaling whole
geometry_is 1600 1200
shot_until help_screen
picture_is 1280 960 160 120
keys alt+Return
geometry_is 1280 960
xdotool windowsize --sync "$WID" 1000 800
geometry_is 1000 800
picture_is 640 480 180 160
stop_life "--scaling whole: SIGTERM"
stop_wm

# Ctrl+C reaches the program as from a terminal (start_life leaves SIGINT to it).
note "a screenshot directory gone after the start: one line, nothing else changes; SIGINT on the board"
mkdir "$WORK/missing"
open_life SDL_AUDIODRIVER=dummy --screenshot-dir "$WORK/missing"
rmdir "$WORK/missing"
sleep 0.3
keys Print
wait_for "no line for a failed screenshot" test -s "$WORK/err"
one_line "$WORK/err" "cannot save screenshot"
[ -e "$WORK/missing" ] && fail "the screenshot directory was made again"
keys space
typing 50
keys Return
sleep 0.5
kill -0 "$LIFE_PID" || fail "the program stopped after a failed screenshot"
kill -INT "$LIFE_PID"
expect_end "SIGINT" 0

pass
