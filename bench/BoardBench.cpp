#include "BenchAssets.h"

#include "board/generateBoard.h"
#include "widgets/Button.h"

#include <benchmark/benchmark.h>

// A board request replaces the previous board of the same value, as when the
// learner asks for the same number again.
static void generateBoardThreeColumns(benchmark::State& state) {
    benchResources();
    QuietConsole quiet;
    std::vector<std::unique_ptr<Widget>> widgets;
    std::vector<Button*> columnButtons;
    int value = int(state.range(0));
    generateBoard(widgets, columnButtons, value, false);
    for (auto _ : state)
        generateBoard(widgets, columnButtons, value, false);
    state.counters["widgets"] = double(widgets.size());
}
BENCHMARK(generateBoardThreeColumns)->Arg(999)->Arg(0)->Unit(benchmark::kMicrosecond);
