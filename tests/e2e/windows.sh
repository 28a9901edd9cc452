#!/bin/sh
# The Windows program as a Windows user meets it, under wine in an Xvfb of the test's own:
# started with no arguments, keys pressed with xdotool, its screenshots (in the Pictures
# folder) equal pixel for pixel to the Linux program's after the same keys, the refusal
# beep in SDL's disk audio, a pattern named with Polish letters, the command line's
# refusals in the user's language (also in a console), a Polish user's titles and
# screenshot line, and Alt+F4 and the close button ending it with status 0.
#   sh tests/e2e/windows.sh LIFE=life.exe LIFE_LAUNCHER=tools/wine-run.sh BUILD=build/ci
# (BUILD: the Linux build, whose program and checkers it uses.)
. "$(dirname "$0")/e2e_lib.sh"
NATIVE="$BUILD/app/life"
[ -x "$NATIVE" ] && [ -x "$CHECK" ] && [ -x "$CLOSE" ] ||
  skip "the Linux build's program and checkers are needed beside it (cmake --preset ci)"
[ -n "$LIFE_LAUNCHER" ] || fail "LIFE_LAUNCHER must start life.exe under wine"
WINE=$LIFE_LAUNCHER

# A prefix of the e2e's own, apart from the one the unit tests run in at the same time.
export WINEPREFIX="${LIFE_E2E_WINEPREFIX:-$E2E_DIR/../../build/wine-e2e}"
WINESERVER=$(command -v /usr/lib/wine/wineserver64 wineserver | head -n 1)
# Wine's desktop process stays on the display it first met: none is left from a run whose
# X server has gone, nor left behind by this one, and the first wine program of the run
# already finds this run's X server.
"$WINESERVER" -k 2>/dev/null
trap '"$WINESERVER" -k 2>/dev/null; cleanup' EXIT
start_xvfb 1024x768
"$WINE" cmd /c exit 0 >/dev/null 2>&1 || fail "wine does not start"

# Windows lines: without the CR the console puts before each line end.
unix_lines() { tr -d '\r' <"$1"; }

note "the command line"
run_life --version
[ "$STATUS" -eq 0 ] || fail "--version: status $STATUS ($(cat "$WORK/err"))"
[ "$(unix_lines "$WORK/out" | head -n 1)" = "life 1.0.0" ] || fail "--version said $(cat "$WORK/out")"
run_life --bogus
[ "$STATUS" -eq 2 ] || fail "--bogus: status $STATUS"
unix_lines "$WORK/err" >"$WORK/err.txt"
one_line "$WORK/err.txt" "^life: unknown option '--bogus'; usage: life "
[ -s "$WORK/out" ] && fail "--bogus wrote on stdout: $(cat "$WORK/out")"

note "the language: Polish for a Polish Windows user, English otherwise"
locale -a | grep -qix pl_PL.utf8 || fail "no pl_PL.UTF-8 locale: tools/install-deps.sh compiles it"
# As a Windows user starts it: wine takes Windows's language from the locale it starts in,
# and cmd takes gettext's LANG (which wine hands on) out of the program's environment, as
# no Windows user has one. cmd finds life.exe in the folder it starts in.
as_windows_user() {
  speaks=$1
  shift
  (cd "$(dirname "$LIFE")" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$speaks" \
    "$WINE" cmd /c "set LANG=&& $(basename "$LIFE") $*" >"$WORK/out" 2>"$WORK/err")
  STATUS=$?
}
# who (a Windows user of that language, or gettext's variables) | arguments | status |
# stream | the line that must be there (a grep -F pattern)
while IFS='|' read -r who args status stream expected; do
  case $who in
    Polish) as_windows_user pl_PL.UTF-8 "$args" ;;
    English) as_windows_user C.UTF-8 "$args" ;;
    # shellcheck disable=SC2086
    *) run_life -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $who $args ;;
  esac
  [ "$STATUS" -eq "$status" ] || fail "$who $args: status $STATUS ($(cat "$WORK/err"))"
  unix_lines "$WORK/$stream" | grep -qF -- "$expected" || fail "$who $args: $(cat "$WORK/$stream")"
done <<CASES
Polish|--help|0|out|  -h, --help           pokaż ten tekst i zakończ
Polish|--help|0|out|użycie: life [-h|--help]
Polish|--bogus|2|err|life: nieznana opcja „--bogus”; użycie: life [-h|--help]
Polish|extra|2|err|life: „extra”: program nie przyjmuje argumentów, tylko opcje; użycie:
Polish|--pattern missing.rle|2|err|life: missing.rle: nie można go przeczytać (Nie ma takiego pliku ani katalogu)
Polish|--screenshot-dir nowhere|2|err|life: katalog zrzutów ekranu nowhere: Nie ma takiego pliku ani katalogu
English|--help|0|out|  -h, --help           show this text and exit
English|--pattern missing.rle|2|err|life: missing.rle: cannot read it (No such file or directory)
English|--bogus|2|err|life: unknown option '--bogus'; usage: life [-h|--help]
LANG=pl_PL.UTF-8|--scale 0|2|err|life: zła skala „0”
LANG=C.UTF-8 LC_MESSAGES=pl_PL.UTF-8|--bogus|2|err|life: nieznana opcja „--bogus”
LANG=C.UTF-8|--scale 0|2|err|life: bad scale '0'
LANG=en_US.UTF-8|--bogus|2|err|life: unknown option '--bogus'
LANG=pl_PL.UTF-8 LANGUAGE=de:en|--bogus|2|err|life: unknown option '--bogus'
CASES
# In a console (wine's, in a terminal) the letters are the ones written, not the bytes of
# their UTF-8 read in the console's code page. It needs a terminal of its own: a bare
# chroot or container may have no pseudo-terminals to give one.
if script -q -e -c true /dev/null >/dev/null 2>&1; then
  LANG=pl_PL.UTF-8 script -q -e -c "$WINE $LIFE --bogus" "$WORK/console.txt" >/dev/null
  grep -qF "life: nieznana opcja „--bogus”; użycie: life" "$WORK/console.txt" ||
    fail "the console showed: $(cat "$WORK/console.txt")"
