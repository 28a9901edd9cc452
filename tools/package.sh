#!/bin/sh
# Builds the Debian package (build/package/life_<version>_<arch>.deb, CPack from the install
# rules, with Debian's hardening flags) and checks it: its fields and contents, lintian (no
# errors), the menu entry, the AppStream metadata and the man page with their validators, the
# packaged program's --version, apt's plan to install it, and an install and removal with
# dpkg in a throwaway root under fakeroot, so the developer's own system is left alone.
#   tools/package.sh [--system]
# --system also installs it on this system with apt (as root, or with sudo), checks what
# landed, runs it and removes it again; refused when a package named life is installed.
set -eu
cd "$(dirname "$0")/.."

SYSTEM=no
case "${1:-}" in
  "") ;;
  --system) SYSTEM=yes ;;
  *) echo "usage: tools/package.sh [--system]" >&2; exit 2 ;;
esac

tools/install-deps.sh build package

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The flags Debian builds its own packages with; CMake reads no CPPFLAGS, so they join CXXFLAGS.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake --preset package -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build --preset package -j "$(nproc)"
rm -f build/package/life_*.deb
(cd build/package && cpack -G DEB >cpack.log 2>&1) || { cat build/package/cpack.log; fail "cpack"; }
DEB=$(ls build/package/life_*.deb)
DEB=$(readlink -f "$DEB")
echo "-- package: $DEB, $(stat -c %s "$DEB") bytes"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/life-package.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

ID=io.github.gra_w_zycie.Life
FILES="usr/games/life usr/share/applications/$ID.desktop usr/share/metainfo/$ID.metainfo.xml
usr/share/icons/hicolor/scalable/apps/$ID.svg usr/share/man/man6/life.6.gz
usr/share/doc/life/copyright usr/share/doc/life/changelog.gz usr/share/locale/pl/LC_MESSAGES/life.mo usr/share/man/pl/man6/life.6.gz"
for size in 16 24 32 48 64 128 256; do
  FILES="$FILES usr/share/icons/hicolor/${size}x$size/apps/$ID.png"
done

# The control fields, then the files as they are packed.
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = life ] || fail "package name: $(field Package)"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture: $(field Architecture)"
field Depends | grep -q libsdl2 || fail "no library dependencies worked out: $(field Depends)"
field Maintainer | grep -q '<.*@.*>' || fail "maintainer: $(field Maintainer)"
case "$(basename "$DEB")" in
  "life_$(field Version)_$(field Architecture).deb") ;;
  *) fail "file name $(basename "$DEB")" ;;
esac
dpkg-deb -x "$DEB" "$WORK/x"
for f in $FILES; do
  [ -s "$WORK/x/$f" ] || fail "$f is not in the package"
done
"$WORK/x/usr/games/life" --version | grep -q "^life $(field Version)\$" || fail "the packaged program's --version"

echo "-- lintian"
lintian --fail-on error --info "$DEB" 2>&1 | grep -v 'running with root privileges' | tee "$WORK/lintian"
[ "$(grep -c '^E:' "$WORK/lintian")" -eq 0 ] || fail "lintian reports errors"

echo "-- desktop-file-validate, appstreamcli, mandoc"
desktop-file-validate "$WORK/x/usr/share/applications/$ID.desktop" >"$WORK/desktop" 2>&1 || true
[ -s "$WORK/desktop" ] && { cat "$WORK/desktop"; fail "desktop-file-validate"; }
# --strict fails on anything more than a pedantic hint: warnings and infos too.
appstreamcli validate --no-net --strict "$WORK/x/usr/share/metainfo/$ID.metainfo.xml" >"$WORK/appstream" 2>&1 ||
  { cat "$WORK/appstream"; fail "appstreamcli validate"; }
for page in man6 pl/man6; do
  gzip -dc "$WORK/x/usr/share/man/$page/life.6.gz" >"$WORK/life.6"
  mandoc -T lint -W warning "$WORK/life.6" || fail "mandoc -T lint $page"
done

# apt's plan for 'apt install ./life_*.deb': every dependency is found, nothing is installed.
apt-get -s install "$DEB" >"$WORK/apt" 2>&1 || { cat "$WORK/apt"; fail "apt cannot install the package"; }
grep -q '^Inst life ' "$WORK/apt" || { cat "$WORK/apt"; fail "apt would not install life"; }

echo "-- install and remove in a throwaway root"
R=$WORK/root
mkdir -p "$R/var/lib/dpkg/updates" "$R/var/lib/dpkg/info"
: >"$R/var/lib/dpkg/status"
# The root has no libraries, so dependencies are not asked for; the package has no scripts.
# dpkg looks for ldconfig and start-stop-daemon, which a user's PATH may lack.
rootdpkg() { PATH="$PATH:/usr/sbin:/sbin" fakeroot dpkg --root="$R" --force-not-root --log=/dev/null "$@"; }
rootdpkg --force-depends -i "$DEB" >"$WORK/dpkg" 2>&1 || { cat "$WORK/dpkg"; fail "dpkg -i"; }
for f in $FILES; do
  [ -s "$R/$f" ] || fail "$f was not installed"
done
[ -x "$R/usr/games/life" ] || fail "usr/games/life is not executable"
rootdpkg -r life >"$WORK/dpkg" 2>&1 || { cat "$WORK/dpkg"; fail "dpkg -r"; }
left=$(cd "$R" && find . -mindepth 1 ! -path './var' ! -path './var/*')
[ -z "$left" ] || fail "left after removal: $left"
rootdpkg -s life >/dev/null 2>&1 && fail "still known to dpkg after removal"

if [ "$SYSTEM" = yes ]; then
  echo "-- install and remove on this system (apt)"
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  dpkg-query -W -f='${Status}' life 2>/dev/null | grep -q "install ok installed" &&
    fail "a package named life is installed already; not touching it"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$DEB" >"$WORK/apt" 2>&1 ||
    { cat "$WORK/apt"; fail "apt install"; }
  for f in $FILES; do
    [ -s "/$f" ] || fail "/$f was not installed"
  done
  # Debian's PATH for users has /usr/games; root's has not.
  PATH="$PATH:/usr/games" life --version | grep -q '^life ' || fail "the installed life does not run"
  if command -v man >/dev/null 2>&1; then
    man -w 6 life >/dev/null || fail "man 6 life finds no page"
  fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q --purge life >"$WORK/apt" 2>&1 ||
    { cat "$WORK/apt"; fail "apt remove"; }
  for f in $FILES; do
    [ -e "/$f" ] && fail "/$f is left after removal"
  done
  dpkg-query -W -f='${Status}' life 2>/dev/null | grep -q "install ok installed" && fail "still installed after removal"
fi
echo "PASS: $(basename "$DEB")"
