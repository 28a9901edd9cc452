#!/bin/sh
# What a GIF recording costs: a young random board (p = 50) runs in a private Xvfb, once
# plain and once recorded with Shift+PrintScreen for 30 s, RUNS times each in turn; prints
# the program's CPU a generation (all threads) over the middle 27 s of each (the status
# line's generation counts to 550 and starts again), what recording adds, and the
# recording's size.
#   bench/record_cost.sh [LIFE_BINARY [FRAME_CHECK [GIF_CHECK]]]
#     (defaults build/default/app/life, and life_frame_check, life_gif_check from the
#     build's tests/e2e)
#   RUNS=2
# Needs Xvfb and xdotool.
set -eu

LIFE=$(readlink -f "${1:-build/default/app/life}")
BUILD=$(dirname "$(dirname "$LIFE")")
CHECK=$(readlink -f "${2:-$BUILD/tests/e2e/life_frame_check}")
GIFS=$(readlink -f "${3:-$BUILD/tests/e2e/life_gif_check}")
SECONDS_EACH=27
RUNS=${RUNS:-2}
for tool in "$LIFE" "$CHECK" "$GIFS"; do
  [ -x "$tool" ] || { echo "$0: not found: $tool" >&2; exit 2; }
done

WORK=$(mktemp -d)
XVFB_PID="" LIFE_PID=""
cleanup() {
  [ -n "$LIFE_PID" ] && kill "$LIFE_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

: >"$WORK/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
i=0
while [ ! -s "$WORK/display" ]; do
  i=$((i + 1))
  [ $i -gt 200 ] && { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
DISPLAY=":$(tr -d '\n' <"$WORK/display")"
HOME="$WORK/home"
mkdir -p "$HOME" "$WORK/shots"
export DISPLAY HOME

# CPU nanoseconds of a process, threads that have ended included (user and system time).
TICK_NS=$((1000000000 / $(getconf CLK_TCK)))
cpu_ns() {
  # The name in parentheses may hold spaces: the fields are counted after it.
  set -- $(sed 's/.*) //' /proc/"$1"/stat)
  echo $(((${12} + ${13}) * TICK_NS))
}

# generation: PrintScreen, and the generation the status line shows in it.
generation() {
  before=$(ls "$WORK"/shots/life-*.png 2>/dev/null | wc -l)
  xdotool key Print
  while [ "$(ls "$WORK"/shots/life-*.png 2>/dev/null | wc -l)" -le "$before" ]; do sleep 0.02; done
  sleep 0.1
  shot=$(ls "$WORK"/shots/life-*.png | sort | tail -n 1)
  "$CHECK" number "$shot" 1 13 3 15 | tr -d ' '
}

# run MODE: one board of SECONDS_EACH seconds; prints CPU ns per generation.
run() {
  rm -f "$WORK"/shots/*
  (cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" >"$WORK/out" 2>"$WORK/err") &
  LIFE_PID=$!
  until wid=$(xdotool search --onlyvisible --class life 2>/dev/null | head -n 1) && [ -n "$wid" ]; do
    sleep 0.05
  done
  sleep 0.3
  xdotool windowfocus "$wid"
  xdotool key space
  sleep 0.3
  xdotool type 50
  xdotool key Return
  sleep 0.5
  [ "$1" = recorded ] && xdotool key shift+Print
  sleep 1.5
  g0=$(generation)
  c0=$(cpu_ns "$LIFE_PID")
  sleep "$SECONDS_EACH"
  c1=$(cpu_ns "$LIFE_PID")
  g1=$(generation)
  sleep 1.5
  [ "$1" = recorded ] && xdotool key shift+Print
  sleep 0.5
  xdotool key q
  sleep 0.3
  xdotool key space
  wait "$LIFE_PID"
  LIFE_PID=""
  echo "$1: generations $g0 to $g1, $(((c1 - c0) / 1000000)) ms of CPU" >&2
  echo $(((c1 - c0) / (g1 - g0)))
}

plain_sum=0 recorded_sum=0
for r in $(seq "$RUNS"); do
  plain=$(run plain)
  recorded=$(run recorded)
  gif=$(ls "$WORK"/shots/life-*.gif)
  size=$(wc -c <"$gif")
  frames=$("$GIFS" frames "$gif")
  echo "run $r: plain $((plain / 1000)) us a generation, recorded $((recorded / 1000)) us; recording $size bytes, $frames"
  plain_sum=$((plain_sum + plain))
  recorded_sum=$((recorded_sum + recorded))
done
echo "mean CPU a generation: plain $((plain_sum / RUNS / 1000)) us, recorded $((recorded_sum / RUNS / 1000)) us, added $(((recorded_sum - plain_sum) / RUNS / 1000)) us"
