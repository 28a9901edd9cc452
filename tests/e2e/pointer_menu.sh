#!/bin/sh
# The right button's menu in a real X window, as a user meets it: it shows over the picture
# in the window's pixels but never in PrintScreen's PNG, the board holds while it is open,
# Escape closes it, and its entries do what their keys do (a screenshot saved by a click,
# full screen and the hold by their letters, a pattern loaded through the typed path where
# the desktop has no file dialog, and through the dialog where it has one).
. "$(dirname "$0")/e2e_lib.sh"

printf '!Name: Glider\n.O\n..O\nOOO\n' >"$WORK/glider.cells"
# A desktop with zenity: this one notes how it was started and, a second later, chooses the
# glider; a desktop without either dialog has neither on PATH.
mkdir -p "$WORK/dialog" "$WORK/no-dialog"
cat >"$WORK/dialog/zenity" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$WORK/zenity-args"
sleep 1
echo "$WORK/glider.cells"
SCRIPT
chmod +x "$WORK/dialog/zenity"

# No window manager: full screen then moves the window itself over the display.
start_xvfb 1400x1000
open_life PATH="$WORK/no-dialog" --scale 2
keys space
typing 50
keys Return
shot_until board_screen

# menu_at X Y: a right click at that window point, and a moment for the menu to be drawn.
menu_at() {
  xdotool mousemove --window "$WID" "$1" "$2" click 3
  sleep 0.3
}

note "the running board holds while the menu is open and goes on after Escape"
menu_at 300 200
shot
first=$SHOT
board_screen || fail "the screenshot taken through the menu is no clean board: $first"
sleep 0.5
shot
"$CHECK" same "$first" "$SHOT" >/dev/null || fail "the board moved while the menu was open"
keys Escape
sleep 0.3
shot
"$CHECK" same "$first" "$SHOT" >/dev/null && fail "the board never went on after the menu"

note "the menu lies in the window's pixels only, and Escape takes it away"
keys Pause
title_is "Gra w życie — held"
menu_at 300 200
shot
window_dump open
"$CHECK" window "$WORK/open.xwd" "$SHOT" >/dev/null && fail "the menu is not in the window's pixels"
keys Escape
sleep 0.3
window_dump closed
"$CHECK" window "$WORK/closed.xwd" "$SHOT" >/dev/null || fail "Escape left the menu in the window"
keys Pause
title_is "Gra w życie"

note "a click on the first entry saves a screenshot"
before=$(shots)
menu_at 300 200
# The entries start 8 window pixels into the box and are 32 high at scale 2.
xdotool mousemove --window "$WID" 360 224 click 1
deadline=$(($(now_ms) + 5000))
until [ "$(shots)" -gt "$before" ]; do
  [ "$(now_ms)" -gt "$deadline" ] && fail "the menu's screenshot saved nothing"
  sleep 0.05
done
grep -q "life-" "$WORK/out" || fail "no screenshot line on stdout: $(cat "$WORK/out")"

note "its letters: the hold (h, l lets it go) and full screen (f, twice)"
menu_at 300 200
keys h
title_is "Gra w życie — held"
menu_at 300 200
keys l
title_is "Gra w życie"
eval "$(xdotool getwindowgeometry --shell "$WID")"
width=$WIDTH height=$HEIGHT
menu_at 300 200
keys f
geometry_is 1400 1000 0 0
menu_at 300 200
keys f
geometry_is "$width" "$height"

note "recording (r) started and stopped, the palette (p) switched in the window and its PNG"
menu_at 300 200
keys r
title_is "Gra w życie — ● recording"
menu_at 300 200
keys r
title_matches "saved $WORK/shots/life-[0-9]*.gif"
"$GIFS" valid "$(ls "$WORK"/shots/life-*.gif)" >/dev/null || fail "the menu's recording is no GIF"
# Held from here on, so that the window and its screenshot show the same board.
keys Pause
title_is "Gra w życie — held"
menu_at 300 200
keys p
shot
[ "$("$CHECK" colour "$SHOT" 10)" = "86 180 233" ] || fail "live colour: $("$CHECK" colour "$SHOT" 10)"
window_dump palette
"$CHECK" window "$WORK/palette.xwd" "$SHOT" >/dev/null || fail "the window shows another palette"
menu_at 300 200
keys p
shot
[ "$("$CHECK" colour "$SHOT" 10)" = "85 255 85" ] || fail "live colour back: $("$CHECK" colour "$SHOT" 10)"

note "the page about the program, and Escape out of the path's line"
shot
menu_at 300 200
keys b
window_dump about
"$CHECK" window "$WORK/about.xwd" "$SHOT" >/dev/null && fail "no page about the program"
keys Return
sleep 0.3
window_dump after-about
"$CHECK" window "$WORK/after-about.xwd" "$SHOT" >/dev/null || fail "Enter left the page about the program"
menu_at 300 200
keys o
typing "$WORK/glider.cells"
keys Escape
sleep 0.3
window_dump after-field
"$CHECK" window "$WORK/after-field.xwd" "$SHOT" >/dev/null || fail "Escape left the path's line"
keys Pause
title_is "Gra w życie"

note "a pattern opened through the typed path, on the held board"
menu_at 300 200
keys h
title_is "Gra w życie — held"
menu_at 300 200
keys o
typing "$WORK/glider.cells"
keys Return
glider() { [ "$(generation)" = 1 ] && [ "$(live)" = 5 ]; }
shot_until glider

stop_life "the menu's session"

note "with zenity on PATH its dialog chooses the pattern, the window answering meanwhile"
open_life PATH="$WORK/dialog:$PATH" --scale 2 --hold
keys space
typing 50
keys Return
shot_until board_screen
menu_at 300 200
keys o
# The dialog is up for a second: PrintScreen is still answered, on the board of before.
shot
[ "$(live)" != 5 ] || fail "the screenshot came only after the dialog"
[ -s "$WORK/zenity-args" ] && [ "$(sed -n 1p "$WORK/zenity-args")" = --file-selection ] ||
  fail "zenity was not asked for a file: $(cat "$WORK/zenity-args" 2>/dev/null)"
shot_until glider

note "a stroke of the left button ends where the menu opens"
# Row 40, column 20 of the board, then along the row to column 60, at scale 2.
xdotool mousemove --window "$WID" 324 438 mousedown 1
sleep 0.2
menu_at 324 438
keys Escape
sleep 0.2
xdotool mousemove --window "$WID" 724 438 sleep 0.2 mouseup 1
sleep 0.3
one_ring() { [ "$(generation)" = 1 ] && [ "$(live)" = 6 ]; }
shot_until one_ring

note "under a Russian layout the letters go by their places: L's key types д"
setxkbmap -display "$DISPLAY" ru || fail "setxkbmap ru"
title_is "Gra w życie — held"
menu_at 300 200
keys Cyrillic_de
title_is "Gra w życie"
stop_life "the dialog's session"
pass
