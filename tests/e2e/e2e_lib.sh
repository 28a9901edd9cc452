# Shared by the end-to-end scripts: a private Xvfb, the program's window, key presses,
# screenshots taken with PrintScreen and waited for, and checks that retry until they hold.
# Needs WORK (a fresh directory) and CHECK (life_frame_check); sets DISPLAY.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() { echo "-- $*"; }

now_ms() { date +%s%3N; }

cleanup() {
  [ -n "${LIFE_PID:-}" ] && kill "$LIFE_PID" 2>/dev/null
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  return 0
}
trap cleanup EXIT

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
  # The messages in English, whatever the locale of whoever runs the tests; a check of
  # another language says so for its own launch.
  export LANG=C.UTF-8
  unset LANGUAGE LC_ALL LC_MESSAGES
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
      fail "the program ended before its window appeared: $(cat "$WORK"/stderr.txt "$WORK"/err 2>/dev/null)"
    fi
    # By class: under a UTF-8 locale the title is a UTF8_STRING, which xdotool's --name
    # cannot read.
    WID=$(xdotool search --onlyvisible --classname "${LIFE_WINDOW_CLASS:-^life\$}" 2>/dev/null | head -n 1)
    [ -n "$WID" ] || sleep 0.01
  done
  xdotool windowfocus "$WID" 2>/dev/null || true
}

keys() { xdotool key --delay 40 "$@"; }
typing() { xdotool type --delay 40 "$1"; }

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
