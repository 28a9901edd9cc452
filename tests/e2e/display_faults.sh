#!/bin/sh
# The window against what a desktop can do to it: started with stderr closed, the largest
# scale, a window manager racing unmap, map, resize and Alt+Enter, a full disk under the
# screenshots, and the X server dying under it.
. "$(dirname "$0")/e2e_lib.sh"

start_xvfb 1600x1200

# Closed, descriptor 2 would be the next one handed out: the X connection's, and the audio
# line would go into the X socket and stall the program there.
note "stderr closed: the program still answers keys and SIGTERM"
(cd "$WORK/shots" && exec_life SDL_AUDIODRIVER=nosuchdriver >"$WORK/out" 2>&-) &
LIFE_PID=$!
wait_window
shot_until help_screen
sleep 0.3 # the audio line comes after the first frame
shot_until help_screen
stop_life "SIGTERM with stderr closed"

note "--scale 25, the largest offered, opens its window"
open_life SDL_AUDIODRIVER=dummy --scale 25
size_is 16000 12000
shot_until help_screen
stop_life "SIGTERM at scale 25"
quiet "scale 25"

note "a window manager racing unmap, map, resize and Alt+Enter: the program goes on"
start_wm
open_life SDL_AUDIODRIVER=dummy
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
help_or_prompt() { help_screen || prompt; }
shot_until help_or_prompt
stop_life "SIGTERM after the storm"
quiet "after the storm"
stop_wm

# A small file system of our own, filled up: only where a user namespace may mount one.
if unshare -r -m true 2>/dev/null; then
  note "a screenshot on a full disk says what the system said"
  mkdir -p "$WORK/full"
  # The program in a mount namespace of its own, in front of whatever launcher it has.
  cat >"$WORK/full.sh" <<EOF
mount -t tmpfs -o size=64k tmpfs "$WORK/full" && cat /dev/zero >"$WORK/full/filler" 2>/dev/null
exec "\$@"
EOF
  launcher=$LIFE_LAUNCHER
  LIFE_LAUNCHER="unshare -r -m sh $WORK/full.sh $launcher"
  open_life SDL_AUDIODRIVER=dummy --screenshot-dir "$WORK/full"
  LIFE_LAUNCHER=$launcher
  i=0
  until [ -s "$WORK/err" ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "no line for a screenshot on a full disk"
    [ $((i % 10)) -eq 1 ] && keys Print
    sleep 0.05
  done
  sleep 0.2
  one_line "$WORK/err" "cannot save screenshot .*/life-0001.png: No space left on device$"
  stop_life "SIGTERM on a full disk"
else
  note "no user namespaces here: the full disk is not tried"
fi

note "the X server dies: one line, status 1"
open_life SDL_AUDIODRIVER=dummy
shot_until help_screen
keys space
typing 50
keys Return
sleep 0.5
killed=$(now_ms)
stop_xvfb KILL
wait_end "the display died"
note "figure: the program ended $(($(now_ms) - killed)) ms after its X server was killed"
[ "$STATUS" -eq 1 ] || fail "display died: status $STATUS"
one_line "$WORK/err" "display went away"

pass
