#!/bin/sh
# Writes the records of the recorded sessions again (tests/replay/NAME.dump from NAME.keys),
# for when a behaviour has changed on purpose; review them with git diff before committing.
#   tools/replay-update.sh [NAME ...]    (default: every script in tests/replay)
set -eu
cd "$(dirname "$0")/.."
[ -f build/ci/CMakeCache.txt ] || cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)" --target life_replay >/dev/null
if [ $# -eq 0 ]; then
  set -- $(cd tests/replay && ls ./*.keys | sed 's|^\./||; s/\.keys$//')
fi
for name in "$@"; do
  build/ci/tools/life_replay --time 12:00:00 --dump "tests/replay/$name.dump" "tests/replay/$name.keys" >/dev/null
  echo "tests/replay/$name.dump"
done
