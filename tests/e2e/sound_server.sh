#!/bin/sh
# The sound as a desktop's sound server gives it (a private PulseAudio with a null sink, the
# program's streams read from the server): the output rests while the prompt waits and
# opens again for the next beep; the server killed, a beep says once that the sound went
# away and the program goes on; the server started again, a beep a second later says once
# that it is back and opens the output again. With SDL's disk driver, an output file that
# cannot be made does the same, and the beep is in the new file.
. "$(dirname "$0")/e2e_lib.sh"
command -v pulseaudio >/dev/null && command -v pactl >/dev/null || skip "PulseAudio is not installed"

# beeps FILE: how many 1000 Hz beeps FILE holds (a stream just opened on the server may
# start a little into the first one: their length is the disk driver's to check).
beeps() {
  "$CHECK" tone "$1" 1000 >"$WORK/tones.txt"
  grep -c -E ' (9[7-9][0-9]|10[0-2][0-9])\.[0-9] Hz for ' "$WORK/tones.txt"
}
# refuse: a refused probability (its beep), and the prompt again.
refuse() {
  typing 0
  keys Return
  shot_until fresh_prompt
}
no_stream() { [ -z "$(pactl list short sink-inputs 2>/dev/null)" ]; }
a_stream() { ! no_stream; }
said() { grep -c -F "$1" "$WORK/err"; }

start_xvfb 1024x768
start_pulse

note "the output rests while the prompt waits, and opens again for the next beep"
open_life
shot_until help_screen
keys space
shot_until prompt
refuse
wait_for "the output never rested" no_stream
refuse
wait_for "no output opened again for the beep" a_stream
wait_for "the output never rested again" no_stream
quiet "with the server"

note "the server killed: one line, the program goes on"
stop_pulse KILL
refuse
wait_for "nothing said when the sound went away" grep -q "^life: the sound went away (" "$WORK/err"
refuse
refuse
shot_until fresh_prompt
[ "$(said "the sound went away")" -eq 1 ] || fail "not said once: $(cat "$WORK/err")"

note "the server back: a beep a second later says so once, and sounds"
start_pulse
sleep 1.1
refuse
wait_for "nothing said when the sound came back" grep -q "^life: the sound is back$" "$WORK/err"
wait_for "no output on the server after its return" a_stream
wait_for "the output never rested after its return" no_stream
refuse
wait_for "no output for the next beep" a_stream
[ "$(said "the sound is back")" -eq 1 ] || fail "not said once: $(cat "$WORK/err")"
[ "$(grep -c . "$WORK/err")" -eq 2 ] || fail "stderr: $(cat "$WORK/err")"
stop_life "SIGTERM"
stop_pulse

note "the disk driver: an output file that cannot be made, and then can"
mkdir "$WORK/audio"
open_life SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio/out.raw"
shot_until help_screen
keys space
shot_until prompt
refuse
sleep 1.2 # the output rests
rm -rf "$WORK/audio"
refuse
wait_for "nothing said when the file could not be made" grep -q "^life: the sound went away (" "$WORK/err"
mkdir "$WORK/audio"
sleep 1.1
refuse
wait_for "nothing said when the file could be made" grep -q "^life: the sound is back$" "$WORK/err"
sleep 0.5
[ "$(beeps "$WORK/audio/out.raw")" -eq 1 ] || { cat "$WORK/tones.txt"; fail "no beep in the new file"; }
# SDL's disk driver announces itself on stderr: its lines aside, the two.
[ "$(grep -v '^CRITICAL' "$WORK/err" | grep -c .)" -eq 2 ] || fail "stderr: $(cat "$WORK/err")"
stop_life "SIGTERM, disk driver"
pass
