#!/bin/sh
# The reliability checks CI runs after the test suite: the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, each fuzzer for a bounded time, a soak
# of the running program, and valgrind over one end-to-end headless session.
#   LIFE_FUZZ_SECONDS (default 60) per fuzzer, LIFE_SOAK_GENERATIONS (default 20000).
# The full soak by hand: LIFE_SOAK_GENERATIONS=1000000 build/ci/tests/reliability/reliability_tests --gtest_filter='Soak*'
set -eu
cd "$(dirname "$0")/.."
fuzz_seconds=${LIFE_FUZZ_SECONDS:-60}
soak_generations=${LIFE_SOAK_GENERATIONS:-20000}
jobs=$(nproc)

step() { echo; echo "== reliability: $*"; }

step "sanitizers: build and run the whole suite (asan preset)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

step "fuzzers, ${fuzz_seconds}s each"
tools/fuzz.sh "$fuzz_seconds"

step "soak of $soak_generations generations (ci build)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs" --target reliability_tests life_replay
LIFE_SOAK_GENERATIONS=$soak_generations build/ci/tests/reliability/reliability_tests --gtest_filter='Soak*'

step "valgrind over one headless session"
replay=$(find build/ci -name life_replay -type f -perm -u+x | head -n 1)
[ -n "$replay" ] || { echo "reliability: life_replay was not built" >&2; exit 1; }
valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
  "$replay" tests/reliability/session.keys
echo "reliability: all checks passed"
