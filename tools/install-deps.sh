#!/usr/bin/env bash
# Installs, from Debian's packages, whatever of the build and test tools is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-packages.sh \
  build-essential cmake pkg-config \
  dpkg-dev file \
  libsfml-dev libx11-dev libxdamage-dev libfreetype-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb x11-utils xdotool imagemagick \
  lintian appstream desktop-file-utils
