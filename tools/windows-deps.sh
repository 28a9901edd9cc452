#!/bin/sh
# Cross-builds the libraries the Windows program links (zlib, libpng, giflib, SDL2) from
# Debian's own source packages, and GoogleTest from Debian's googletest, into
# build/windows-deps/prefix, once: a prefix made from the same list is reused. The sources come through a private apt set-up under build/ (its own lists, cache
# and a deb-src list for bookworm and bookworm-updates; the security suite serves no
# sources), so the machine's apt configuration is never touched.
# Usage: tools/windows-deps.sh            prints nothing but the prefix when it is ready
set -eu
cd "$(dirname "$0")/.."
ROOT="$PWD/build/windows-deps"
PREFIX="$ROOT/prefix"
HOST=x86_64-w64-mingw32
STAMP="$PREFIX/.complete"
# What the prefix holds: a prefix made from another list is made again.
LIBRARIES="zlib libpng1.6 giflib libsdl2 googletest"

if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$LIBRARIES" ]; then
  echo "$PREFIX"
  exit 0
fi

JOBS="${JOBS:-6}"
APTDIR="$ROOT/apt"
SRC="$ROOT/src"
rm -rf "$SRC" "$PREFIX" "$ROOT/zlib" "$ROOT/libpng" "$ROOT/giflib" "$ROOT/sdl2" "$ROOT/googletest"
mkdir -p "$APTDIR/lists/partial" "$APTDIR/archives/partial" "$APTDIR/sources.list.d" \
  "$APTDIR/preferences.d" "$SRC" "$PREFIX"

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
(cd "$SRC" && apt-get -q source zlib libpng1.6 giflib libsdl2 >"$ROOT/apt-source.log" 2>&1) ||
  { cat "$ROOT/apt-source.log" >&2; exit 1; }

TOOLCHAIN="$PWD/cmake/mingw-w64-x86_64.cmake"
cross_cmake() {  # source folder, build folder, extra options...
  src="$1"; bld="$2"; shift 2
  cmake -S "$src" -B "$bld" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DLIFE_WINDOWS_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" "$@" >"$bld.log" 2>&1 || { cat "$bld.log" >&2; exit 1; }
  cmake --build "$bld" -j "$JOBS" >>"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; exit 1; }
  cmake --install "$bld" >>"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; exit 1; }
}

# zlib: only the static library (Debian's tarball has no win32/zlib1.rc, which only the
# DLL needs), so only that target is built and its files are copied in by hand.
ZLIB="$(find "$SRC" -maxdepth 1 -type d -name 'zlib-*' | head -n 1)"
cmake -S "$ZLIB" -B "$ROOT/zlib" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
  >"$ROOT/zlib.log" 2>&1 && cmake --build "$ROOT/zlib" --target zlibstatic -j "$JOBS" \
  >>"$ROOT/zlib.log" 2>&1 || { tail -40 "$ROOT/zlib.log" >&2; exit 1; }
mkdir -p "$PREFIX/include" "$PREFIX/lib"
cp "$ZLIB/zlib.h" "$ROOT/zlib/zconf.h" "$PREFIX/include/"
cp "$ROOT/zlib/libzlibstatic.a" "$PREFIX/lib/libz.a"

PNG="$(find "$SRC" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)"
cross_cmake "$PNG" "$ROOT/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX"

# giflib: its makefile builds for Unix only, and the library is a handful of C files.
GIF="$(find "$SRC" -maxdepth 1 -type d -name 'giflib-*' | head -n 1)"
mkdir -p "$ROOT/giflib"
(
  cd "$ROOT/giflib"
  for file in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray; do
    "$HOST-gcc-posix" -O2 -c "$GIF/$file.c" -I"$GIF" -o "$file.o" || exit 1
  done
  "$HOST-ar" rcs "$PREFIX/lib/libgif.a" ./*.o
) >"$ROOT/giflib.log" 2>&1 || { tail -40 "$ROOT/giflib.log" >&2; exit 1; }
cp "$GIF/gif_lib.h" "$PREFIX/include/"

# SDL2 static, so that life.exe needs no DLL beside it.
SDL="$(find "$SRC" -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)"
cross_cmake "$SDL" "$ROOT/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=OFF

# GoogleTest from the source Debian's googletest package installs, for the unit tests.
cross_cmake /usr/src/googletest "$ROOT/googletest" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF

echo "$LIBRARIES" >"$STAMP"
echo "$PREFIX"
