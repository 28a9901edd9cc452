#!/bin/sh
# How long a FIFO dropped on the running board keeps the window from answering: the time
# from the drop to the first PrintScreen the window answers with a picture, under a
# private Xvfb. A FIFO has no writer, so a program that opens it to read waits for ever;
# the figure is then "no answer" after TIMEOUT_MS.
#   bench/fifo_drop.sh [LIFE [DROP [CHECK]]]
#     (defaults build/ci/app/life, build/ci/tests/e2e/life_drop_file and
#     build/ci/tests/e2e/life_frame_check)
#   RUNS=5 (drops timed, one program each), TIMEOUT_MS=10000
# Needs Xvfb and xdotool. Prints one line per figure.
set -u
LIFE=$(readlink -f "${1:-build/ci/app/life}")
DROP=$(readlink -f "${2:-build/ci/tests/e2e/life_drop_file}")
CHECK=$(readlink -f "${3:-build/ci/tests/e2e/life_frame_check}")
RUNS=${RUNS:-5}
TIMEOUT_MS=${TIMEOUT_MS:-10000}
for tool in "$LIFE" "$DROP" "$CHECK"; do
  [ -x "$tool" ] || { echo "usage: $0 [LIFE [DROP [CHECK]]] (not found: $tool)" >&2; exit 2; }
done
WORK=$(mktemp -d)
. "$(dirname "$0")/../tests/e2e/e2e_lib.sh"
mkdir -p "$WORK/shots"
printf 'x = 3, y = 1\n3o!\n' >"$WORK/blinker.rle"
mkfifo "$WORK/pipe.rle"

# answer_time START: presses PrintScreen until a new picture comes (only a window that reads
# its events saves one) and prints the milliseconds since START, or nothing after TIMEOUT_MS.
answer_time() {
  count=$(shots)
  while :; do
    keys Print
    sleep 0.005
    if [ "$(shots)" -gt "$count" ]; then
      echo $(($(now_ms) - $1))
      return
    fi
    [ "$(($(now_ms) - $1))" -gt "$TIMEOUT_MS" ] && return
  done
}

median() { echo "$1" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

start_xvfb 1024x768
answered=""
baseline=""
run=1
while [ "$run" -le "$RUNS" ]; do
  (cd "$WORK/shots" && exec "$LIFE" --pattern "$WORK/blinker.rle" >/dev/null 2>"$WORK/stderr.txt") &
  LIFE_PID=$!
  wait_window
  # The board, paused, so nothing but the drop keeps the program busy.
  keys space z
  shot
  # The same PrintScreen with no drop first: what answering costs anyway.
  plain=$(answer_time "$(now_ms)")
  [ -n "$plain" ] && baseline="$baseline $plain"
  start=$(now_ms)
  "$DROP" "$WID" "$WORK/pipe.rle" || fail "the window did not take the drop"
  took=$(answer_time "$start")
  kill "$LIFE_PID" 2>/dev/null
  wait "$LIFE_PID" 2>/dev/null
  LIFE_PID=""
  if [ -n "$took" ]; then
    note "run $run: the window answered $took ms after the drop; said: $(grep pipe "$WORK/stderr.txt")"
    answered="$answered $took"
  else
    note "run $run: no answer within $TIMEOUT_MS ms of the drop"
  fi
  run=$((run + 1))
done
[ -n "$baseline" ] && echo "figure PrintScreen with no drop: answered in $(median "$baseline") ms (median of$baseline ms)"
if [ -n "$answered" ]; then
  echo "figure FIFO drop: the window answers $(median "$answered") ms after the drop (median of$answered ms)"
else
  echo "figure FIFO drop: the window did not answer within $TIMEOUT_MS ms in any of $RUNS runs"
fi
rm -rf "$WORK"
