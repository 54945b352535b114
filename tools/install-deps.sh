#!/usr/bin/env bash
# Installs, from Debian's packages, whatever of the build and test tools is
# missing, on Debian 12 or 13. SFML is not among them: the build fetches
# Debian 12's source package of SFML 2.5.1 and builds it in (dpkg-dev unpacks
# it), with the X, udev, OpenGL and FreeType development files it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-packages.sh \
  build-essential cmake pkg-config \
  dpkg-dev file python3 \
  libx11-dev libxrandr-dev libudev-dev libgl-dev libfreetype-dev libxdamage-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick xfwm4 xfconf dbus mmdebstrap \
  lintian appstream desktop-file-utils
