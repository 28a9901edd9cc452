#!/bin/sh
# Builds the browser version into build/web/site (index.html, life_page.js, life.js,
# life.wasm) with Debian's emscripten, installing it and node-acorn when missing; giflib,
# which the page's recordings are written with, from Debian's source (tools/web-deps.sh).
set -eu
cd "$(dirname "$0")/.."

tools/install-deps.sh web

# Debian's emscripten finds acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
GIFLIB="$(tools/web-deps.sh)"
emcmake cmake --preset web -DLIFE_GIFLIB_SOURCE="$GIFLIB" >/dev/null
cmake --build --preset web -j "$(nproc)" --target life_web
echo "Built build/web/site. Serve it: python3 -m http.server -b 127.0.0.1 -d build/web/site 8000"
echo "and open http://localhost:8000/"
