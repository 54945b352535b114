#!/usr/bin/env bash
# Builds Plavorin for the browser on Debian 12 or Debian 13 (with their
# emscripten, 3.1.6 and 3.1.69: the pages' bytes differ between the two, so
# a release is built on Debian 12) and leaves its two pages in build-web/:
#   Plavorin-<version>-web.html  one file that runs from file://, with no
#                                server and no network
#   Plavorin-<version>-web.zip   the site: the page split into its files,
#                                with the manifest, icons and service worker
#                                that make it a web app, for a web server
# Installs what is missing from Debian's packages first (emscripten and
# binaryen). Arguments are passed on to CMake's configure; the site's icons
# are drawn by tools/drawIcon.cpp built for this machine, which a native
# build folder hands over with -DPLAVORIN_HOST_DRAW_ICON=build/tools/drawIcon
# (without it, the build builds its own).
#
#     build-web.sh --variant NAME [CMAKE_ARGS...]
# builds the site alone into build-web/NAME/, as the last build of
# build-web/ with CMAKE_ARGS added: a second version of it, for the web
# tests of an update (with another -DPLAVORIN_CONTACT). It leaves the main
# build folder as it was.
#
# SFML and FreeType are Debian 12's own source packages, fetched with
# apt-get source (tools/fetch-sources.sh), as for the other builds. FreeType
# is built first with emscripten, then SFML inside the program's build, with
# the window module's web backend of web/; both are kept in build-web/ and
# reused by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
out="$root/build-web"
deps="$out/deps"
build="$out/build"
variant=""
if [ "${1:-}" = --variant ]; then
  variant="$2"
  shift 2
fi

bash tools/install-packages.sh \
  emscripten binaryen node-acorn cmake dpkg-dev patch zip >&2
# emcc runs its JavaScript tools with node, which finds Debian's acorn only
# on Debian's own node: another node (a newer one installed by hand) needs
# the path.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

bash tools/fetch-sources.sh "$deps/src" libsfml freetype >&2
bash tools/build-freetype.sh "$root/cmake/emscripten.cmake" "$deps"

# A variant is built in a copy of the main build folder, at the main
# folder's own path, which the copy's cache and objects name: what its
# arguments do not change (SFML, most of the program) is not compiled again.
# The main folder waits under another name meanwhile and comes back whole,
# also after a run stopped halfway.
kept="$out/build.kept"
if [ -d "$kept" ]; then
  rm -rf "$build"
  mv "$kept" "$build"
fi
if [ -n "$variant" ]; then
  rm -rf "${out:?}/$variant"
  mkdir -p "$out/$variant"
  if [ -d "$build" ]; then
    mv "$build" "$kept"
    cp -a "$kept" "$build"
  fi
  trap 'rm -rf "$build"; if [ -d "$kept" ]; then mv "$kept" "$build"; fi' EXIT
fi
cmake -S "$root" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$deps/freetype" \
  -DPLAVORIN_SFML_SOURCE_DIR="$deps/src/libsfml" \
  -DPLAVORIN_FREETYPE_SOURCE_DIR="$deps/src/freetype" "$@" >/dev/null
if [ -n "$variant" ]; then
  # Only the site, in build-web/NAME/.
  rm -f "$build"/Plavorin-*-web.zip
  cmake --build "$build" -j2 --target web_site >/dev/null
  cp "$build"/Plavorin-*-web.zip "$out/$variant/"
  ls -1 "$out/$variant"/*.zip
  exit 0
fi
rm -f "$build"/Plavorin-*-web.html "$build"/Plavorin-*-web.zip
cmake --build "$build" -j2 --target web_packages >/dev/null

# The two pages, and nothing else, beside the folders they were made in.
find "$out" -maxdepth 1 -type f -delete
cp "$build"/Plavorin-*-web.html "$build"/Plavorin-*-web.zip "$out/"
ls -1 "$out"/*.html "$out"/*.zip
