#!/bin/sh
# What the desktop tells a user around the picture: where a screenshot went (stdout and the
# title), the pause and the hold in the title, a refused probability in the title, each in Polish for a
# Polish user and in English otherwise, the screensaver allowed while nothing moves, the
# Pictures folder, and the board's keys under a Russian layout.
. "$(dirname "$0")/e2e_lib.sh"

# saver_is STATE: with the server's screensaver at one second, after two idle seconds it is
# on (allowed) or off (held off by the program).
saver_is() {
  sleep 2
  [ "$("$SAVER" state)" = "$1" ] || fail "screensaver $("$SAVER" state) $2, not $1"
}

start_xvfb 1024x768
"$SAVER" timeout 1 >"$WORK/saver" 2>/dev/null & # ends with the server
wait_for "cannot set the screensaver's timeout" test -s "$WORK/saver"

# A Polish user whose desktop names a Pictures folder (as xdg-user-dirs makes it).
export HOME="$WORK/user"
mkdir -p "$HOME/.config" "$HOME/Obrazy"
echo 'XDG_PICTURES_DIR="$HOME/Obrazy"' >"$HOME/.config/user-dirs.dirs"

note "PrintScreen saves into the Pictures folder and says where, on stdout and in the title"
open_life LANG=pl_PL.UTF-8 SDL_AUDIODRIVER=dummy
title_is "Gra w życie"
saver_is on "on the help screen"
keys Print
said() { [ -s "$HOME/Obrazy/life-0001.png" ] && [ -s "$WORK/out" ]; }
wait_for "no screenshot in the Pictures folder, or not said on stdout" said
[ "$(cat "$WORK/out")" = "life: zrzut ekranu zapisany jako $HOME/Obrazy/life-0001.png" ] || fail "stdout: $(cat "$WORK/out")"
title_is "Gra w życie — zapisano $HOME/Obrazy/life-0001.png"
shown=$(now_ms)
title_is "Gra w życie"
note "figure: the title told of the screenshot for $(($(now_ms) - shown)) ms"
ls "$WORK"/shots/life-*.png >/dev/null 2>&1 && fail "a screenshot went to the current directory too"

note "a refused probability and the pause in the title, the screensaver only while the board runs"
keys space
typing 0
keys Return
title_is "Gra w życie — p musi być większe od 0 i mniejsze od 100, np. 50 albo 12.5 (z kropką)"
shown=$(now_ms)
title_is "Gra w życie"
note "figure: the title told what the prompt takes for $(($(now_ms) - shown)) ms"
typing 50
keys Return
sleep 0.5
saver_is off "while the board runs"
keys z
title_is "Gra w życie — zwłoka 5 s"
saver_is on "with the pause on"
keys z
title_is "Gra w życie"
keys Pause
title_is "Gra w życie — wstrzymane"
keys Pause
title_is "Gra w życie"
stop_life "SIGTERM"
quiet "the Pictures folder"

# From here on the screenshots go where shot() looks for them.
note "--screenshot-dir wins over the Pictures folder"
open_life SDL_AUDIODRIVER=dummy --screenshot-dir "$WORK/shots"
shot_until help_screen
[ "$(cat "$WORK/out")" = "life: screenshot saved as $WORK/shots/life-0001.png" ] || fail "stdout: $(cat "$WORK/out")"
title_is "Gra w życie — saved $WORK/shots/life-0001.png"
# In English the refused probability too.
keys space
typing 100
keys Return
title_is "Gra w życie — p must be more than 0 and less than 100, such as 50 or 12.5 (with a point)"
[ -e "$HOME/Obrazy/life-0002.png" ] && fail "--screenshot-dir did not win"
stop_life "SIGTERM with --screenshot-dir"

note "stdout a pipe whose reader has gone: the announcement does not end the program"
mkfifo "$WORK/pipe"
# The reader opens the pipe, waits for the program to open it too, and goes.
sh -c 'exec 3<"$1"; sleep 0.5' sh "$WORK/pipe" &
(cd "$WORK/shots" && exec_life SDL_AUDIODRIVER=dummy --screenshot-dir "$WORK/shots" >"$WORK/pipe" 2>"$WORK/err") &
LIFE_PID=$!
wait_window
sleep 0.6
shot_until help_screen
shot_until help_screen
kill -0 "$LIFE_PID" 2>/dev/null || { wait_end "broken pipe"; fail "a broken stdout ended the program: status $STATUS"; }
stop_life "SIGTERM with a broken stdout"

# The board's keys are found by their places: under a Russian layout N, Q, W and Z type т,
# й, ц and я. xdotool presses the key that carries each Cyrillic letter, as a Russian user
# would; the prompt takes letters as typed (Cyrillic, which the code page lacks, types
# nothing: the empty line is 0, refused with a fresh prompt, not "Redo from start").
note "a Russian layout: commands by place, the prompt as typed"
setxkbmap -display "$DISPLAY" ru || fail "setxkbmap ru"
rm -f "$WORK"/shots/*
open_life SDL_AUDIODRIVER=dummy --screenshot-dir "$WORK/shots"
shot_until help_screen
keys space
shot_until prompt
keys Cyrillic_te Return
sleep 0.3
shot_until fresh_prompt
typing 50
keys Return
shot_until board_screen
keys Pause
title_is "Gra w życie — held"
keys Pause
title_is "Gra w życie"
keys Cyrillic_ya # Z
title_is "Gra w życie — 5-second pause"
keys 3
shot_until layout3
keys space space space space
keys Cyrillic_tse # W
shot_until chart
keys Cyrillic_shorti # Q
shot_until end_screen
keys Cyrillic_a
expect_end "the last key" 0

pass
