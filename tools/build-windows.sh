#!/usr/bin/env bash
# Builds Plavorin for 64-bit Windows on Debian 12 or 13 and leaves its three
# packages in build-windows/:
#   Plavorin-<version>-win64-portable.zip   a folder that runs where unpacked
#   Plavorin-<version>-win64-setup.exe      an installer for the current user
#   Plavorin-<version>-win64.msi            a package for all users, for
#                                           deployment by school IT
# Installs what is missing from Debian's packages first. Arguments are passed
# on to CMake's configure (-DPLAVORIN_HOST_DRAW_ICON=<a native build>/tools/drawIcon
# spares it building the icon tool and SFML for this machine).
#
# SFML and FreeType are Debian 12's own source packages, FreeType with its
# security updates as Debian 12 ships it, fetched with apt-get source
# (tools/fetch-sources.sh).
# FreeType is built first, then SFML inside the program's build; both are
# kept in build-windows/ and reused by the next run. With --only-install,
# installs what the build needs and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
out="$root/build-windows"
deps="$out/deps"
build="$out/build"

# SFML's development files for the icon tool, which runs on this machine
# during the build.
bash tools/install-packages.sh \
  build-essential cmake dpkg-dev imagemagick \
  libx11-dev libxrandr-dev libudev-dev libgl-dev libfreetype-dev googletest \
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis wixl msitools faketime zip >&2
[ "${1:-}" = --only-install ] && exit 0

# SFML as every build of the program takes it, and FreeType, both from
# Debian 12's archive with its security fixes: the FreeType that Debian 12's
# Linux build links.
bash tools/fetch-sources.sh "$deps/src" libsfml freetype >&2
bash tools/build-freetype.sh "$root/cmake/mingw-w64-x86_64.cmake" "$deps"

cmake -S "$root" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$deps/freetype" \
  -DPLAVORIN_SFML_SOURCE_DIR="$deps/src/libsfml" \
  -DPLAVORIN_FREETYPE_SOURCE_DIR="$deps/src/freetype" "$@" >/dev/null
rm -f "$build"/Plavorin-*-win64-* "$build"/Plavorin-*-win64.msi
cmake --build "$build" -j"$(nproc)" --target windows_packages >/dev/null

# The three packages, and nothing else, beside the folders they were made in.
find "$out" -maxdepth 1 -type f -delete
cp "$build"/Plavorin-*-win64-portable.zip "$build"/Plavorin-*-win64-setup.exe \
  "$build"/Plavorin-*-win64.msi "$out/"
ls -1 "$out"/*.zip "$out"/*.exe "$out"/*.msi
