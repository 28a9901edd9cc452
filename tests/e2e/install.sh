#!/bin/sh
# cmake --install puts the program, its menu entry, icons, AppStream metadata, man page and
# message catalogues where desktops look, under the one application id.
. "$(dirname "$0")/e2e_lib.sh"
ID=$APP_ID
DEST=$WORK/prefix
cmake --install "$BUILD" --prefix "$DEST" >"$WORK/log" 2>&1 || fail "cmake --install: $(cat "$WORK/log")"
for f in bin/life share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
  share/icons/hicolor/scalable/apps/$ID.svg share/man/man6/life.6.gz \
  share/man/pl/man6/life.6.gz share/locale/pl/LC_MESSAGES/life.mo; do
  [ -s "$DEST/$f" ] || fail "$f not installed"
done
for size in 16 24 32 48 64 128 256; do
  png=$DEST/share/icons/hicolor/${size}x$size/apps/$ID.png
  [ -s "$png" ] || fail "no $size px icon"
  # The PNG header's width and height (bytes 17-24, big-endian) must be the folder's size.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$dims" = "${size}x$size" ] || fail "$size px icon is $dims"
done
[ -x "$DEST/bin/life" ] || fail "bin/life not executable"
grep -q '^Exec=life$' "$DEST/share/applications/$ID.desktop" || fail "desktop entry"
grep -q "^Icon=$ID\$" "$DEST/share/applications/$ID.desktop" || fail "desktop icon"
grep -q "<id>$ID</id>" "$DEST/share/metainfo/$ID.metainfo.xml" || fail "metainfo id"
gzip -t "$DEST/share/man/man6/life.6.gz" || fail "man page not gzip"
"$DEST/bin/life" --version | grep -q '^life ' || fail "installed life does not run"
# The installed program finds the installed catalogue beside itself; so do the menu entry
# and the AppStream file carry the catalogue's Polish.
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=pl_PL.UTF-8 "$DEST/bin/life" --bogus 2>&1 |
  grep -q 'nieznana opcja' || fail "installed life speaks no Polish"
grep -q '^Comment\[pl\]=Gra w życie Conwaya' "$DEST/share/applications/$ID.desktop" || fail "desktop entry in Polish"
grep -q '<summary xml:lang="pl">' "$DEST/share/metainfo/$ID.metainfo.xml" || fail "metainfo in Polish"
pass
