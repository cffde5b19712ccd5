// Interpreter throughput on the largest legal picture: 160 columns by 5000 rows of coloured
// characters, with a colour change every few cells, fed in blocks of 4096 bytes as the loader does.
#include "tansiscreenpaintbox.h"

#include <QFont>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

std::string TallestArt() {
    std::mt19937 Random(42);
    std::string Art;
    for (int Row = 0; Row < MaxRows; ++Row) {
        for (int Column = 0; Column < MaxColumns;) {
            Art += "\033[" + std::to_string(Random() % 2) + ";" +
                   std::to_string(30 + Random() % 8) + ";" + std::to_string(40 + Random() % 8) +
                   "m";
            for (int Run = 1 + int(Random() % 6); Run > 0 && Column < MaxColumns; --Run, ++Column)
                Art += char(0xB0 + Random() % 48);
        }
        Art += "\r\n";
    }
    return Art;
}

void ProcessBufferTallestArt(benchmark::State& State) {
    static const std::string Art = TallestArt();
    QFont Font;
    TANSIPaintbox Box(&Font);
    const auto* Bytes = reinterpret_cast<const uint8_t*>(Art.data());
    for (auto _ : State) {
        Box.Reset();
        Box.FWidth = MaxColumns;
        for (size_t Offset = 0; Offset < Art.size(); Offset += 4096) {
            if (Box.ProcessBuffer(Bytes + Offset, std::min<size_t>(4096, Art.size() - Offset)))
                break;
        }
        benchmark::DoNotOptimize(Box.FImage.data());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Art.size()));
    State.counters["file_MB"] = double(Art.size()) / 1e6;
    State.counters["rows"] = Box.FLastRow;
}
BENCHMARK(ProcessBufferTallestArt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
