#!/bin/sh
# What the program costs the machine in a real X window (a private Xvfb, --scale 1): its CPU
# share and its wake-ups per thread in each situation, its CPU a generation on the running
# board beside the floor any X client costs at that pace, the start-up time to the first
# drawn frame and the peak memory.
#   bench/cpu_profile.sh [LIFE_BINARY [FIRST_FRAME_PROBE]]
#     (defaults build/default/app/life and build/default/bench/life_first_frame; the floor
#     probe life_x11_floor is looked for beside the start-up probe)
#   SCALE=1 (--scale of the window), SCREEN=1280x1024 (the server's screen; 3840x2160 for 4),
#   LIFE_ARGS (more options: "--fullscreen" for the full screen of SCREEN, sharply scaled)
#   SECONDS_EACH=20 (window per situation), STARTS=9 (start-ups timed), SHOTS=DIR (keeps
#   the screenshot taken at the end of each situation, life-0001.png ...)
#   ROUNDS=N: instead, only the CPU a generation on a young random board (the program started
#   afresh each round, the board measured from its second second) and the floor, in turn
#   over N rounds of SECONDS_EACH (default 5 then), with the medians and their ratio;
#   BEFORE=OTHER_LIFE_BINARY adds that program's board to each round, for a before/after
#   table measured side by side
# Needs Xvfb, xdotool and /usr/bin/time. Prints one line per figure.
set -eu

LIFE=${1:-build/default/app/life}
PROBE=${2:-$(dirname "$LIFE")/../bench/life_first_frame}
FLOOR=$(dirname "$PROBE")/life_x11_floor
SCALE=${SCALE:-1}
LIFE_ARGS=${LIFE_ARGS:-}
SCREEN=${SCREEN:-1280x1024}
SECONDS_EACH=${SECONDS_EACH:-$([ -n "${ROUNDS:-}" ] && echo 5 || echo 20)}
STARTS=${STARTS:-9}
[ -x "$LIFE" ] || { echo "usage: $0 LIFE_BINARY [PROBE] (not found: $LIFE)" >&2; exit 2; }
[ -x "$PROBE" ] || { echo "usage: $0 LIFE_BINARY [PROBE] (no start-up probe: $PROBE)" >&2; exit 2; }
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done

