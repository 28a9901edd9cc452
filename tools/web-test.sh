#!/bin/sh
# The browser test: installs what it needs (emscripten, node-acorn, chromium, npm and
# playwright-core through npm ci), builds the browser version and life_replay, and runs
# the tests labelled web (a session in headless Chromium compared with the headless device).
set -eu
cd "$(dirname "$0")/.."

missing=""
for p in emscripten node-acorn chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  echo "Installing:$missing"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # shellcheck disable=SC2086
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi

# playwright-core only: it drives Debian's chromium and never downloads a browser.
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
tools/web-build.sh
# Configured again so the web tests are registered now that their tools are present.
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)" --target life_replay
ctest --preset ci -L web
