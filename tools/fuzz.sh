#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz with clang and runs each for a bounded time.
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
# The committed seeds in tests/fuzz/corpus/<target>/ are read, never written; new inputs
# go to <build>/corpus/<target>/ and a crashing input to <build>/artifacts/.
# LIFE_FUZZ_BUILD sets the build folder (default build/fuzz), LIFE_FUZZ_JOBS the number of
# targets run at once (default: all).
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=${LIFE_FUZZ_BUILD:-build/fuzz}

cmake -S tests/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')
fi
jobs=${LIFE_FUZZ_JOBS:-$(echo "$targets" | wc -w)}

# Longest input per target: past the 255-character line for the parser, several long
# lines of keys for the editor, a few minutes of a session for the program.
max_len() {
  case "$1" in
    number_parser) echo 300 ;;
    program_keys) echo 512 ;;  # up to 256 keys, each up to 64 generations after the last
    *) echo 4096 ;;
  esac
}

run_one() {
  name=$1
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz_$name" -max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name/" \
      "$build/corpus/$name" "tests/fuzz/corpus/$name" >"$build/$name.log" 2>&1
}

status=0
running=0
pids=""
for name in $targets; do
  [ -x "$build/fuzz_$name" ] || { echo "fuzz: no target fuzz_$name" >&2; exit 2; }
  echo "fuzz: $name for ${seconds}s"
  run_one "$name" &
  pids="$pids $!:$name"
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    for entry in $pids; do wait "${entry%%:*}" || { echo "fuzz: ${entry#*:} FAILED" >&2; status=1; }; done
    pids=""
    running=0
  fi
done
for entry in $pids; do wait "${entry%%:*}" || { echo "fuzz: ${entry#*:} FAILED" >&2; status=1; }; done

for name in $targets; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log" | tail -n 1)
  corpus=$(ls "$build/corpus/$name" | wc -l)
  echo "fuzz: $name: ${runs:-?} executions in ${seconds}s, corpus $corpus inputs (log $build/$name.log)"
  if grep -q -E 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:|^line input:|^number parser:|^program:|^pattern reader:' "$build/$name.log"; then
    grep -E -m 20 'ERROR|runtime error|SUMMARY|^line input:|^number parser:|^program:|^pattern reader:|artifact' "$build/$name.log" >&2
    status=1
  fi
done
exit $status
