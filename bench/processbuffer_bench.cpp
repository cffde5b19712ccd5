// Interpreter throughput on the largest legal picture: 160 columns by 5000 rows of coloured
// characters, with a colour change every few cells (palette colours, or 24-bit ones), fed in
// blocks of 4096 bytes as the loader does.
#include "tallart.h"
#include "tansiscreenpaintbox.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace {

void Feed(benchmark::State& State, const std::string& Art) {
    QFont Font;
    TANSIPaintbox Box(&Font);
    for (auto _ : State) {
        FeedArt(Box, Art);
        benchmark::DoNotOptimize(Box.FImage[1]);
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Art.size()));
    State.counters["file_MB"] = double(Art.size()) / 1e6;
    State.counters["rows"] = Box.FLastRow;
}

void ProcessBufferTallestArt(benchmark::State& State) {
    static const std::string Art = TallestArt();
    Feed(State, Art);
}
BENCHMARK(ProcessBufferTallestArt)->Unit(benchmark::kMillisecond);

void ProcessBufferTallestTrueColourArt(benchmark::State& State) {
    static const std::string Art = TallestArt(42, ArtColours::TrueColour);
    Feed(State, Art);
}
BENCHMARK(ProcessBufferTallestTrueColourArt)->Unit(benchmark::kMillisecond);

} // namespace
