# Shared by the end-to-end scripts, each of which sources it first and then only declares
# its cases: the tools by name, a fresh WORK folder, the program's start and end, private X
# servers and window managers, key presses, screenshots taken with PrintScreen and waited
# for, the screens' checks, and tables of refusals.
#
# A script takes its tools as NAME=PATH arguments (CMake gives them all; by hand the ones
# from build/ci are taken): LIFE, CHECK (life_frame_check), CLOSE (life_close_window), SAVER
# (life_screensaver), DROP (life_drop_file), GIFS (life_gif_check), BUILD (the build tree),
# APP_ID, and LIFE_LAUNCHER, words put before the program (wine for life.exe, say).
#   sh tests/e2e/session.sh [NAME=PATH]...
set -u

E2E_DIR=$(cd "$(dirname "$0")" && pwd)
LIFE_LAUNCHER=""
# A script of the older kind takes its own positional arguments and makes its own WORK: its
# arguments are left to it (bench/fifo_drop.sh).
named=true
for arg; do
  case $arg in [A-Z]*=*) ;; *) named=false ;; esac
done
if $named; then
  for arg; do
    case $arg in
      LIFE=* | CHECK=* | CLOSE=* | SAVER=* | DROP=* | GIFS=* | BUILD=* | APP_ID=* | LIFE_LAUNCHER=*)
        eval "${arg%%=*}=\${arg#*=}"
        ;;
      *)
        echo "$0: unknown argument '$arg'" >&2
        exit 2
        ;;
    esac
  done
fi
: "${BUILD:=$E2E_DIR/../../build/ci}"
: "${LIFE:=$BUILD/app/life}" "${CHECK:=$BUILD/tests/e2e/life_frame_check}"
: "${CLOSE:=$BUILD/tests/e2e/life_close_window}" "${SAVER:=$BUILD/tests/e2e/life_screensaver}"
: "${DROP:=$BUILD/tests/e2e/life_drop_file}" "${GIFS:=$BUILD/tests/e2e/life_gif_check}"
: "${APP_ID:=io.github.gra_w_zycie.Life}"
LIFE=$(readlink -f "$LIFE")
CHECK=$(readlink -f "$CHECK")
BUILD=$(readlink -f "$BUILD")

# The messages in English, whatever the locale of whoever runs the tests; a check of
# another language says so for its own launch.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

if [ -z "${WORK:-}" ]; then
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-$(basename "$0" .sh).XXXXXX")
  # The program always starts here: screenshots without a folder of their own come here.
  mkdir -p "$WORK/shots"
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# skip WHY: CTest counts the test as skipped, not passed.
skip() {
  echo "SKIP: $*"
  exit 77
}

# pass: the clean end of a script; on a failure WORK stays behind to be looked at.
pass() {
  cleanup
  cd / && rm -rf "$WORK"
  echo "PASS"
  exit 0
}

note() { echo "-- $*"; }

now_ms() { date +%s%3N; }

cleanup() {
  for pid in "${LIFE_PID:-}" "${WM_PID:-}" "${WESTON_PID:-}" "${PULSE_PID:-}" "${XVFB_PID:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  LIFE_PID="" WM_PID="" WESTON_PID="" PULSE_PID="" XVFB_PID=""
  return 0
}
trap cleanup EXIT

# ---- The program's start and end -------------------------------------------------------

# Unquoted, these words run the program as a shell with no desktop leaves it.
NO_DISPLAY="-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"

# exec_life [VAR=VALUE | -u VAR]... [ARG...]: becomes the program, with those changes to its
# environment and those arguments, behind $LIFE_LAUNCHER: the one place it is started. Its
# Ctrl+C is as a terminal or a desktop leaves it, not ignored as for a shell's background job.
exec_life() {
  # The words come round once: the unset names are kept aside (env takes them before any
  # assignment), the program is put in before the first argument.
  unsets=""
  left=$#
  placed=false
  while [ "$left" -gt 0 ]; do
    if ! $placed && [ "$1" = -u ]; then
      unsets="$unsets -u $2"
      shift 2
      left=$((left - 2))
      continue
    fi
    if ! $placed; then
      case $1 in
        [A-Za-z_]*=*) ;;
        # shellcheck disable=SC2086
        *) set -- "$@" $LIFE_LAUNCHER "$LIFE" && placed=true ;;
      esac
    fi
    set -- "$@" "$1"
    shift
    left=$((left - 1))
  done
  # shellcheck disable=SC2086
  $placed || set -- "$@" $LIFE_LAUNCHER "$LIFE"
  # shellcheck disable=SC2086
  exec env --default-signal=INT $unsets "$@"
}

