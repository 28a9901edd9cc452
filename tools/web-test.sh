#!/bin/sh
# The browser test: installs what it needs (emscripten, node-acorn, chromium, npm and
# playwright-core through npm ci), builds the browser version, life_replay, life_gif_check
# and life (whose --version the page's must match), and runs the tests labelled web (a
# session in headless Chromium compared with the headless device).
set -eu
cd "$(dirname "$0")/.."

tools/install-deps.sh web web-test

# playwright-core only: it drives Debian's chromium and never downloads a browser.
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
tools/web-build.sh
# Configured again so the web tests are registered now that their tools are present.
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)" --target life_replay life_gif_check life
ctest --preset ci -L web
