#!/bin/sh
# The window against what a desktop can do to it: started with stderr closed, the largest
# scale, a window manager racing unmap, map, resize and Alt+Enter, a full disk under the
# screenshots, and the X server dying under it.
#   display_faults.sh LIFE FRAME_CHECK
set -u
LIFE=$(readlink -f "$1")
CHECK=$(readlink -f "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-display.XXXXXX")
. "$(dirname "$0")/e2e_lib.sh"
mkdir -p "$WORK/shots"
help_screen() { "$CHECK" text "$SHOT" 21 3 11 "N - nowy, Q - koniec"; }

start_xvfb 1600x1200

# Closed, descriptor 2 would be the next one handed out: the X connection's, and the audio
# line would go into the X socket and stall the program there.
note "stderr closed: the program still answers keys and SIGTERM"
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=nosuchdriver "$LIFE" >"$WORK/out" 2>&-) &
LIFE_PID=$!
wait_window
shot_until help_screen
sleep 0.3  # the audio line comes after the first frame
shot_until help_screen
kill -TERM "$LIFE_PID"
wait_end "SIGTERM with stderr closed"
[ "$STATUS" -eq 0 ] || fail "stderr closed: status $STATUS"

note "--scale 25, the largest offered, opens its window"
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" --scale 25 >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" = 16000 ] && [ "$HEIGHT" = 12000 ] || fail "--scale 25 gave ${WIDTH}x$HEIGHT"
shot_until help_screen
kill -TERM "$LIFE_PID"
wait_end "SIGTERM at scale 25"
[ "$STATUS" -eq 0 ] || fail "scale 25: status $STATUS; $(cat "$WORK/err")"
[ -s "$WORK/err" ] && fail "scale 25: stderr: $(cat "$WORK/err")"

note "a window manager racing unmap, map, resize and Alt+Enter: the program goes on"
jwm -display "$DISPLAY" >"$WORK/wm.log" 2>&1 &
WM_PID=$!
sleep 0.3
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
# Four storms of four chains at once; each chain asks about the window while the others
# have it unmapped or reparented.
for storm in 1 2 3 4; do
  for chain in 1 2 3 4; do
    (
      for round in 1 2 3 4 5 6; do
        xdotool windowsize "$WID" 700 500 windowunmap "$WID" windowmap "$WID" windowsize "$WID" 1300 1000 \
          key --window "$WID" alt+Return
      done
    ) >/dev/null 2>&1 &
    CHAIN=$!
  done
  wait "$CHAIN"
  sleep 0.5
  kill -0 "$LIFE_PID" 2>/dev/null || break
done
sleep 1
kill -0 "$LIFE_PID" 2>/dev/null || { wait_end "storm"; fail "the storm ended the program: $(cat "$WORK/err")"; }
xdotool windowmap "$WID" 2>/dev/null
xdotool windowfocus "$WID" 2>/dev/null
# An Alt+Enter sent in the middle of the race may arrive without its Alt, and Enter leaves
# the help screen: either screen shows the program alive and drawing.
help_or_prompt() { help_screen || "$CHECK" text "$SHOT" 5 5 15 "p = "; }
shot_until help_or_prompt
kill -TERM "$LIFE_PID"
wait_end "SIGTERM after the storm"
[ "$STATUS" -eq 0 ] || fail "after the storm: status $STATUS"
[ -s "$WORK/err" ] && fail "after the storm: stderr: $(cat "$WORK/err")"
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null
WM_PID=""

# A small file system of our own, filled up: only where a user namespace may mount one.
if unshare -r -m true 2>/dev/null; then
  note "a screenshot on a full disk says what the system said"
  mkdir -p "$WORK/full"
  (exec unshare -r -m sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && cat /dev/zero >"$1/filler" 2>/dev/null
    exec env SDL_AUDIODRIVER=dummy "$2" --screenshot-dir "$1"' sh "$WORK/full" "$LIFE" >"$WORK/out" 2>"$WORK/err") &
  LIFE_PID=$!
  wait_window
  i=0
  until [ -s "$WORK/err" ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "no line for a screenshot on a full disk"
    [ $((i % 10)) -eq 1 ] && keys Print
    sleep 0.05
  done
  sleep 0.2
  [ "$(grep -c . "$WORK/err")" -eq 1 ] || fail "full disk: not one line: $(cat "$WORK/err")"
  grep -q "cannot save screenshot .*/life-0001.png: No space left on device$" "$WORK/err" ||
    fail "full disk: $(cat "$WORK/err")"
  kill -TERM "$LIFE_PID"
  wait_end "SIGTERM on a full disk"
  [ "$STATUS" -eq 0 ] || fail "full disk: status $STATUS"
else
  note "no user namespaces here: the full disk is not tried"
fi

note "the X server dies: one line, status 1"
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
shot_until help_screen
keys space
typing 50
keys Return
sleep 0.5
killed=$(now_ms)
kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
XVFB_PID=""
wait_end "the display died"
note "figure: the program ended $(($(now_ms) - killed)) ms after its X server was killed"
[ "$STATUS" -eq 1 ] || fail "display died: status $STATUS"
[ "$(grep -c . "$WORK/err")" -eq 1 ] || fail "display died: not one line: $(cat "$WORK/err")"
grep -q "display went away" "$WORK/err" || fail "display died: $(cat "$WORK/err")"

rm -rf "$WORK"
echo "PASS"
