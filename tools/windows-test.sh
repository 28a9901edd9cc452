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
# A test that wine fails to start (seen as a failure in 0.01 s, 1 run in about 4 on a loaded
# machine) is run once more; a test that fails on its own merits fails twice.
ctest --preset windows -j "${JOBS:-$(nproc)}" --repeat until-pass:2

# The zip and the installer, and the installer checked under wine (tools/windows-package.sh).
tools/windows-package.sh
