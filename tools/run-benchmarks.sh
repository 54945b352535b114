#!/usr/bin/env bash
# Installs what is missing, builds, and prints the benchmark tables: board
# building, the heaviest frame, loading, memory over 10,000 boards, then the
# whole program as a process beside its two reference windows. The in-process
# benchmarks run on a virtual display; the process benchmark starts its own.
# Arguments go to the process benchmark, for instance
#     bash tools/run-benchmarks.sh --launcher wine --program path/to/plavorin.exe
# (see bench/ProcessBench.cpp).
#
# With "web" first, it times the browser pages' start-up instead, beside a
# blank page in the same browser run, in Chromium, Firefox and WebKitGTK
# (bench/web/startup.js): it builds the pages (tools/build-web.sh), installs
# Debian's headless Chromium, Firefox ESR, WebKitGTK's WebDriver and Xvfb,
# and puppeteer-core from package-lock.json into build-web/bench, and passes
# the other arguments to the script, for instance
#     bash tools/run-benchmarks.sh web --rounds 50 --engines chromium
# With "web-memory" first, after the same steps, it measures the one-file
# page's memory over a long session in Chromium instead (bench/web/memory.js),
# for instance
#     bash tools/run-benchmarks.sh web-memory --boards 2000
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = web ] || [ "${1:-}" = web-memory ]; then
  benchmark="$1"
  shift
  bash tools/install-packages.sh chromium-headless-shell firefox-esr webkit2gtk-driver xvfb \
    python3 >&2
  # Debian's npm comes with Debian's node; a node installed otherwise
  # brings its own npm.
  command -v npm >/dev/null || bash tools/install-packages.sh nodejs npm >&2
  bash tools/build-web.sh >/dev/null
  mkdir -p build-web/bench
  cp bench/web/package.json bench/web/package-lock.json build-web/bench/
  (cd build-web/bench && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2)
  page="$(ls build-web/Plavorin-*-web.html)"
  rm -rf build-web/bench/site
  python3 -m zipfile -e "$(ls build-web/Plavorin-*-web.zip)" build-web/bench/site
  if [ "$benchmark" = web-memory ]; then
    NODE_PATH="$PWD/build-web/bench/node_modules" node bench/web/memory.js --page "$page" "$@"
    exit
  fi
  NODE_PATH="$PWD/build-web/bench/node_modules" node bench/web/startup.js --page "$page" \
    --site build-web/bench/site/plavorin "$@"
  exit
fi

bash tools/install-deps.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target plavorin plavorin_bench plavorin_process_bench >/dev/null

cd build
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
  bench/plavorin_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    2>&1 | grep -v "vertical sync"'
bench/plavorin_process_bench "$@"