WORK=$(mktemp -d)
XVFB_PID="" TIME_PID=""
cleanup() {
  [ -n "$TIME_PID" ] && kill "$TIME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

now_ns() { date +%s%N; }
ms_since() { echo $((($(now_ns) - $1) / 1000000)); }

# A server of our own on a free display number.
: >"$WORK/display"
Xvfb -displayfd 3 -noreset -screen 0 "${SCREEN}x24" -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
i=0
while [ ! -s "$WORK/display" ]; do
  i=$((i + 1))
  [ $i -gt 200 ] && { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
DISPLAY=":$(tr -d '\n' <"$WORK/display")"
export DISPLAY

# CPU nanoseconds of all the threads of a process (the audio thread included).
cpu_ns() {
  total=0
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r run _ <"$stat" 2>/dev/null || continue
    total=$((total + run))
  done
  echo "$total"
}

# One line per thread: id, name and context switches so far (voluntary and not): each
# voluntary one is a sleep that ended, so their growth is the thread's wake-ups.
switches() {
  for task in /proc/"$1"/task/*; do
    name=$(cat "$task/comm" 2>/dev/null) || continue
    count=$(awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }' "$task/status" 2>/dev/null) || continue
    echo "${task##*/} $(echo "$name" | tr ' ' '_') $count"
  done
}

# start [BINARY]: the program (LIFE unless named) under /usr/bin/time -v; sets TIME_PID,
# LIFE_PID and START_NS.
start() {
  START_NS=$(now_ns)
  # shellcheck disable=SC2086
  /usr/bin/time -v -o "$WORK/time.txt" "${1:-$LIFE}" --scale "$SCALE" $LIFE_ARGS --screenshot-dir "$WORK" 2>"$WORK/life.err" &
  TIME_PID=$!
  LIFE_PID=""
  while [ -z "$LIFE_PID" ]; do LIFE_PID=$(cat /proc/"$TIME_PID"/task/"$TIME_PID"/children 2>/dev/null | tr -d ' '); done
}

# wait_window: the program's window mapped; sets WID and focuses it as a click would.
wait_window() {
  WID=""
  while [ -z "$WID" ]; do
    WID=$(xdotool search --onlyvisible --classname '^life$' 2>/dev/null | head -n 1) || true
    [ "$(ms_since "$START_NS")" -gt 10000 ] && { echo "no window appeared" >&2; exit 1; }
  done
  xdotool windowfocus "$WID" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# ROUNDS: only the running board and the floor, in turn, each round with a fresh program;
# each round's figures, then the medians and their ratio.
per_generation() {  # CLIENT_NS SERVER_NS WALL_NS -> client, server, both in us a tick
  awk -v l="$1" -v x="$2" -v t="$3" 'BEGIN { ticks = t / 54925000
    printf "%.0f %.0f %.0f\n", l / ticks / 1000, x / ticks / 1000, (l + x) / ticks / 1000 }'
}
# board_round BINARY FILE: one fresh program's young board, its figures added to FILE.
board_round() {
  start "$1"
  wait_window
  xdotool key --delay 40 space 5 0 Return
  sleep 1
  l0=$(cpu_ns "$LIFE_PID") x0=$(cpu_ns "$XVFB_PID") t0=$(now_ns)
  sleep "$SECONDS_EACH"
  l1=$(cpu_ns "$LIFE_PID") x1=$(cpu_ns "$XVFB_PID") t1=$(now_ns)
  kill "$LIFE_PID"
  wait "$TIME_PID" || true
  TIME_PID=""
  per_generation $((l1 - l0)) $((x1 - x0)) $((t1 - t0)) >>"$2"
}
if [ -n "${ROUNDS:-}" ]; then
  [ -x "$FLOOR" ] || { echo "$0: no floor probe: $FLOOR" >&2; exit 2; }
  BEFORE=${BEFORE:-}
  [ -z "$BEFORE" ] || [ -x "$BEFORE" ] || { echo "$0: BEFORE is no program: $BEFORE" >&2; exit 2; }
  : >"$WORK/program" && : >"$WORK/floor" && : >"$WORK/before"
  r=0
  while [ $r -lt "$ROUNDS" ]; do
    board_round "$LIFE" "$WORK/program"
    [ -n "$BEFORE" ] && board_round "$BEFORE" "$WORK/before"

    "$FLOOR" $((SECONDS_EACH + 2)) &
    FLOOR_PID=$!
    sleep 1
    f0=$(cpu_ns "$FLOOR_PID") x0=$(cpu_ns "$XVFB_PID") t0=$(now_ns)
    sleep "$SECONDS_EACH"
    f1=$(cpu_ns "$FLOOR_PID") x1=$(cpu_ns "$XVFB_PID") t1=$(now_ns)
    wait "$FLOOR_PID" || true
    per_generation $((f1 - f0)) $((x1 - x0)) $((t1 - t0)) >>"$WORK/floor"
    r=$((r + 1))
    echo "round $r: program $(tail -n 1 "$WORK/program" | awk '{ print $1 " + X server " $2 " = " $3 }') us," \
      "${BEFORE:+before $(tail -n 1 "$WORK/before" | awk '{ print $1 " + X server " $2 " = " $3 }') us, }floor" \
      "$(tail -n 1 "$WORK/floor" | awk '{ print $1 " + X server " $2 " = " $3 }') us"
  done
  for who in program floor ${BEFORE:+before}; do
    for column in 1 2 3; do
      awk -v c=$column '{ print $c }' "$WORK/$who" | median >"$WORK/$who.$column"
    done
  done
  p=$(cat "$WORK/program.3") f=$(cat "$WORK/floor.3")
  echo "CPU a generation, young random board, scale $SCALE, median of $ROUNDS interleaved rounds of $SECONDS_EACH s:"
  echo "  program $(cat "$WORK/program.1") + X server $(cat "$WORK/program.2") = $p us"
  [ -n "$BEFORE" ] && echo "  before  $(cat "$WORK/before.1") + X server $(cat "$WORK/before.2") = $(cat "$WORK/before.3") us"
  echo "  floor   $(cat "$WORK/floor.1") + X server $(cat "$WORK/floor.2") = $f us"
  awk -v p="$p" -v f="$f" 'BEGIN { printf "  program / floor = %.2f\n", p / f }'
  [ -n "$BEFORE" ] && awk -v b="$(cat "$WORK/before.3")" -v f="$f" 'BEGIN { printf "  before / floor = %.2f\n", b / f }'
  exit 0
fi

# Start-up: the probe starts the program and reads the window back every millisecond, from
# just before the start until the window is mapped and until it shows the help screen's
# first lit pixel (the whole help screen comes in one presented frame).
: >"$WORK/mapped" && : >"$WORK/drawn"
n=0
while [ $n -lt "$STARTS" ]; do
  "$PROBE" "$LIFE" --scale 1 --screenshot-dir "$WORK" 2>/dev/null >"$WORK/probe" || { echo "start-up probe failed" >&2; exit 1; }
  read -r mapped drawn <"$WORK/probe"
  echo "$mapped" >>"$WORK/mapped"
  echo "$drawn" >>"$WORK/drawn"
  n=$((n + 1))
done
echo "start-up to window mapped:        median $(median <"$WORK/mapped") ms of $STARTS ($(tr '\n' ' ' <"$WORK/mapped")ms)"
echo "start-up to help screen drawn:    median $(median <"$WORK/drawn") ms of $STARTS ($(tr '\n' ' ' <"$WORK/drawn")ms)"

keys() { xdotool key --delay 40 "$@"; }

# per_tick NAME CLIENT_NS SERVER_NS WALL_NS WHO: CPU a clock tick (54.9 ms), client and X server.
per_tick() {
  awk -v n="$1" -v l="$2" -v x="$3" -v t="$4" -v who="$5" 'BEGIN { ticks = t / 54925000
    printf "CPU a tick, %-20s %s %4.0f us + X server %4.0f us = %4.0f us\n", n ":", who, l / ticks / 1000, x / ticks / 1000, (l + x) / ticks / 1000 }'
}

