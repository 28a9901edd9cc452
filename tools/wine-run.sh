#!/bin/sh
# Runs a Windows program under wine in the tree's own wine prefix (build/wine), made once
# with wineboot and reused; the user's own ~/.wine is never touched. Wine's debug lines,
# its offers to install Mono and Gecko and the ALSA driver's complaints on a machine with
# no sound card stay out of the program's stderr. ctest runs the Windows tests through it.
# Usage: tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
: "${WINEPREFIX:=$ROOT/build/wine}"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winealsa.drv=d}"
# Debian's wine64 package keeps the loader in /usr/lib/wine; the wine package adds a wrapper.
if [ -x /usr/lib/wine/wine64 ]; then
  WINE=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
else
  WINE="$(command -v wine)" WINESERVER="$(command -v wineserver)"
fi

if [ ! -f "$WINEPREFIX/.life-ready" ]; then
  mkdir -p "$WINEPREFIX"
  # Tests start in parallel: one makes the prefix, the others wait for it.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.life-ready" ]; then
      DISPLAY= "$WINE" wineboot -i >/dev/null 2>&1
      "$WINESERVER" -w
      # Wine links Desktop, Pictures and the other shell folders to the user's home: here
      # they are folders of the prefix's own, so a test's screenshots never land in it.
      for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
      done
      touch "$WINEPREFIX/.life-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec "$WINE" "$@"
