#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" >/dev/null

# Tests that draw need an X display (24-bit: SFML's GLX setup fails on 16);
# the end-to-end tests start a display of their own for each run. Every test
# case is a process of its own, and without -noreset the server resets when
# one disconnects, refusing whichever test connects at that moment.
cd build
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  ctest --output-on-failure -j"$(nproc)"
