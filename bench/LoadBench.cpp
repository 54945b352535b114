/*
 * Times loading fonts and textures into a fresh Resources on each iteration, with the console
 * muted.
 */
#include "BenchAssets.h"

#include "app/Startup.h"

#include <benchmark/benchmark.h>

// Reading the six files, as at start-up.
static void loadAllResources(benchmark::State& state) {
    // A first, untimed load, which exits if an asset fails.
    benchResources();
    QuietConsole quiet;
    for (auto _ : state) {
        Resources resources;
        benchmark::DoNotOptimize(resources.loadResources(fontPaths, texturePaths));
    }
}
BENCHMARK(loadAllResources)->Unit(benchmark::kMillisecond);