# start_life [VAR=VALUE | -u VAR]... [ARG...]: the program in the background in
# $WORK/shots, its stdout in $WORK/out and its stderr in $WORK/err; sets LIFE_PID.
start_life() {
  (cd "$WORK/shots" && exec_life "$@" >"$WORK/out" 2>"$WORK/err") &
  LIFE_PID=$!
}

# open_life [VAR=VALUE | -u VAR]... [ARG...]: start_life, then its window (wait_window).
open_life() {
  start_life "$@"
  wait_window
}

# run_life [VAR=VALUE | -u VAR]... [ARG...]: the program in the foreground, as start_life
# keeps its output; sets STATUS.
run_life() {
  (cd "$WORK/shots" && exec_life "$@" >"$WORK/out" 2>"$WORK/err")
  STATUS=$?
}

# wait_end WHAT: waits (5 s at most) for the program to end; STATUS gets its exit status.
wait_end() {
  # Stopped, the watchdog takes its sleep along: no process is left to kill a reused pid
  # later or to hold the caller's output open.
  (
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep 5 &
    nap=$!
    wait "$nap" && kill -KILL "$LIFE_PID"
  ) >/dev/null 2>&1 &
  watchdog=$!
  wait "$LIFE_PID"
  STATUS=$?
  kill "$watchdog" 2>/dev/null
  LIFE_PID=""
  [ "$STATUS" -eq 137 ] && fail "$1: the program did not end"
  return 0
}

# wait_for WHAT COMMAND [ARG...]: COMMAND holds within 5 seconds (tried every 50 ms), or
# the test fails saying WHAT.
wait_for() {
  what=$1
  shift
  deadline=$(($(now_ms) + 5000))
  until "$@"; do
    [ "$(now_ms)" -gt "$deadline" ] && fail "$what"
    sleep 0.05
  done
}

# expect_end WHAT STATUS: the program ends (5 s at most) with STATUS.
expect_end() {
  wait_end "$1"
  [ "$STATUS" -eq "$2" ] || fail "$1: status $STATUS, not $2; stderr: $(cat "$WORK/err")"
}

# stop_life WHAT: SIGTERM, as a session's end sends it: the program ends with status 0.
stop_life() {
  kill -TERM "$LIFE_PID"
  expect_end "$1" 0
}

# quiet WHAT: the program said nothing on stderr.
quiet() {
  [ -s "$WORK/err" ] || return 0
  fail "$1: stderr: $(cat "$WORK/err")"
}

# one_line FILE PATTERN: FILE holds exactly one line, and it matches PATTERN (grep's).
one_line() {
  [ "$(wc -l <"$1")" -eq 1 ] && [ "$(grep -c . "$1")" -eq 1 ] || fail "$1: not one line: $(cat "$1")"
  grep -q "$2" "$1" || fail "$1 does not say '$2': $(cat "$1")"
}

# expect_refusals [SETTING...]: each line of stdin is a case, STATUS|SAYS|WORDS (an empty
# line or one starting with # is passed over). Started with the SETTINGs and the case's
# words (split at blanks: its own settings, then its arguments), the program ends by itself
# (5 s at most) with STATUS, one line on stderr matching SAYS, a shell pattern (* is any
# text), and nothing on stdout.
expect_refusals() {
  while IFS='|' read -r status says words; do
    case $status in '' | '#'*) continue ;; esac
    set -f # the words are never file name patterns
    # shellcheck disable=SC2086
    start_life "$@" $words </dev/null
    set +f
    wait_end "$words"
    [ "$STATUS" -eq "$status" ] || fail "'$words': status $STATUS, not $status; stderr: $(cat "$WORK/err")"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] && [ "$(grep -c . "$WORK/err")" -eq 1 ] ||
      fail "'$words': not one line: $(cat "$WORK/err")"
    # shellcheck disable=SC2254
    case $(cat "$WORK/err") in $says) ;; *) fail "'$words' said '$(cat "$WORK/err")', not '$says'" ;; esac
    [ -s "$WORK/out" ] && fail "'$words' wrote to stdout: $(cat "$WORK/out")"
  done
}

# ---- The desktop -----------------------------------------------------------------------