# measure NAME: CPU of the program and of the X server over SECONDS_EACH seconds, as
# percentages of one core, and the program's wake-ups a second per thread (a thread that
# came during the window counts from its start; one that ended in it is not seen).
measure() {
  sleep 1  # let the keys just pressed be acted on
  switches "$LIFE_PID" >"$WORK/switches0"
  life0=$(cpu_ns "$LIFE_PID") x0=$(cpu_ns "$XVFB_PID") t0=$(now_ns)
  sleep "$SECONDS_EACH"
  life1=$(cpu_ns "$LIFE_PID") x1=$(cpu_ns "$XVFB_PID") t1=$(now_ns)
  switches "$LIFE_PID" >"$WORK/switches1"
  awk -v n="$1" -v l=$((life1 - life0)) -v x=$((x1 - x0)) -v t=$((t1 - t0)) 'BEGIN {
    printf "CPU %-28s program %5.2f %% of a core   (X server %5.2f %%) over %.1f s\n", n ":", 100 * l / t, 100 * x / t, t / 1e9 }'
  # The board makes a generation a tick: its CPU a generation, program and server.
  case "$1" in board,\ unattended) per_tick "$1" $((life1 - life0)) $((x1 - x0)) $((t1 - t0)) program ;; esac
  awk -v n="$1" -v t=$((t1 - t0)) '
    NR == FNR { before[$1] = $3; next }
    { woke[$2] += $3 - before[$1]; all += $3 - before[$1] }
    END {
      line = ""
      for (name in woke) line = line sprintf(" %s %.1f", name, woke[name] * 1e9 / t)
      printf "wake-ups/s %-21s all threads %5.1f  (%s )\n", n ":", all * 1e9 / t, line }' \
    "$WORK/switches0" "$WORK/switches1"
  # A screenshot after the window shows which screen was measured (SHOTS=DIR keeps them).
  keys Print
}

# The situations in the order a user meets them, in one run of the program.
start
wait_window
measure "help screen"
keys space
measure "prompt"
keys 5 0 Return
measure "board, unattended"
keys w
measure "chart"
keys space z
measure "board, 5-s pause"
keys q
measure "end screen"
keys space
wait "$TIME_PID" || true
TIME_PID=""

# The yardstick: an X client that only wakes each tick and sends one 12 x 12 piece.
if [ -x "$FLOOR" ]; then
  "$FLOOR" $((SECONDS_EACH + 2)) &
  FLOOR_PID=$!
  sleep 1
  f0=$(cpu_ns "$FLOOR_PID") x0=$(cpu_ns "$XVFB_PID") t0=$(now_ns)
  sleep "$SECONDS_EACH"
  f1=$(cpu_ns "$FLOOR_PID") x1=$(cpu_ns "$XVFB_PID") t1=$(now_ns)
  wait "$FLOOR_PID" || true
  per_tick "floor, one piece" $((f1 - f0)) $((x1 - x0)) $((t1 - t0)) "client "
fi

awk -F': ' '
  /User time/ { user = $2 } /System time/ { sys = $2 }
  /Elapsed \(wall clock\)/ { n = split($2, p, ":"); wall = 0; for (i = 1; i <= n; i++) wall = wall * 60 + p[i] }
  /Maximum resident set size/ { rss = $2 }
  END {
    printf "whole run (/usr/bin/time -v):     %.2f s CPU over %.1f s wall = %.2f %% of a core\n", user + sys, wall, 100 * (user + sys) / wall
    printf "peak memory (max RSS):            %.1f MB\n", rss / 1024
  }' "$WORK/time.txt"
if [ -n "${SHOTS:-}" ]; then
  mkdir -p "$SHOTS" && cp "$WORK"/life-*.png "$SHOTS"/ 2>/dev/null || true
  echo "screenshots of the situations in $SHOTS"
fi
[ -s "$WORK/life.err" ] && sed 's/^/program said: /' "$WORK/life.err"
exit 0
