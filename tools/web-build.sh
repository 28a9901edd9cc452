#!/bin/sh
# Builds the browser version into build/web/site (index.html, life_page.js, life.js,
# life.wasm) with Debian's emscripten, installing it and node-acorn when missing.
set -eu
cd "$(dirname "$0")/.."

missing=""
for p in emscripten node-acorn; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  echo "Installing:$missing"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # shellcheck disable=SC2086
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi

# Debian's emscripten finds acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target life_web
echo "Built build/web/site. Serve it: python3 -m http.server -b 127.0.0.1 -d build/web/site 8000"
echo "and open http://localhost:8000/"
