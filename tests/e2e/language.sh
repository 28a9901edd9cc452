#!/bin/sh
# The program's own messages in the user's language, as a desktop's locale sets it: Polish
# under pl_PL.UTF-8 (also through LANGUAGE or LC_MESSAGES alone), English under C.UTF-8 and
# for a language without a catalogue. No display is given: each case ends before a window.
. "$(dirname "$0")/e2e_lib.sh"
locale -a | grep -qix pl_PL.utf8 || fail "no pl_PL.UTF-8 locale: tools/install-deps.sh compiles it"

# The files by their plain names, as a user in their folder types them.
cd "$WORK/shots" || exit 1
printf 'x = 2, y = 2\n2o$2o\n' >truncated.rle
printf '#Life 1.06\n0 0\n1 0\n' >cells.lif
# locale | arguments | status | stream | the line that must be there (a grep -F pattern)
while IFS='|' read -r settings args status stream expected; do
  # shellcheck disable=SC2086
  run_life $NO_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $settings $args
  [ "$STATUS" -eq "$status" ] || fail "$settings $args: status $STATUS"
  grep -qF -- "$expected" "$WORK/$stream" || fail "$settings $args: $(cat "$WORK/$stream")"
done <<CASES
LANG=pl_PL.UTF-8|--help|0|out|  -h, --help           pokaż ten tekst i zakończ
LANG=pl_PL.UTF-8|--help|0|out|użycie: life [-h|--help]
LANG=C.UTF-8|--help|0|out|  -h, --help           show this text and exit
LANG=pl_PL.UTF-8|--bogus|2|err|life: nieznana opcja „--bogus”; użycie: life
LANG=C.UTF-8|--bogus|2|err|life: unknown option '--bogus'; usage: life
LANG=pl_PL.UTF-8|extra|2|err|life: „extra”: program nie przyjmuje argumentów, tylko opcje; użycie:
LANG=C.UTF-8|-- extra|2|err|life: 'extra': the program takes no arguments, only options; usage:
LC_MESSAGES=pl_PL.UTF-8|--scale 0|2|err|life: zła skala „0”
LANG=pl_PL.UTF-8 LC_ALL=C.UTF-8|--scale 0|2|err|life: bad scale '0'
LANG=pl_PL.UTF-8 LANGUAGE=de:en|--bogus|2|err|life: unknown option '--bogus'
LANG=pl_PL.UTF-8|--pattern truncated.rle|2|err|life: truncated.rle:2: serie kończą się bez „!” (obcięty plik?)
LANG=C.UTF-8|--pattern truncated.rle|2|err|life: truncated.rle:2: the runs end without '!' (a truncated file?)
LANG=pl_PL.UTF-8|--pattern cells.lif|2|err|life: cells.lif:1: plik w formacie Life 1.06, którego program nie czyta: czyta tylko wzory RLE (.rle) i tekstowe (.cells)
LANG=C.UTF-8|--pattern cells.lif|2|err|life: cells.lif:1: a file in the Life 1.06 format, which is not read: only RLE (.rle) and plaintext (.cells) patterns are
LANG=pl_PL.UTF-8|--pattern missing.rle|2|err|life: missing.rle: nie można go przeczytać (Nie ma takiego pliku ani katalogu)
LANG=C.UTF-8|--pattern missing.rle|2|err|life: missing.rle: cannot read it (No such file or directory)
LANG=pl_PL.UTF-8|--screenshot-dir nowhere|2|err|life: katalog zrzutów ekranu nowhere: Nie ma takiego pliku ani katalogu
LANG=C.UTF-8|--version|0|out|There is NO WARRANTY
LANG=pl_PL.UTF-8|--version|0|out|Nie ma ŻADNEJ GWARANCJI
CASES
pass
