#!/bin/sh
# Installs the Debian 12 packages a task needs, by group: build (the default: building,
# running and testing the desktop program), web (the browser build), web-test (what the
# browser test adds: a browser and npm), package (building and checking the Debian package),
# windows (cross-building the Windows program, its libraries' sources and wine to test it).
# Does nothing when they are all present; uses sudo when not run as root.
# Usage: tools/install-deps.sh [build] [web] [web-test] [package] [windows]
set -eu

[ $# -eq 0 ] && set -- build
PACKAGES=""
for group in "$@"; do
  case "$group" in
    build) PACKAGES="$PACKAGES g++ cmake make pkg-config libsdl2-dev libpng-dev libgif-dev googletest \
libgtest-dev libbenchmark-dev xvfb xdotool xauth x11-apps x11-utils jwm time clang libclang-rt-14-dev \
valgrind clang-format console-setup-linux weston x11-xkb-utils xkb-data python3-numpy gettext locales appstream pulseaudio" ;;
    # dpkg-dev unpacks giflib's source package, which the page is built with.
    web) PACKAGES="$PACKAGES emscripten node-acorn gettext dpkg-dev" ;;
    web-test) PACKAGES="$PACKAGES chromium npm" ;;
    package) PACKAGES="$PACKAGES dpkg-dev fakeroot file lintian appstream desktop-file-utils mandoc" ;;
    # dpkg-dev unpacks the libraries' source packages; googletest brings GoogleTest's sources;
    # python3 joins the icons into the .ico; gettext compiles the catalogues shipped beside
    # life.exe; locales makes the Polish locale wine takes a Polish Windows user's language
    # from; util-linux's script gives the program a terminal, wine's console.
    windows) PACKAGES="$PACKAGES g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
binutils-mingw-w64-x86-64 wine64 nsis zip dpkg-dev cmake make googletest util-linux python3 \
gettext locales" ;;
    *) echo "install-deps.sh: unknown group '$group' (build, web, web-test, package, windows)" >&2; exit 2 ;;
  esac
done

missing=""
for p in $PACKAGES; do
  case " $missing " in *" $p "*) continue ;; esac
  # npm counts as present when any npm is on the PATH (Node.js may come with its own).
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # shellcheck disable=SC2086
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi

# The tests speak to the program in Polish as a Polish desktop does: under pl_PL.UTF-8,
# which a stock system has not compiled.
case " $PACKAGES " in
  *" locales "*)
    if ! locale -a 2>/dev/null | grep -qix 'pl_PL.utf8'; then
      echo "Compiling the locale pl_PL.UTF-8"
      $SUDO localedef -i pl_PL -c -f UTF-8 -A /usr/share/locale/locale.alias pl_PL.UTF-8
    fi ;;
esac
