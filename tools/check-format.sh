#!/bin/sh
# Checks that every C++ file git tracks is laid out as .clang-format says; names the lines
# that are not and exits 1. With --fix, formats them in place instead.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "check-format.sh: clang-format is missing" >&2; exit 77; }
if [ "${1:-}" = --fix ]; then
  git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 -P 8 -n 16 clang-format -i
  exit 0
fi
if ! git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 -P 8 -n 16 clang-format --dry-run --Werror; then
  echo "check-format.sh: not formatted; tools/check-format.sh --fix lays them out" >&2
  exit 1
fi
