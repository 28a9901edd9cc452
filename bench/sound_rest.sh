#!/bin/sh
# How soon the window answers PrintScreen while the audio output is being put to rest, under
# a private PulseAudio as a desktop has one: a refused probability beeps, the prompt's wait
# for a key rests the output once the beep is out, and PrintScreen is pressed DELAY ms after
# the Enter; the time until its PNG is whole is taken ROUNDS times, beside PrintScreen on
# the same prompt with no beep before it. Prints the medians and the largest.
#   bench/sound_rest.sh [LIFE]      (ROUNDS=8, DELAY=250)
set -u
ROUNDS=${ROUNDS:-8}
DELAY=${DELAY:-250}
LIFE_ARG=${1:-build/default/app/life}
set -- LIFE="$LIFE_ARG" BUILD="$(dirname "$(dirname "$(readlink -f "$LIFE_ARG")")")"
. "$(dirname "$0")/../tests/e2e/e2e_lib.sh"

# answer_ms: PrintScreen pressed now, the milliseconds until its PNG is whole.
answer_ms() {
  before=$(shots)
  pressed=$(now_ms)
  keys Print
  until [ "$(shots)" -gt "$before" ] && "$CHECK" size "$(ls "$WORK"/shots/life-*.png | sort | tail -n 1)" >/dev/null 2>&1; do
    sleep 0.005
  done
  echo $(($(now_ms) - pressed))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] " ms (largest " v[NR] " ms)" }'; }

start_xvfb 1024x768
start_pulse
open_life
shot_until help_screen
keys space
shot_until prompt
: >"$WORK/quiet.txt"
: >"$WORK/rest.txt"
for round in $(seq "$ROUNDS"); do
  sleep 1.5
  answer_ms >>"$WORK/quiet.txt"
  typing 0
  keys Return
  sleep "$(awk "BEGIN { print $DELAY / 1000 }")"
  answer_ms >>"$WORK/rest.txt"
done
note "PrintScreen on the prompt, no beep before: $(median <"$WORK/quiet.txt")"
note "PrintScreen $DELAY ms after a refused probability's beep: $(median <"$WORK/rest.txt")"
stop_life "SIGTERM"
pass
