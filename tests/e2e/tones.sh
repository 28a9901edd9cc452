#!/bin/sh
# The program's tones as a listener gets them, from SDL's disk-audio output: the refusal
# beep at 1000 Hz and the empty board's 15000 Hz tone, each judged by its spectrum
# (spectrum.py): the high tone is a clean 15 kHz whistle with nothing folded below it, the
# beep a square wave whose overtones stop at half the sample rate.
#   tones.sh LIFE
set -u
LIFE=$(readlink -f "$1")
SPECTRUM="$(dirname "$(readlink -f "$0")")/spectrum.py"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-e2e.XXXXXX")
CHECK=""
. "$(dirname "$0")/e2e_lib.sh"
# Debian's own Python, where python3-numpy puts numpy.
PYTHON=/usr/bin/python3
mkdir -p "$WORK/shots"

start_xvfb 1024x768
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
  "$LIFE" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
LIFE_PID=$!
wait_window

# The output is opened again for each tone after a rest, which starts the file afresh.
keys space
sleep 0.3
typing 0
keys Return
sleep 0.6
cp "$WORK/audio.raw" "$WORK/beep.raw"
note "the refusal beep:"
"$PYTHON" "$SPECTRUM" "$WORK/beep.raw" beep || fail "the beep is not a band-limited 1000 Hz square wave"

# p = 0.0001 leaves the board empty within a generation or two: the high tone, tone after tone.
typing 0.0001
keys Return
sleep 2
cp "$WORK/audio.raw" "$WORK/high.raw"
note "the empty board's tone:"
"$PYTHON" "$SPECTRUM" "$WORK/high.raw" high || fail "the high tone is not a clean 15000 Hz"

keys q
sleep 0.3
keys space
wait_end "the last key"
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS; stderr: $(cat "$WORK/stderr.txt")"
rm -rf "$WORK"
echo "PASS"
