#!/usr/bin/env bash
# Installs what is missing, builds, and prints the benchmark tables: board
# building, the heaviest frame, loading, memory over 10,000 boards, then the
# whole program as a process beside its two reference windows. The in-process
# benchmarks run on a virtual display; the process benchmark starts its own.
# Arguments go to the process benchmark, for instance
#     bash tools/run-benchmarks.sh --launcher wine --program path/to/plavorin.exe
# (see bench/ProcessBench.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target plavorin plavorin_bench plavorin_process_bench >/dev/null

cd build
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
  bench/plavorin_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    2>&1 | grep -v "vertical sync"'
bench/plavorin_process_bench "$@"
