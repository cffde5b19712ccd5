// One cell of a text picture: the character byte exactly as read (code page 437) and its
// attribute byte. Both 0: a cell that was never written.
#pragma once

#include <cstdint>

struct Cell {
    uint8_t Ch = 0;
    uint8_t Attr = 0;

    bool operator==(const Cell&) const = default;
};

// The 24-bit colours a cell is given exactly, in place of its attribute's: each is 0xRRGGBB with
// Exact set, or 0 where the attribute's colour stands.
struct CellColours {
    static constexpr uint32_t Exact = 0x1000000;

    uint32_t Foreground = 0;
    uint32_t Background = 0;

    // Colours exactly (R, G, B) and their own.
    static constexpr uint32_t Rgb(uint32_t Red, uint32_t Green, uint32_t Blue) {
        return Exact | (Red & 0xFF) << 16 | (Green & 0xFF) << 8 | (Blue & 0xFF);
    }
    bool Any() const { return (Foreground | Background) != 0; }
    bool operator==(const CellColours&) const = default;
};
