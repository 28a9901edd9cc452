#!/bin/sh
# GIF recordings in the real window: --record from the first frame to the end, decoded
# frame by frame against PrintScreen's PNGs taken meanwhile; Shift+PrintScreen starting and
# stopping one, said on stdout and in the title; a full disk ending one while the program
# runs on.
. "$(dirname "$0")/e2e_lib.sh"

# said FILE TEXT: FILE holds the line TEXT (5 s at most).
said() { wait_for "no line '$2' in $1" grep -qxF "$2" "$1"; }

start_xvfb 1024x768

note "--record: every screenshot is a frame of the recording, in order"
open_life SDL_AUDIODRIVER=dummy --record "$WORK/session.gif"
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
expect_end "the last key" 0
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
open_life SDL_AUDIODRIVER=dummy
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
stop_life "SIGTERM"
quiet "Shift+PrintScreen"

# A small file system of our own, filling up: only where a user namespace may mount one.
if unshare -r -m true 2>/dev/null; then
  note "a full disk ends the recording with one line, the file a valid GIF, and the program runs on"
  mkdir -p "$WORK/full"
  # The file lives in the namespace's file system: it is checked there once the program ends.
  # The program in a mount namespace of its own, in front of whatever launcher it has; the
  # file lives in the namespace's file system: it is checked there once the program ends.
  cat >"$WORK/full.sh" <<EOF
mount -t tmpfs -o size=256k tmpfs "$WORK/full" || exit 1
"\$@"
status=\$?
"$GIFS" valid "$WORK/full/life-0001.gif" >"$WORK/valid" 2>&1
exit \$status
EOF
  launcher=$LIFE_LAUNCHER
  LIFE_LAUNCHER="unshare -r -m sh $WORK/full.sh $launcher"
  open_life SDL_AUDIODRIVER=dummy --screenshot-dir "$WORK/full"
  LIFE_LAUNCHER=$launcher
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
  one_line "$WORK/err" "^life: recording stopped: cannot write .*/life-0001.gif: No space left on device (the [0-9]* frames\{0,1\} before it \(is\|are\) kept)$"
  title_is "Gra w życie — $(sed 's/^life: //' "$WORK/err")"
  kept=$(sed 's/.*(the \([0-9]*\) frames.*/\1/' "$WORK/err")
  # The program runs on: the pause, and after the line's four seconds its title.
  keys z
  sleep 4
  title_is "Gra w życie — 5-second pause"
  keys q space
  expect_end "the end after a full disk" 0
  [ "$(cat "$WORK/valid")" = "$kept frames" ] || fail "full disk: the file: $(cat "$WORK/valid")"
else
  note "no user namespaces here: the full disk is not tried"
fi

pass
