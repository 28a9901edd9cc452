#!/bin/sh
# Builds the Windows downloads from build/windows (tools/windows-test.sh builds it) into
# build/windows-package: life-VERSION-windows-x64.zip (life.exe, LICENSE.txt, a short
# README in Polish and English and the message catalogues under share\locale, in a folder
# of the same name) and the NSIS installer
# life-VERSION-windows-x64-setup.exe. Then checks the installer under wine, in a prefix of
# its own: a silent install into a temporary folder, life.exe --version from there and a
# Polish user's refusal in Polish, and a silent uninstall that leaves no file, Start-menu
# entry or registry key behind.
set -eu
cd "$(dirname "$0")/.."
ROOT="$PWD"
VERSION=$(sed -n 's/^project(life VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
NAME="life-$VERSION-windows-x64"
OUT="$ROOT/build/windows-package"
STAGE="$OUT/stage"
EXE="$ROOT/build/windows/app/life.exe"
[ -f "$EXE" ] || { echo "windows-package.sh: no $EXE; run tools/windows-test.sh first" >&2; exit 1; }

rm -rf "$OUT"
mkdir -p "$STAGE"
x86_64-w64-mingw32-strip -o "$STAGE/life.exe" "$EXE"
# Text files with Windows line ends, so Notepad of any age shows their lines.
sed 's/$/\r/' LICENSE >"$STAGE/LICENSE.txt"
sed "s/@VERSION@/$VERSION/; s/\$/\r/" app/desktop/windows/README.txt >"$STAGE/README.txt"
cp "$ROOT/build/windows/app/desktop/life.ico" "$STAGE/life.ico"
# The catalogues, as the build lays them beside life.exe, and the installer's lines that
# install and remove them (catalogues.nsh, included by installer.nsi).
LANGUAGES=$(grep -v '^#' po/LINGUAS)
for lang in $LANGUAGES; do
  mo="share/locale/$lang/LC_MESSAGES/life.mo"
  [ -f "$ROOT/build/windows/app/$mo" ] || { echo "windows-package.sh: no $mo beside life.exe" >&2; exit 1; }
  mkdir -p "$STAGE/${mo%/*}"
  cp "$ROOT/build/windows/app/$mo" "$STAGE/$mo"
done
{
  printf '%s\n' '!macro InstallCatalogues'
  for lang in $LANGUAGES; do
    printf '  SetOutPath "$INSTDIR\\share\\locale\\%s\\LC_MESSAGES"\n' "$lang"
    printf '  File "${STAGE}\\share\\locale\\%s\\LC_MESSAGES\\life.mo"\n' "$lang"
  done
  printf '%s\n' '  SetOutPath "$INSTDIR"' '!macroend' '!macro RemoveCatalogues'
  for lang in $LANGUAGES; do
    printf '  Delete "$INSTDIR\\share\\locale\\%s\\LC_MESSAGES\\life.mo"\n' "$lang"
    printf '  RMDir "$INSTDIR\\share\\locale\\%s\\LC_MESSAGES"\n' "$lang"
    printf '  RMDir "$INSTDIR\\share\\locale\\%s"\n' "$lang"
  done
  printf '%s\n' '  RMDir "$INSTDIR\share\locale"' '  RMDir "$INSTDIR\share"' '!macroend'
} >"$STAGE/catalogues.nsh"

mkdir -p "$OUT/$NAME"
cp "$STAGE/life.exe" "$STAGE/LICENSE.txt" "$STAGE/README.txt" "$OUT/$NAME/"
cp -r "$STAGE/share" "$OUT/$NAME/"
(cd "$OUT" && find "$NAME" -exec env TZ=UTC touch -t 202601010000 {} + &&
  find "$NAME" | LC_ALL=C sort | zip -q -X -D "$NAME.zip" -@)
makensis -V2 -DVERSION="$VERSION" -DSTAGE="$STAGE" -DOUTFILE="$OUT/$NAME-setup.exe" \
  app/desktop/windows/installer.nsi

# The installer's check, in a wine prefix of its own so that waiting for the uninstaller
# (which copies itself away and runs from there) waits for nothing else.
export WINEPREFIX="$ROOT/build/wine-package"
WINE="$ROOT/tools/wine-run.sh"
WINESERVER=$(command -v /usr/lib/wine/wineserver64 wineserver | head -n 1)
fail() {
  echo "windows-package.sh: $*" >&2
  exit 1
}
TARGET=$(mktemp -d "${TMPDIR:-/tmp}/life-install.XXXXXX")
rmdir "$TARGET"
WTARGET="Z:$(echo "$TARGET" | tr / '\\')"
MENU="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Gra w życie.lnk"
KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\life'
"$WINE" "$OUT/$NAME-setup.exe" /S "/D=$WTARGET" || fail "the silent install failed"
"$WINESERVER" -w
for file in life.exe LICENSE.txt README.txt uninstall.exe; do
  [ -f "$TARGET/$file" ] || fail "the install has no $file"
done
for lang in $LANGUAGES; do
  [ -f "$TARGET/share/locale/$lang/LC_MESSAGES/life.mo" ] || fail "the install has no $lang catalogue"
done
[ -f "$MENU" ] || fail "no Start-menu entry"
"$WINE" reg query "$KEY" /reg:64 >/dev/null 2>&1 || fail "no uninstall entry in the registry"
version=$("$WINE" "$TARGET/life.exe" --version | tr -d '\r' | head -n 1)
[ "$version" = "life $VERSION" ] || fail "the installed life.exe said '$version'"
# The installed program finds its catalogues beside itself.
refusal=$(LANG=pl_PL.UTF-8 "$WINE" "$TARGET/life.exe" --bogus 2>&1 | tr -d '\r' | head -n 1)
case $refusal in
  "life: nieznana opcja „--bogus”;"*) ;;
  *) fail "the installed life.exe refused --bogus for a Polish user with '$refusal'" ;;
esac
"$WINE" "$TARGET/uninstall.exe" /S || fail "the silent uninstall failed"
"$WINESERVER" -w
[ ! -e "$TARGET" ] || fail "the uninstall left $(ls -A "$TARGET")"
[ ! -e "$MENU" ] || fail "the uninstall left the Start-menu entry"
if "$WINE" reg query "$KEY" /reg:64 >/dev/null 2>&1; then fail "the uninstall left the registry key"; fi

ls -l "$OUT/$NAME.zip" "$OUT/$NAME-setup.exe" "$STAGE/life.exe" | awk '{ print $5, $NF }'
echo "windows-package.sh: $NAME.zip and $NAME-setup.exe built; install, run and uninstall checked"
