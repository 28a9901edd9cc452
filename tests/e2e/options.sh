#!/bin/sh
# The command line: -h, --help and --version answer on stdout with status 0 (1 when that
# write fails); an unknown option, a bad value or an argument after "--" gives one line of
# usage on stderr and status 2 before any window opens (no display is given, so an attempt
# to open one would end with status 1 instead).
#   options.sh LIFE
set -u
LIFE=$(readlink -f "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-options.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$LIFE" "$@" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
}

run --help
[ $STATUS -eq 0 ] || fail "--help: status $STATUS"
grep -q -- "--screenshot-dir DIR" "$WORK/out" || fail "--help: $(cat "$WORK/out")"
[ -s "$WORK/err" ] && fail "--help wrote to stderr"

run -h
[ $STATUS -eq 0 ] || fail "-h: status $STATUS"
grep -q -- "--screenshot-dir DIR" "$WORK/out" || fail "-h: $(cat "$WORK/out")"

run --version
[ $STATUS -eq 0 ] || fail "--version: status $STATUS"
grep -q '^life [0-9]' "$WORK/out" || fail "--version: $(cat "$WORK/out")"
grep -q 'License MIT' "$WORK/out" || fail "--version names no licence: $(cat "$WORK/out")"

# A failed write is a failure: status 1 and a line on stderr, not a silent 0.
for info in --help --version; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$LIFE" $info >/dev/full 2>"$WORK/err"
  STATUS=$?
  [ $STATUS -eq 1 ] || fail "$info >/dev/full: status $STATUS"
  grep -q "life: cannot write" "$WORK/err" || fail "$info >/dev/full: $(cat "$WORK/err")"
done

for bad in "--bogus" "--scale 0" "--scale 26" "--scale x" "--scale" "--fullscreen=1" "-x" "extra" "-- extra" "-- --help"; do
  # shellcheck disable=SC2086
  run $bad
  [ $STATUS -eq 2 ] || fail "'$bad': status $STATUS"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "'$bad': not one line: $(cat "$WORK/err")"
  grep -q "usage: life" "$WORK/err" || fail "'$bad': no usage: $(cat "$WORK/err")"
  [ -s "$WORK/out" ] && fail "'$bad' wrote to stdout"
done
# A screenshot folder that could not take a screenshot is said at the start, not at the
# first PrintScreen.
touch "$WORK/file"
for dir in "$WORK/nowhere" "$WORK/file"; do
  run --screenshot-dir "$dir"
  [ $STATUS -eq 2 ] || fail "--screenshot-dir $dir: status $STATUS"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "--screenshot-dir $dir: not one line: $(cat "$WORK/err")"
  grep -q "^life: screenshot directory $dir: " "$WORK/err" || fail "--screenshot-dir $dir: $(cat "$WORK/err")"
done
echo "PASS"
