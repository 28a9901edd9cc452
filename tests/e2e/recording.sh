#!/bin/sh
# GIF recordings in the real window: --record from the first frame to the end, decoded
# frame by frame against PrintScreen's PNGs taken meanwhile; Shift+PrintScreen starting and
# stopping one, said on stdout and in the title; a full disk ending one while the program
# runs on.
#   recording.sh LIFE FRAME_CHECK GIF_CHECK
set -u
LIFE=$(readlink -f "$1")
CHECK=$(readlink -f "$2")
GIFS=$(readlink -f "$3")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-recording.XXXXXX")
. "$(dirname "$0")/e2e_lib.sh"
mkdir -p "$WORK/shots"

help_screen() { "$CHECK" text "$SHOT" 21 3 11 "N - nowy, Q - koniec"; }
prompt() { "$CHECK" text "$SHOT" 5 5 15 "p = "; }
layout3() { "$CHECK" board "$SHOT" | grep -q "^live 220 dead 8780 other 0 "; }
end_screen() { [ "$("$CHECK" size "$SHOT")" = "320 200" ] && "$CHECK" text "$SHOT" 22 23 15 "Memento mori"; }

# title_is TEXT: the window's title becomes TEXT (3 s at most).
title_is() {
  i=0
  until [ "$(xdotool getwindowname "$WID" 2>/dev/null)" = "$1" ]; do
    i=$((i + 1))
    [ $i -gt 60 ] && fail "title '$(xdotool getwindowname "$WID")', not '$1'"
    sleep 0.05
  done
}

# said FILE TEXT: FILE holds the line TEXT (3 s at most).
said() {
  i=0
  until grep -qxF "$2" "$1"; do
    i=$((i + 1))
    [ $i -gt 60 ] && fail "no line '$2' in $1: $(cat "$1")"
    sleep 0.05
  done
}

start_xvfb 1024x768

note "--record: every screenshot is a frame of the recording, in order"
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" --record "$WORK/session.gif" \
  >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
title_is "Gra w życie — ● recording"
shot_until help_screen
keys space
shot_until prompt
typing 50
keys Return
sleep 1  # a second of the running board
keys z 3
shot_until layout3
keys space space
sleep 0.3
shot
keys q
shot_until end_screen
keys space
wait_end "the last key"
[ "$STATUS" -eq 0 ] || fail "status $STATUS: $(cat "$WORK/err")"
[ "$(grep -c "^life: recording" "$WORK/out")" -eq 2 ] || fail "stdout: $(cat "$WORK/out")"
said "$WORK/out" "life: recording into $WORK/session.gif"
said "$WORK/out" "life: recording saved as $WORK/session.gif"
# shellcheck disable=SC2046
"$GIFS" frames "$WORK/session.gif" $(ls "$WORK"/shots/life-*.png | sort) >"$WORK/frames" ||
  fail "$(cat "$WORK/frames")"
note "figures: $(head -n 1 "$WORK/frames"), $(wc -c <"$WORK/session.gif") bytes"
grep . "$WORK/err" && fail "unexpected lines on stderr"

note "Shift+PrintScreen starts and stops a recording beside the screenshots"
rm -f "$WORK"/shots/*
: >"$WORK/shots/life-0001.gif"  # taken: the recording takes the next number
(cd "$WORK/shots" && exec env SDL_AUDIODRIVER=dummy "$LIFE" >"$WORK/out" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
shot_until help_screen
keys shift+Print
title_is "Gra w życie — ● recording"
said "$WORK/out" "life: recording into $WORK/shots/life-0002.gif"
keys space
shot_until prompt
keys shift+Print
said "$WORK/out" "life: recording saved as $WORK/shots/life-0002.gif"
title_is "Gra w życie — saved $WORK/shots/life-0002.gif"
title_is "Gra w życie"
"$GIFS" frames "$WORK/shots/life-0002.gif" "$WORK/shots/life-0001.png" "$WORK/shots/life-0002.png" \
  >"$WORK/frames" || fail "$(cat "$WORK/frames")"
[ -s "$WORK/shots/life-0001.gif" ] && fail "the taken name was written"
kill -TERM "$LIFE_PID"
wait_end "SIGTERM"
[ "$STATUS" -eq 0 ] || fail "status $STATUS"
grep . "$WORK/err" && fail "unexpected lines on stderr"

# A small file system of our own, filling up: only where a user namespace may mount one.
if unshare -r -m true 2>/dev/null; then
  note "a full disk ends the recording with one line, the file a valid GIF, and the program runs on"
  mkdir -p "$WORK/full"
  # The file lives in the namespace's file system: it is checked there once the program ends.
  (exec unshare -r -m sh -c 'mount -t tmpfs -o size=256k tmpfs "$1" &&
    env SDL_AUDIODRIVER=dummy "$2" --screenshot-dir "$1"; status=$?
    "$3" valid "$1/life-0001.gif" >"$4" 2>&1; exit $status' sh "$WORK/full" "$LIFE" "$GIFS" \
    "$WORK/valid" >"$WORK/out" 2>"$WORK/err") &
  LIFE_PID=$!
  wait_window
  keys space
  typing 50
  keys Return
  sleep 0.3
  keys shift+Print
  i=0
  until [ -s "$WORK/err" ]; do
    i=$((i + 1))
    [ $i -gt 200 ] && fail "no line for a recording on a full disk; stdout: $(cat "$WORK/out")"
    sleep 0.05
  done
  sleep 0.3
  [ "$(grep -c . "$WORK/err")" -eq 1 ] || fail "full disk: not one line: $(cat "$WORK/err")"
  grep -q "^life: recording stopped: cannot write .*/life-0001.gif: No space left on device (the [0-9]* frames\{0,1\} before it \(is\|are\) kept)$" "$WORK/err" ||
    fail "full disk: $(cat "$WORK/err")"
  title_is "Gra w życie — $(sed 's/^life: //' "$WORK/err")"
  kept=$(sed 's/.*(the \([0-9]*\) frames.*/\1/' "$WORK/err")
  # The program runs on: the pause, and after the line's four seconds its title.
  keys z
  sleep 4
  title_is "Gra w życie — 5-second pause"
  keys q space
  wait_end "the end after a full disk"
  [ "$STATUS" -eq 0 ] || fail "full disk: status $STATUS"
  [ "$(cat "$WORK/valid")" = "$kept frames" ] || fail "full disk: the file: $(cat "$WORK/valid")"
else
  note "no user namespaces here: the full disk is not tried"
fi

rm -rf "$WORK"
echo "PASS"
