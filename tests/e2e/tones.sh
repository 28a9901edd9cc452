#!/bin/sh
# The program's tones as a listener gets them, from SDL's disk-audio output: the refusal
# beep at 1000 Hz and the empty board's 15000 Hz tone, each judged by its spectrum
# (spectrum.py): the high tone is a clean 15 kHz whistle with nothing folded below it, the
# beep a square wave whose overtones stop at half the sample rate.
. "$(dirname "$0")/e2e_lib.sh"
SPECTRUM="$E2E_DIR/spectrum.py"
# Debian's own Python, where python3-numpy puts numpy.
PYTHON=/usr/bin/python3

start_xvfb 1024x768
open_life SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"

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
expect_end "the last key" 0
pass
