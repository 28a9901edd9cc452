#!/bin/sh
# Unpacks the source of the C library the browser build compiles in (giflib, for the page's
# recordings) from Debian's own source package into build/web-deps/src, once, and prints its
# folder. The source comes through a private apt set-up under build/ (its own lists, cache
# and a deb-src list for bookworm and bookworm-updates), so the machine's apt configuration
# is never touched. The version is the one the desktop build's libgif-dev comes from.
set -eu
cd "$(dirname "$0")/.."
ROOT="$PWD/build/web-deps"
SRC="$ROOT/src"
STAMP="$ROOT/.giflib"

if [ -f "$STAMP" ] && [ -f "$(cat "$STAMP")/gif_lib.h" ]; then
  cat "$STAMP"
  exit 0
fi

APTDIR="$ROOT/apt"
rm -rf "$SRC" "$APTDIR"
mkdir -p "$APTDIR/lists/partial" "$APTDIR/archives/partial" "$APTDIR/sources.list.d" "$SRC"
cat >"$APTDIR/sources.list.d/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
cat >"$APTDIR/apt.conf" <<CONF
Dir::State "$APTDIR";
Dir::State::Lists "$APTDIR/lists";
Dir::State::status "$APTDIR/status";
Dir::Cache "$APTDIR";
Dir::Cache::archives "$APTDIR/archives";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$APTDIR/sources.list.d";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$APTDIR/preferences.d";
APT::Sandbox::User "root";
CONF
: >"$APTDIR/status"
export APT_CONFIG="$APTDIR/apt.conf"
apt-get -q update >"$ROOT/apt-update.log" 2>&1 || { cat "$ROOT/apt-update.log" >&2; exit 1; }
(cd "$SRC" && apt-get -q source giflib >"$ROOT/apt-source.log" 2>&1) ||
  { cat "$ROOT/apt-source.log" >&2; exit 1; }
GIF="$(find "$SRC" -maxdepth 1 -type d -name 'giflib-*' | head -n 1)"
[ -f "$GIF/gif_lib.h" ] || { echo "web-deps.sh: no giflib source in $SRC" >&2; exit 1; }
echo "$GIF" >"$STAMP"
echo "$GIF"
