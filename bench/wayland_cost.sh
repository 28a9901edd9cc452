#!/bin/sh
# What native Wayland costs beside X11: CPU time and peak memory of a board running on its
# own for SECONDS_EACH (default 10) seconds, in a private Xvfb directly (X11, shared-memory
# images) and under weston's X11 backend at output scale 1 and 2 (shared-memory buffers with
# damage). The desktop is 1400 x 1100 points each time.
#   bench/wayland_cost.sh [LIFE_BINARY]   (default build/default/app/life)
# Needs Xvfb, xdotool, weston and /usr/bin/time. Prints one line per run.
set -eu

LIFE=$(readlink -f "${1:-build/default/app/life}")
SECONDS_EACH=${SECONDS_EACH:-10}
[ -x "$LIFE" ] || { echo "usage: $0 LIFE_BINARY (not found: $LIFE)" >&2; exit 2; }
for tool in Xvfb xdotool weston /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done

WORK=$(mktemp -d)
XVFB_PID="" WESTON_PID=""
cleanup() {
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

: >"$WORK/display"
Xvfb -displayfd 3 -noreset -screen 0 2900x2300x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
while [ ! -s "$WORK/display" ]; do sleep 0.05; done
export DISPLAY=":$(tr -d '\n' <"$WORK/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# run NAME POINTER_X POINTER_Y [VAR=VALUE...]: the help screen, p = 50, then the board alone,
# at --scale 2 (1280 x 960 points).
run() {
  name=$1 x=$2 y=$3
  shift 3
  (cd "$WORK" && exec env SDL_AUDIODRIVER=dummy "$@" /usr/bin/time -f "%U %S %M" -o "$WORK/time" \
    "$LIFE" --scale 2 --screenshot-dir "$WORK" >/dev/null 2>&1) &
  pid=$!
  sleep 1.5
  xdotool mousemove "$x" "$y"
  xdotool key space
  sleep 0.3
  xdotool type 50
  xdotool key Return
  sleep "$SECONDS_EACH"
  kill -TERM $(pgrep -P "$pid") 2>/dev/null
  wait "$pid" || true
  read -r user system peak <"$WORK/time"
  echo "$name: $(awk "BEGIN { print $user + $system }") s CPU in $SECONDS_EACH s of a running board, peak memory $((peak / 1024)) MB"
}

# On X11 alone the keys go to the window under the pointer, in the middle of the screen.
run "X11, window 1280 x 960 pixels" 1450 1150
for scale in 1 2; do
  export XDG_RUNTIME_DIR="$WORK/run$scale"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so --width=1400 --height=1100 --scale="$scale" --socket=cost --idle-time=0 \
    >"$WORK/weston.log" 2>&1 &
  WESTON_PID=$!
  while [ ! -S "$XDG_RUNTIME_DIR/cost" ]; do sleep 0.05; done
  sleep 0.5
  # Under weston the pointer rests on its background, clear of the picture.
  run "Wayland output scale $scale, window $((1280 * scale)) x $((960 * scale)) pixels" 4 1096 WAYLAND_DISPLAY=cost SDL_VIDEODRIVER=wayland
  kill "$WESTON_PID"
  wait "$WESTON_PID" 2>/dev/null || true
  WESTON_PID=""
done
