#!/bin/sh
# Installs what is missing, builds with warnings as errors and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"

# Separate: the browser build and its session in headless Chromium (tools/web-test.sh).
tools/web-test.sh

# Last, and separate: sanitizers, fuzzers, soak and valgrind (tools/reliability.sh).
tools/reliability.sh
