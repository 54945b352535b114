#!/usr/bin/env bash
# Builds Plavorin for 64-bit Windows on Debian 12 and leaves its two packages
# in build-windows/:
#   Plavorin-<version>-win64-portable.zip   a folder that runs where unpacked
#   Plavorin-<version>-win64-setup.exe      an installer for the current user
# Installs what is missing from Debian's packages first.
#
# SFML and FreeType are Debian's own source packages, the same versions as
# the Linux build links, fetched with apt-get source (which checks them
# against the archive's signed index) through an apt configuration of this
# folder's own: the machine's apt settings stay as they are. FreeType is
# built first, then SFML inside the program's build; both are kept in
# build-windows/ and reused by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
out="$root/build-windows"
deps="$out/deps"
build="$out/build"

# libsfml-dev and libfreetype-dev: the versions whose sources are fetched, and
# SFML for the icon tool, which runs on this machine during the build.
bash tools/install-packages.sh \
  build-essential cmake dpkg-dev imagemagick \
  libsfml-dev libfreetype-dev googletest \
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis >&2

# "freetype=2.12.1+dfsg-5+deb12u4": the source package and version of a
# binary package installed for this machine (another architecture's may be
# installed beside it).
source_of() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1:$(dpkg --print-architecture)"
}

fetch_sources() {
  [ -d "$deps/src/sfml" ] && [ -d "$deps/src/freetype" ] && return
  local aptDir="$deps/apt"
  rm -rf "$aptDir" "$deps/src"
  mkdir -p "$aptDir/sources" "$aptDir/lists/partial" "$aptDir/cache/archives/partial" \
           "$deps/download"

  # The machine's own entries, turned into source entries: one-line lists
  # and deb822 .sources files alike.
  local list
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" \
      >"$aptDir/sources/$(basename "$list" .list)-src.list"
  done
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$list" >"$aptDir/sources/$(basename "$list")"
  done

  local apt=(apt-get -q
    -o Dir::Etc::SourceList=/dev/null
    -o Dir::Etc::SourceParts="$aptDir/sources"
    -o Dir::State::Lists="$aptDir/lists"
    -o Dir::Cache="$aptDir/cache")
  "${apt[@]}" update >&2
  # apt downloads as its own unprivileged user when it runs as root.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown _apt "$deps/download"
  fi
  (cd "$deps/download" &&
    "${apt[@]}" source "$(source_of libsfml-dev)" "$(source_of libfreetype-dev)" >&2)

  mkdir -p "$deps/src"
  mv "$deps/download"/libsfml-*/ "$deps/src/sfml"
  mv "$deps/download"/freetype-*/ "$deps/src/freetype"
  rm -rf "$deps/download"
}

# Static, and with none of the optional libraries: the program only reads
# the TrueType fonts of its resources. Its warnings are FreeType's own.
build_freetype() {
  [ -f "$deps/freetype/lib/libfreetype.a" ] && return
  cmake -S "$deps/src/freetype" -B "$deps/freetype-build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-w \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DCMAKE_INSTALL_PREFIX="$deps/freetype" >/dev/null
  cmake --build "$deps/freetype-build" -j"$(nproc)" >/dev/null
  cmake --install "$deps/freetype-build" >/dev/null
}

fetch_sources
build_freetype

cmake -S "$root" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$deps/freetype" \
  -DPLAVORIN_SFML_SOURCE_DIR="$deps/src/sfml" \
  -DPLAVORIN_FREETYPE_SOURCE_DIR="$deps/src/freetype" >/dev/null
rm -f "$build"/Plavorin-*-win64-*
cmake --build "$build" -j"$(nproc)" --target windows_packages >/dev/null

# The two packages, and nothing else, beside the folders they were made in.
find "$out" -maxdepth 1 -type f -delete
cp "$build"/Plavorin-*-win64-portable.zip "$build"/Plavorin-*-win64-setup.exe "$out/"
ls -1 "$out"/*.zip "$out"/*.exe
