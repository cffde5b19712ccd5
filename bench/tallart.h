// The largest legal picture for benchmarks: 160 columns by 5000 rows of shades and blocks, with a
// colour change every one to six cells: palette colours, or 24-bit ones as today's editors write
// them (PabloDraw's ESC [ 1 ; R ; G ; B t for the foreground, 0 for the background).
#pragma once

#include "tansiscreenpaintbox.h"

#include <random>
#include <string>

enum class ArtColours { Palette, TrueColour };

inline std::string TallestArt(unsigned Seed = 42, ArtColours Colours = ArtColours::Palette) {
    std::mt19937 Random(Seed);
    const auto Level = [&] { return std::to_string(Random() % 256); };
    std::string Art;
    for (int Row = 0; Row < MaxRows; ++Row) {
        for (int Column = 0; Column < MaxColumns;) {
            if (Colours == ArtColours::Palette)
                Art += "\033[" + std::to_string(Random() % 2) + ";" +
                       std::to_string(30 + Random() % 8) + ";" + std::to_string(40 + Random() % 8) +
                       "m";
            else
                for (const char* Which : {"1;", "0;"})
                    Art += "\033[" + std::string(Which) + Level() + ";" + Level() + ";" + Level() +
                           "t";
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