else
  note "no pseudo-terminal here (no /dev/pts): the console's letters not checked"
fi

# The same keys in both: a refused 0 (the beep), a random board, the pause and layout 3.
to_layout3() {
  keys space
  typing 0
  keys Return
  shot_until fresh_prompt
  typing 50
  keys Return
  shot_until board_screen
  keys z 3
  shot_until layout3
}

note "the Linux program's pictures"
EXE=$LIFE
LIFE=$NATIVE LIFE_LAUNCHER=""
open_life --screenshot-dir "$WORK/shots"
shot_until help_screen
cp "$SHOT" "$WORK/linux-help.png"
to_layout3
cp "$SHOT" "$WORK/linux-board.png"
"$CLOSE" "$WID"
expect_end "the Linux program" 0
LIFE=$EXE LIFE_LAUNCHER=$WINE

# The Windows program, started as from the Start menu: no options, the screenshots in the
# Pictures known folder of the prefix's user (where the test looks for them).
note "the Windows program: its window, keys, pictures, beep and Alt+F4"
PICTURES="$WINEPREFIX/drive_c/users/$(id -un)/Pictures"
[ -d "$PICTURES" ] || fail "the wine prefix has no Pictures folder"
rm -f "$PICTURES"/life-*
rm -rf "$WORK/shots"
ln -s "$PICTURES" "$WORK/shots"
# Wine names the window's class after the program's file.
LIFE_WINDOW_CLASS='^life\.exe$'
start=$(now_ms)
open_life SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
window_ms=$(($(now_ms) - start))
title_is "Gra w życie"
shot_until help_screen
help_ms=$(($(now_ms) - start))
"$CHECK" same "$SHOT" "$WORK/linux-help.png" || fail "the help screen differs from the Linux program's"
unix_lines "$WORK/out" | grep -q '^life: screenshot saved as C:\\users\\[^\\]*\\Pictures\\life-0001\.png$' ||
  fail "the screenshot was not announced in the Pictures folder: $(cat "$WORK/out")"
to_layout3
"$CHECK" same "$SHOT" "$WORK/linux-board.png" || fail "the board differs from the Linux program's"
window_dump board
"$CHECK" window "$WORK/board.xwd" "$SHOT" || fail "the window does not show the board"
keys alt+F4
expect_end "Alt+F4" 0

# The refused 0 beeped once at 1000 Hz, for about one clock tick (55 ms). SDL holds the
# file unshared on Windows: it is read once the program has ended.
"$CHECK" tone "$WORK/audio.raw" 1000 >"$WORK/tones.txt" || { cat "$WORK/tones.txt"; fail "no 1000 Hz beep"; }
grep -E ' (9[7-9][0-9]|10[0-2][0-9])\.[0-9] Hz for (4[5-9]|5[0-9]|6[0-5])\.' "$WORK/tones.txt" >/dev/null ||
  { cat "$WORK/tones.txt"; fail "the beep is not one 1000 Hz tick"; }

# The titles a Polish user reads, given to Windows as UTF-16, and the screenshot's line.
note "a Polish user's titles and lines"
open_life LANG=pl_PL.UTF-8 -u LANGUAGE -u LC_ALL -u LC_MESSAGES
shot_until help_screen
unix_lines "$WORK/out" | grep -q '^life: zrzut ekranu zapisany jako C:\\users\\[^\\]*\\Pictures\\life-[0-9]*\.png$' ||
  fail "the screenshot was not announced in Polish: $(cat "$WORK/out")"
keys space
typing 0
keys Return
title_is "Gra w życie — p musi być większe od 0 i mniejsze od 100, np. 50 albo 12.5 (z kropką)"
typing 50
keys Return
shot_until board_screen
keys z
title_is "Gra w życie — zwłoka 5 s"
keys alt+F4
expect_end "Alt+F4 after the Polish titles" 0

# A glider from a file and into a folder named with Polish letters, given as a Windows user
# types them, with backslashes and relative to the folder it starts in (shots, a link to
# that folder); the close button ends it with 0.
note "a pattern and a folder named with Polish letters; the close button"
FOLDER="$WORK/zrzuty ekranu żółwia"
mkdir -p "$FOLDER"
rm "$WORK/shots"
ln -s "$FOLDER" "$WORK/shots"
printf '#C szybowiec\nx = 3, y = 3\nbo$2bo$3o!\n' >"$WORK/szybowiec żółty.rle"
open_life --pattern '..\szybowiec żółty.rle' --screenshot-dir '..\zrzuty ekranu żółwia'
keys space
# The glider runs on (no pause): five live rings in every generation.
glider() { "$CHECK" board "$SHOT" | grep -q "^live 5 dead 8995 other 0 grid ok centres ok"; }
shot_until glider
# (The first PrintScreen may still find the help screen, which has no board to save.)
[ -n "$(ls "$FOLDER"/life-*.rle 2>/dev/null)" ] || fail "no board saved beside the screenshot"
unix_lines "$WORK/out" | grep -q 'zrzuty ekranu żółwia\\life-[0-9]*\.png$' ||
  fail "the Polish folder's name was not said in UTF-8: $(cat "$WORK/out")"
"$CLOSE" "$WID"
expect_end "the close button" 0

note "figures: window ${window_ms} ms and help screen ${help_ms} ms after start under wine"
pass
