#!/bin/sh
# Installs what is missing, builds with warnings as errors and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"

# The Debian package, built and checked without touching this system (tools/package.sh).
tools/package.sh

# The Windows program, cross-built and tested under wine (tools/windows-test.sh).
tools/windows-test.sh

# Separate: the browser build and its session in headless Chromium (tools/web-test.sh).
tools/web-test.sh

# Last, and separate: sanitizers, fuzzers, soak and valgrind (tools/reliability.sh).
tools/reliability.sh
