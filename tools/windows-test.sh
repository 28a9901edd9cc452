#!/bin/sh
# The Windows part alone: installs the cross tools and wine when missing, cross-builds the
# libraries once (tools/windows-deps.sh), builds the Windows program with warnings as
# errors and runs its tests under wine (build/wine is the tree's own wine prefix).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh windows
tools/windows-deps.sh >/dev/null
cmake --preset windows
cmake --build --preset windows -j "${JOBS:-$(nproc)}"
ctest --preset windows -j "${JOBS:-$(nproc)}"
