#!/bin/sh
# The command line: -h, --help and --version answer on stdout with status 0 (1 when that
# write fails); an unknown option, a bad value or an argument after "--" gives one line of
# usage on stderr and status 2 before any window opens (no display is given, so an attempt
# to open one would end with status 1 instead).
. "$(dirname "$0")/e2e_lib.sh"

run_life $NO_DISPLAY --help
[ $STATUS -eq 0 ] || fail "--help: status $STATUS"
grep -q -- "--screenshot-dir DIR" "$WORK/out" || fail "--help: $(cat "$WORK/out")"
quiet "--help"

run_life $NO_DISPLAY -h
[ $STATUS -eq 0 ] || fail "-h: status $STATUS"
grep -q -- "--screenshot-dir DIR" "$WORK/out" || fail "-h: $(cat "$WORK/out")"

run_life $NO_DISPLAY --version
[ $STATUS -eq 0 ] || fail "--version: status $STATUS"
grep -q '^life [0-9]' "$WORK/out" || fail "--version: $(cat "$WORK/out")"
grep -q 'License MIT' "$WORK/out" || fail "--version names no licence: $(cat "$WORK/out")"

# A failed write is a failure: status 1 and a line on stderr, not a silent 0.
for info in --help --version; do
  (exec_life $NO_DISPLAY $info >/dev/full 2>"$WORK/err")
  STATUS=$?
  [ $STATUS -eq 1 ] || fail "$info >/dev/full: status $STATUS"
  grep -q "life: cannot write" "$WORK/err" || fail "$info >/dev/full: $(cat "$WORK/err")"
done

# A screenshot folder that could not take a screenshot is said at the start, not at the
# first PrintScreen.
touch "$WORK/file"
expect_refusals $NO_DISPLAY <<EOF
2|*usage: life*|--bogus
2|*usage: life*|--scale 0
2|*usage: life*|--scale 26
2|*usage: life*|--scale x
2|*usage: life*|--scale
2|*usage: life*|--fullscreen=1
2|*usage: life*|-x
2|*usage: life*|extra
2|*usage: life*|-- extra
2|*usage: life*|-- --help
2|life: screenshot directory $WORK/nowhere: *|--screenshot-dir $WORK/nowhere
2|life: screenshot directory $WORK/file: *|--screenshot-dir $WORK/file
EOF
pass