# start_xvfb WIDTHxHEIGHT [XVFB_ARGS...]: a server of our own on a free display number.
# -noreset: a desktop always holds clients, so its server never starts afresh; this one
# would, each time the last xdotool call leaves, and a window opened then finds no display.
start_xvfb() {
  : >"$WORK/display"
  size=$1
  shift
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  i=0
  while [ ! -s "$WORK/display" ]; do
    i=$((i + 1))
    [ $i -gt 200 ] && fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.05
  done
  DISPLAY=":$(tr -d '\n' <"$WORK/display")"
  # Never the developer's own desktop: only this server, found as a user's SDL finds it,
  # and a new user's home, with no Pictures folder: screenshots go to the current directory.
  HOME="$WORK/home"
  mkdir -p "$HOME"
  export DISPLAY HOME
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_CONFIG_HOME XDG_PICTURES_DIR
}

# stop_xvfb [SIGNAL]: the server goes (TERM, or the signal given).
stop_xvfb() {
  kill "-${1:-TERM}" "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}

# start_wm, stop_wm: a small window manager on our server, for what only one does.
start_wm() {
  jwm -display "$DISPLAY" >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  sleep 0.3
}
stop_wm() {
  kill "$WM_PID"
  wait "$WM_PID" 2>/dev/null
  WM_PID=""
}

# start_pulse: a sound server of our own (PulseAudio with a null sink, no configuration
# read), found as a desktop session's programs find theirs: through XDG_RUNTIME_DIR.
start_pulse() {
  XDG_RUNTIME_DIR="$WORK/run"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load=module-native-protocol-unix --load=module-null-sink >>"$WORK/pulse.log" 2>&1 &
  PULSE_PID=$!
  wait_for "PulseAudio did not start (its log: $WORK/pulse.log)" pactl info >/dev/null 2>&1
}

# stop_pulse [SIGNAL]: the sound server goes (TERM, or KILL as when it crashes).
stop_pulse() {
  kill "-${1:-TERM}" "$PULSE_PID"
  wait "$PULSE_PID" 2>/dev/null
  PULSE_PID=""
}

# wait_window: the program's window, mapped; sets WID and focuses it as a click would.
# Polled briefly rather than with xdotool's --sync, which looks only twice a second. The
# class is LIFE_WINDOW_CLASS when set (under wine the program file's name, life.exe).
wait_window() {
  WID=""
  deadline=$(($(now_ms) + 10000))
  while [ -z "$WID" ]; do
    [ "$(now_ms)" -gt "$deadline" ] && fail "no window appeared"
    if [ -n "${LIFE_PID:-}" ] && ! kill -0 "$LIFE_PID" 2>/dev/null; then
      fail "the program ended before its window appeared: $(cat "$WORK/err" 2>/dev/null)"
    fi
    # By class: under a UTF-8 locale the title is a UTF8_STRING, which xdotool's --name
    # cannot read.
    WID=$(xdotool search --onlyvisible --classname "${LIFE_WINDOW_CLASS:-^life\$}" 2>/dev/null | head -n 1)
    [ -n "$WID" ] || sleep 0.01
  done
  xdotool windowfocus "$WID" 2>/dev/null || true
}

# size_is W H: the window is W x H now.
size_is() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] || fail "the window is ${WIDTH}x$HEIGHT, not $1x$2"
}

# geometry_is W H [X Y]: the window takes that size (and place on the screen), 3 s at most.
geometry_is() {
  i=0
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    [ "$WIDTH $HEIGHT" = "$1 $2" ] && [ "$X $Y" = "${3:-$X} ${4:-$Y}" ] && return 0
    i=$((i + 1))
    [ $i -gt 60 ] && fail "window ${WIDTH}x$HEIGHT at $X,$Y, not $1x$2${3:+ at $3,$4}"
    sleep 0.05
  done
}

# picture_is W H X Y [sharp]: the window shows the last screenshot at that size and place, in
# whole pixels or sharply scaled.
picture_is() {
  sleep 0.2
  window_dump picture
  # shellcheck disable=SC2086
  "$CHECK" window "$WORK/picture.xwd" "$SHOT" ${5:-} >"$WORK/picture" 2>&1
  grep -q "picture ${1}x$2 at $3,$4: 0 pixels differ" "$WORK/picture" ||
    fail "picture: $(cat "$WORK/picture")"
}

title() { xdotool getwindowname "$WID" 2>/dev/null; }

# title_is TEXT, title_matches PATTERN: the window's title becomes TEXT, or matches PATTERN
# (grep -E), within 5 seconds.
title_is() {
  deadline=$(($(now_ms) + 5000))
  until [ "$(title)" = "$1" ]; do
    [ "$(now_ms)" -gt "$deadline" ] && fail "title '$(title)', not '$1'"
    sleep 0.05
  done
}
title_matches() {
  deadline=$(($(now_ms) + 5000))
  until title | grep -q -E "$1"; do
    [ "$(now_ms)" -gt "$deadline" ] && fail "title '$(title)' never matched '$1'"
    sleep 0.05
  done
}

