#!/bin/sh
# The Windows part alone: installs the cross tools and wine when missing, cross-builds the
# libraries once (tools/windows-deps.sh), builds the Windows program with warnings as
# errors, runs its tests under wine (build/wine is the tree's own wine prefix; the e2e test
# needs the Linux build in build/ci beside it) and builds and checks the zip and installer.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh windows
tools/windows-deps.sh >/dev/null
cmake --preset windows
cmake --build --preset windows -j "${JOBS:-$(nproc)}"
ctest --preset windows -j "${JOBS:-$(nproc)}"

# The zip and the installer, and the installer checked under wine (tools/windows-package.sh).
tools/windows-package.sh
