#!/usr/bin/env bash
# Cross-builds the package for 64-bit ARM (Raspberry Pi OS and the other
# arm64 Debians) on a Debian 12 amd64 machine, and leaves it as
#     build-arm64/plavorin_<version>_arm64.deb
# Arguments are passed on to CMake's configure (-DPLAVORIN_CONTACT=...).
#
# First installs, from Debian's packages, whatever is missing: the cross
# compiler, the arm64 development files that SFML needs (X, udev, OpenGL,
# FreeType) beside the amd64 ones (multiarch), and qemu, which runs the arm64
# icon tool during the build and the arm64 program in the tests, with an arm64
# OpenGL for the latter. SFML itself is built in from Debian's source
# package, as in every build; pass -DPLAVORIN_SFML_SOURCE_DIR=... to take a
# tree that another build folder has fetched. With --only-install, installs
# what the build needs and stops: the test command installs everything
# before its first build, so that no build folder sees packages change
# under it.
set -euo pipefail
cd "$(dirname "$0")/.."

# Multiarch keeps a library's amd64 and arm64 copies at one version, so the
# install fails when the two architectures' lists are not of the same moment:
# install-packages.sh reads them just before it installs. Installing the arm64
# libraries may upgrade their amd64 copies (libc6, Mesa) to the archive's
# current versions.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo dpkg --add-architecture arm64
fi
bash tools/install-packages.sh \
  cmake make pkg-config dpkg-dev file gzip \
  g++-aarch64-linux-gnu \
  libx11-dev:arm64 libxrandr-dev:arm64 libudev-dev:arm64 libgl-dev:arm64 libfreetype-dev:arm64 \
  qemu-user-static libgl1-mesa-dri:arm64 libglx-mesa0:arm64 libgl1:arm64
[ "${1:-}" = --only-install ] && exit 0

# The program, the icons and the package only: the tests and benchmarks run
# on the build machine, from the amd64 build (tools/run-tests.sh).
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build-arm64 -j"$(nproc)" --target package
