#!/usr/bin/env bash
# Builds FreeType for another system from the Debian source tree that
# tools/fetch-sources.sh left in DEPS/src/freetype, and installs it into
# DEPS/freetype; nothing to do when it is there already.
#     bash tools/build-freetype.sh TOOLCHAIN_FILE DEPS
# Static, and with none of the optional libraries: the program only reads
# the TrueType fonts of its resources. Its warnings are FreeType's own.
set -euo pipefail
toolchain=$1
deps=$2
root="$(cd "$(dirname "$0")/.." && pwd)"

[ -f "$deps/freetype/lib/libfreetype.a" ] && exit 0
cmake -S "$deps/src/freetype" -B "$deps/freetype-build" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DCMAKE_C_FLAGS="-w -ffile-prefix-map=$root=." \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DCMAKE_INSTALL_PREFIX="$deps/freetype" >/dev/null
cmake --build "$deps/freetype-build" -j"$(nproc)" >/dev/null
cmake --install "$deps/freetype-build" >/dev/null
