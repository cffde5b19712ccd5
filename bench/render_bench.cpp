// Render of the largest legal picture at the default font and size, in one run with the floor
// (filling a bitmap of the same size once) and the direct path (every cell through the canvas's
// text output), so the three figures are comparable.
#include "pixelstore.h"
#include "tallart.h"
#include "tansiscreenpaintbox.h"

#include <QFont>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Picture {
    QFont Font;
    TANSIPaintbox Box{&Font};

    Picture() {
        Box.LoadDefaultPalette();
        Box.Canvas.Font = QFont(DefaultFontName, DefaultFontSize);
    }
    void Load() { FeedArt(Box, Art()); }

    static const std::string& Art() {
        static const std::string Tallest = TallestArt();
        return Tallest;
    }
};

void SetCounters(benchmark::State& State, const QImage& Bitmap) {
    State.SetBytesProcessed(int64_t(State.iterations()) * Bitmap.sizeInBytes());
    State.counters["width"] = Bitmap.width();
    State.counters["height"] = Bitmap.height();
}

// The memory-bound floor: writing every pixel of a bitmap of the same size once.
void FillFloor(benchmark::State& State) {
    Picture P;
    P.Load();
    P.Box.Render();
    QImage Bitmap = P.Box.Bitmap().copy();
    uint32_t Colour = 0xFF000000;
    for (auto _ : State) {
        Bitmap.fill(Colour++);
        benchmark::ClobberMemory();
    }
    SetCounters(State, Bitmap);
}
BENCHMARK(FillFloor)->Unit(benchmark::kMillisecond);

// Render through the glyph cache, as the viewer and the renderer draw: after Reset and loading.
void RenderWithGlyphCache(benchmark::State& State) {
    Picture P;
    for (auto _ : State) {
        State.PauseTiming();
        P.Load();
        State.ResumeTiming();
        P.Box.Render();
        benchmark::ClobberMemory();
    }
    SetCounters(State, P.Box.Bitmap());
}
BENCHMARK(RenderWithGlyphCache)->Unit(benchmark::kMillisecond);

// The first Render of a process: every glyph drawn anew, the bitmap's memory fresh.
void FirstRender(benchmark::State& State) {
    QImage Drawn;
    for (auto _ : State) {
        State.PauseTiming();
        ReleaseSpareBitmapMemory();
        auto P = std::make_unique<Picture>();
        P->Load();
        State.ResumeTiming();
        P->Box.Render();
        benchmark::ClobberMemory();
        State.PauseTiming();
        Drawn = P->Box.Bitmap();
        P.reset();
        State.ResumeTiming();
    }
    SetCounters(State, Drawn);
}
BENCHMARK(FirstRender)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every cell through the canvas's text output: the reference the cache is held to.
void RenderWithTextOutput(benchmark::State& State) {
    Picture P;
    for (auto _ : State) {
        State.PauseTiming();
        P.Load();
        State.ResumeTiming();
        P.Box.RenderWithTextOutput();
        benchmark::ClobberMemory();
    }
    SetCounters(State, P.Box.Bitmap());
}
BENCHMARK(RenderWithTextOutput)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
