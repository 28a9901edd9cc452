#!/bin/sh
# Installs what is missing, builds the program and starts it. Arguments go to the program.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec build/default/app/life "$@"
