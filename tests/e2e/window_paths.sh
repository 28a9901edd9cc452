#!/bin/sh
# The window shows the program's picture pixel for pixel, on the running board as on the
# help screen, both where the X server shares memory with the program and where it cannot
# (a display on another machine; here an Xvfb without the MIT-SHM extension).
#   window_paths.sh LIFE FRAME_CHECK
set -u
LIFE=$(readlink -f "$1")
CHECK=$(readlink -f "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-paths.XXXXXX")
. "$(dirname "$0")/e2e_lib.sh"
mkdir -p "$WORK/shots"
help_screen() { "$CHECK" text "$SHOT" 21 3 11 "N - nowy, Q - koniec"; }
board() { "$CHECK" board "$SHOT" && "$CHECK" text "$SHOT" 1 3 15 "Pokolenie"; }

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
  (cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" >"$WORK/out" 2>"$WORK/err") &
  LIFE_PID=$!
  wait_window
  shot_until help_screen
  same_as_window "$server, the help screen"
  keys space
  typing 50
  keys Return
  shot_until board
  # Generations paint only the rings that changed; the 5-second pause keeps a picture
  # still long enough to read it twice.
  sleep 1
  keys z
  sleep 0.3
  same_as_window "$server, the board after its generations"
  keys q
  sleep 0.3
  keys space
  wait_end "$server, the last key"
  [ "$STATUS" -eq 0 ] || fail "$server: exit status $STATUS; $(cat "$WORK/err")"
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
done
rm -rf "$WORK"
echo "PASS"
