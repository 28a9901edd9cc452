#!/bin/sh
# Installs the Debian 12 packages that building, running and testing need.
# Does nothing when they are all present; uses sudo when not run as root.
set -eu

PACKAGES="g++ cmake make pkg-config libsdl2-dev libpng-dev googletest libgtest-dev \
libbenchmark-dev xvfb xdotool xauth x11-apps jwm time clang libclang-rt-14-dev valgrind console-setup-linux"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
