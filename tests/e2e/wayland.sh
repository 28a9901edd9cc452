#!/bin/sh
# Native Wayland, at output scale 1 and 2: Debian's weston with its X11 backend, inside a
# private Xvfb, is the compositor (its headless backend has no seat). Beside an X server the
# user picks the Wayland driver as SDL 2.26 asks, with SDL_VIDEODRIVER=wayland; a session
# with no X server finds Wayland without it, and every behaviour here is checked that way
# too (scale 2, the missing graphics driver, the compositor dying). The help screen and a
# board are checked through PrintScreen and through the compositor's own screenshot, which
# must hold each picture pixel as a whole block of real pixels.
. "$(dirname "$0")/e2e_lib.sh"
# tools/install-deps.sh installs weston.
command -v weston >/dev/null && command -v weston-screenshooter >/dev/null || skip "weston is not installed"

# The desktop is 1400 x 1100 points at either scale; weston's window is that many pixels
# times the scale.
start_xvfb 2900x2300

# compositor_holds K: the compositor's screenshot shows the last PrintScreen PNG, each of
# its pixels a K x K block. Tried a few times: the screenshot is taken a moment later.
compositor_holds() {
  i=0
  while :; do
    rm -f "$WORK"/compositor/*.png
    (cd "$WORK/compositor" && WAYLAND_DISPLAY=life-test weston-screenshooter) >/dev/null 2>&1 || fail "weston-screenshooter failed"
    if "$CHECK" shown "$WORK"/compositor/*.png "$SHOT" "$1" >"$WORK/shown.txt"; then
      note "scale $SCALE: $(cat "$WORK/shown.txt")"
      return 0
    fi
    i=$((i + 1))
    [ $i -ge 5 ] && fail "scale $SCALE: the compositor does not show the picture sharp at $1: $(cat "$WORK/shown.txt")"
    sleep 0.3
  done
}

# point_at_weston: keys go to weston's X window when the pointer enters it, and weston hands
# them to the program, whose window it focused. The pointer rests on the background, clear
# of the picture.
point_at_weston() {
  xdotool mousemove 10 1090
  xdotool mousemove 4 1096
}

# start_weston: weston at output $SCALE on the private Xvfb, with its socket ready.
start_weston() {
  RUNS=$((${RUNS:-0} + 1))
  export XDG_RUNTIME_DIR="$WORK/run$RUNS"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  rm -rf "$WORK/shots" "$WORK/compositor"
  mkdir -p "$WORK/shots" "$WORK/compositor"
  # --debug offers the screenshot protocol to weston-screenshooter; no idle blanking. No
  # panel: its launcher's tooltip, once the pointer has passed it, lies over the picture's
  # corner in the compositor's screenshot.
  printf '[shell]\npanel-position=none\n' >"$WORK/weston.ini"
  weston --backend=x11-backend.so --width=1400 --height=1100 --scale="$SCALE" --socket=life-test \
    --config="$WORK/weston.ini" --idle-time=0 --debug >"$WORK/weston$RUNS.log" 2>&1 &
  WESTON_PID=$!
  i=0
  until [ -S "$XDG_RUNTIME_DIR/life-test" ]; do
    i=$((i + 1))
    [ $i -gt 200 ] && fail "weston did not start: $(tail -5 "$WORK/weston$RUNS.log")"
    sleep 0.05
  done
  sleep 0.5  # the shell's background comes up
}

# How the program finds Wayland: beside an X server SDL 2.26 takes X11 unless the user names
# the driver; in a Wayland-only session (no DISPLAY) it finds Wayland by itself, with no
# variable set. Unquoted, so that each word is one argument of env.
NAMED="SDL_VIDEODRIVER=wayland"
FOUND="-u DISPLAY -u SDL_VIDEODRIVER"

# start_wayland HOW [ARGS...]: the program on the test's compositor, found as HOW says.
start_wayland() {
  how=$1
  shift
  # shellcheck disable=SC2086
  start_life $how WAYLAND_DISPLAY=life-test SDL_AUDIODRIVER=dummy "$@"
}

for SCALE in 1 2; do
  # Scale 1 with the driver named; scale 2 as a Wayland-only session starts it.
  if [ "$SCALE" = 1 ]; then HOW=$NAMED; else HOW=$FOUND; fi
  note "weston at output scale $SCALE ($HOW)"
  start_weston
  start_wayland "$HOW"
  sleep 1
  kill -0 "$LIFE_PID" 2>/dev/null || { wait_end "start"; fail "scale $SCALE: the program ended: $(cat "$WORK/err")"; }
  point_at_weston
  shot_until help_screen
  # 1400 x 1100 points fit 1280 x 960 points (scale 2 of 640 x 480): as many pixels again
  # per point as the output's scale.
  compositor_holds $((2 * SCALE))
  keys space
  typing 50
  keys Return
  keys z 3
  shot_until layout3
  compositor_holds $((2 * SCALE))
  stop_life "scale $SCALE: SIGTERM on Wayland"
  quiet "scale $SCALE"
  # A fixed scale counts in points too: --scale 1 is 640 x 480 points, twice the pixels at 2.
  start_wayland "$HOW" --scale 1
  sleep 1
  point_at_weston
  shot_until help_screen
  compositor_holds "$SCALE"
  kill -TERM "$LIFE_PID"
  wait_end "SIGTERM on Wayland, --scale 1"
  kill "$WESTON_PID"
  wait "$WESTON_PID" 2>/dev/null
  WESTON_PID=""
done

SCALE=1
start_weston
# A Wayland session without an X server, as a user's shell has it: no SDL_VIDEODRIVER, no
# DISPLAY. SDL finds Wayland by itself, and the picture must come up just as when named.
note "Wayland without X and without SDL_VIDEODRIVER: the picture comes up natively"
start_wayland "$FOUND"
sleep 1
kill -0 "$LIFE_PID" 2>/dev/null || { wait_end "start"; fail "Wayland alone: the program ended: $(cat "$WORK/err")"; }
point_at_weston
shot_until help_screen
compositor_holds 2
stop_life "Wayland alone: SIGTERM"
quiet "Wayland alone"

# As on a machine whose graphics drivers are missing: no way to show a picture on Wayland.
# Both ways of reaching Wayland, the same one line.
note "no graphics driver for the window: one line, status 1, never a blank run"
expect_refusals WAYLAND_DISPLAY=life-test SDL_AUDIODRIVER=dummy LIBGL_DRIVERS_PATH="$WORK/none" <<EOF
1|life: cannot*|$NAMED
1|life: cannot*|$FOUND
EOF

# As a Wayland-only session has it: no X server to fall back on.
note "the compositor dies: one line, status 1"
start_wayland "$FOUND"
sleep 1
point_at_weston
shot_until help_screen
killed=$(now_ms)
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null
WESTON_PID=""
wait_end "the compositor died"
note "figure: the program ended $(($(now_ms) - killed)) ms after its compositor was killed"
[ "$STATUS" -eq 1 ] || fail "compositor died: status $STATUS"
one_line "$WORK/err" "display went away"

pass
