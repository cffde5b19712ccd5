// The largest legal picture for benchmarks: 160 columns by 5000 rows of shades and blocks, with a
// colour change every one to six cells.
#pragma once

#include "tansiscreenpaintbox.h"

#include <random>
#include <string>

inline std::string TallestArt(unsigned Seed = 42) {
    std::mt19937 Random(Seed);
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

// Feeds Art as the loader does, in blocks of 4096 bytes, into a freshly reset engine.
inline void FeedArt(TANSIPaintbox& Box, const std::string& Art) {
    Box.Reset();
    Box.FWidth = MaxColumns;
    const auto* Bytes = reinterpret_cast<const uint8_t*>(Art.data());
    for (size_t Offset = 0; Offset < Art.size(); Offset += 4096)
        if (Box.ProcessBuffer(Bytes + Offset, std::min<size_t>(4096, Art.size() - Offset))) break;
}
