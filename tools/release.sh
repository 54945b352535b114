#!/usr/bin/env bash
# Makes every download of a release, on a Debian 12 machine, in a clean clone:
#     bash tools/release.sh [--dist FOLDER] [PART...]
# leaves in dist/ (or FOLDER), and nothing else:
#   plavorin-<version>.tar.gz                the source, from git
#   plavorin_<version>_amd64.deb             for Debian, Ubuntu and Mint PCs
#   plavorin_<version>_arm64.deb             for the Raspberry Pi
#   Plavorin-<version>-win64-portable.zip    \
#   Plavorin-<version>-win64-setup.exe        } for Windows
#   Plavorin-<version>-win64.msi             /
#   Plavorin-<version>-web.html              the page, one file, for a browser
#   Plavorin-<version>-web.zip               the site, for a web server
#   SHA256SUMS                               the checksums of all of them
# PARTs, by default all of them: source amd64 arm64 windows web.
#
# Byte for byte reproducible: the same commit gives the same files in any
# folder, at any time. The version is the project's (CMakeLists.txt), and
# SOURCE_DATE_EPOCH, the time that every package gives its files, is the
# date of its entry in packaging/changelog. Installs what it needs from
# Debian's packages, builds in folders of its own, and tests nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"

dist="$repo/dist"
if [ "${1:-}" = --dist ]; then
  mkdir -p "$2"
  dist="$(cd "$2" && pwd)"
  shift 2
fi
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(source amd64 arm64 windows web)

# The source tarball is HEAD's: packages built from anything else would not
# be what it holds.
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: the working tree differs from HEAD; commit first" >&2
  exit 1
fi

bash tools/install-deps.sh >&2
version="$(sed -n 's/^project(Plavorin VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)"
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)"
export SOURCE_DATE_EPOCH
# The Windows zip keeps local times, and gzip and tar keep what they are given.
export TZ=UTC

rm -rf "$dist"
mkdir -p "$dist"

source_tarball() {
  # Everything tracked, under one top folder, with the commit's time; gzip
  # without the name and time of a file.
  git archive --format=tar --prefix="plavorin-$version/" HEAD |
    gzip -9n >"$dist/plavorin-$version.tar.gz"
}

# The Debian package as the README's package command makes it, in a folder
# of the release's own, without the tests and benchmarks.
amd64_package() {
  local build="$repo/build-release"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DPLAVORIN_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target package >/dev/null
  cp "$build/plavorin_${version}_amd64.deb" "$dist/"
}

arm64_package() {
  bash tools/build-arm64.sh >/dev/null
  cp "build-arm64/plavorin_${version}_arm64.deb" "$dist/"
}

windows_packages() {
  bash tools/build-windows.sh >/dev/null
  cp build-windows/Plavorin-"$version"-win64-portable.zip \
     build-windows/Plavorin-"$version"-win64-setup.exe \
     build-windows/Plavorin-"$version"-win64.msi "$dist/"
}

web_pages() {
  bash tools/build-web.sh >/dev/null
  cp build-web/Plavorin-"$version"-web.html build-web/Plavorin-"$version"-web.zip "$dist/"
}

for part in "${parts[@]}"; do
  case $part in
    source) source_tarball ;;
    amd64) amd64_package ;;
    arm64) arm64_package ;;
    windows) windows_packages ;;
    web) web_pages ;;
    *) echo "release.sh: no part $part (source, amd64, arm64, windows, web)" >&2; exit 2 ;;
  esac
done

(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort |
  xargs sha256sum >SHA256SUMS)
ls -l "$dist"
