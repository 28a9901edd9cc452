#!/bin/sh
# cmake --install puts the program, its menu entry, icon and man page where desktops look.
#   install.sh BUILD_DIR
set -u
DEST=$(mktemp -d "${TMPDIR:-/tmp}/life-install.XXXXXX")
trap 'rm -rf "$DEST"' EXIT
cmake --install "$1" --prefix "$DEST" >"$DEST/log" 2>&1 || { cat "$DEST/log"; exit 1; }
for f in bin/life share/applications/life.desktop share/icons/hicolor/64x64/apps/life.png share/man/man6/life.6; do
  [ -s "$DEST/$f" ] || { echo "FAIL: $f not installed" >&2; exit 1; }
done
[ -x "$DEST/bin/life" ] || { echo "FAIL: bin/life not executable" >&2; exit 1; }
grep -q '^Exec=life$' "$DEST/share/applications/life.desktop" || { echo "FAIL: desktop entry" >&2; exit 1; }
grep -q '^Icon=life$' "$DEST/share/applications/life.desktop" || { echo "FAIL: desktop icon" >&2; exit 1; }
"$DEST/bin/life" --version | grep -q '^life ' || { echo "FAIL: installed life does not run" >&2; exit 1; }
echo PASS
