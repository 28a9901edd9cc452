#!/bin/sh
# The window shows the program's picture pixel for pixel, on the running board as on the
# help screen, both where the X server shares memory with the program and where it cannot
# (a display on another machine; here an Xvfb without the MIT-SHM extension).
. "$(dirname "$0")/e2e_lib.sh"

# same_as_window WHAT: a screenshot and the window agree; a generation that comes between
# the two gets another try.
same_as_window() {
  attempts=0
  while :; do
    shot
    window_dump now
    "$CHECK" window "$WORK/now.xwd" "$SHOT" >"$WORK/differ" 2>&1 && return 0
    attempts=$((attempts + 1))
    [ $attempts -ge 5 ] && fail "$1: $(cat "$WORK/differ")"
    sleep 0.2
  done
}

for server in "with shared memory" "without shared memory"; do
  if [ "$server" = "with shared memory" ]; then
    start_xvfb 1024x768
  else
    start_xvfb 1024x768 -extension MIT-SHM
    xdpyinfo -queryExtensions | grep -q MIT-SHM && fail "Xvfb kept MIT-SHM"
  fi
  note "$server"
  open_life SDL_AUDIODRIVER=dummy
  shot_until help_screen
  same_as_window "$server, the help screen"
  keys space
  typing 50
  keys Return
  shot_until board_screen
  # Generations paint only the rings that changed; the 5-second pause keeps a picture
  # still long enough to read it twice.
  sleep 1
  keys z
  sleep 0.3
  same_as_window "$server, the board after its generations"
  keys q
  sleep 0.3
  keys space
  expect_end "$server, the last key" 0
  stop_xvfb
done
pass
