#!/bin/sh
# The window carries the program's own icon (on X11, _NET_WM_ICON, which title bars and
# task bars show): 48 x 48, a transparent corner, the live rings' green.
. "$(dirname "$0")/e2e_lib.sh"

start_xvfb 800x600
open_life
# As numbers: width, height, then one ARGB value a pixel, row by row.
xprop -id "$WID" -notype 32c _NET_WM_ICON >"$WORK/icon" 2>&1 || fail "xprop: $(cat "$WORK/icon")"
tr -d ' ' <"$WORK/icon" | sed 's/^_NET_WM_ICON=//' | tr ',' '\n' >"$WORK/values"
[ "$(sed -n 1p "$WORK/values")x$(sed -n 2p "$WORK/values")" = 48x48 ] || fail "no 48 x 48 icon: $(head -c 200 "$WORK/icon")"
[ "$(wc -l <"$WORK/values")" -eq $((2 + 48 * 48)) ] || fail "icon has $(wc -l <"$WORK/values") values"
[ "$(sed -n 3p "$WORK/values")" = 0 ] || fail "the icon's corner is not transparent"
# 0xFF55FF55, opaque live green, as xprop prints it in decimal.
grep -qx 4283826005 "$WORK/values" || fail "no live green in the icon"
pass