keys() { xdotool key --delay 40 "$@"; }
typing() { xdotool type --delay 40 "$1"; }

# ---- Screenshots and the screens they show ---------------------------------------------

shots() { ls "$WORK"/shots/life-*.png 2>/dev/null | wc -l; }

# shot: presses PrintScreen and waits for the new PNG to be whole; sets SHOT. Presses again
# when none comes (the first press may come before the first frame).
shot() {
  before=$(shots)
  tries=0
  while :; do
    keys Print
    i=0
    while [ $i -lt 40 ]; do
      if [ "$(shots)" -gt "$before" ]; then
        SHOT=$(ls "$WORK"/shots/life-*.png | sort | tail -n 1)
        "$CHECK" size "$SHOT" >/dev/null 2>&1 && return 0
      fi
      sleep 0.025
      i=$((i + 1))
    done
    tries=$((tries + 1))
    [ $tries -ge 10 ] && fail "PrintScreen saved nothing"
  done
}

# shot_until FUNCTION: screenshots until FUNCTION (a shell function that checks $SHOT) holds
# on one, as the program acts on keys a moment after they are pressed; 10 seconds at most.
shot_until() {
  deadline=$(($(now_ms) + 10000))
  while :; do
    shot
    if "$1" >/dev/null 2>&1; then return 0; fi
    if [ "$(now_ms)" -gt "$deadline" ]; then
      "$1" || true
      fail "the screen never passed $1 (last: $SHOT)"
    fi
    sleep 0.1
  done
}

# window_dump NAME: the X window's own pixels, as xwd reads them, into $WORK/NAME.xwd.
window_dump() {
  xwd -silent -id "$WID" >"$WORK/$1.xwd" || fail "xwd could not read the window"
}

# The status line's figures in $SHOT.
generation() { "$CHECK" number "$SHOT" 1 13 3 15 | tr -d ' '; }
live() { "$CHECK" number "$SHOT" 1 34 4 15 | tr -d ' '; }
dead() { "$CHECK" number "$SHOT" 1 53 4 15 | tr -d ' '; }

# The screens, each a check of $SHOT. The help screen: green rule lines, cyan key lines.
help_screen() {
  "$CHECK" text "$SHOT" 2 6 10 "Prostym modelem procesu zycia moze byc pole skladajace sie w danym" &&
    "$CHECK" text "$SHOT" 21 3 11 "N - nowy, Q - koniec" &&
    "$CHECK" text "$SHOT" 24 3 11 "Z - ze/bez zwloki"
}
prompt() {
  "$CHECK" text "$SHOT" 3 5 15 "Wprowadź prawdopodobieństwo pojawienia się żywej komórki (0 < p < 100)" &&
    "$CHECK" text "$SHOT" 5 5 15 "p = "
}
# The prompt again on a cleared screen, after a refused line.
fresh_prompt() {
  prompt && ! "$CHECK" find "$SHOT" 15 "Redo from start" && ! "$CHECK" find "$SHOT" 15 "p = 0"
}
board_screen() {
  "$CHECK" board "$SHOT" && "$CHECK" text "$SHOT" 1 3 15 "Pokolenie" &&
    "$CHECK" text "$SHOT" 1 18 15 "Żywych komórek:" && "$CHECK" text "$SHOT" 1 43 15 "Martwych:"
}
# Layout 3 as generation 1: exactly 220 live rings, and the status line says so.
layout3() {
  "$CHECK" board "$SHOT" | grep -q "^live 220 dead 8780 other 0 grid ok centres ok" &&
    [ "$(generation)" = 1 ] && [ "$(live)" = 220 ] && [ "$(dead)" = 8780 ]
}
# The chart: the axes in white, shown 16 pixels higher after the scroll (the curve starts on
# the vertical one), the axis title, and no board left.
chart() {
  "$CHECK" rect "$SHOT" 100 4 100 404 15 8 && "$CHECK" rect "$SHOT" 100 404 600 404 15 &&
    "$CHECK" find "$SHOT" 15 "Pokolenia" && ! "$CHECK" find "$SHOT" 15 "Pokolenie"
}
# The end screen: 320 x 200, stretched over the same 4:3 window.
end_screen() {
  [ "$("$CHECK" size "$SHOT")" = "320 200" ] && "$CHECK" text "$SHOT" 22 23 15 "Memento mori" &&
    "$CHECK" rect "$SHOT" 0 0 319 160 0
}
