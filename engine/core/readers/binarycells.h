// What the readers of the binary formats share: character and attribute pairs copied into cells
// as video memory holds them, and the 6-bit colour values of a VGA palette widened to 8 bits.
#pragma once

#include "readers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// A cell is laid out as a pair in video memory: the character byte, then its attribute.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, Ch) == 0 && offsetof(Cell, Attr) == 1);

// Copies the (character, attribute) pairs of Pairs into Cells, from the first cell on, as far as
// both reach; a last character without its attribute is dropped. Returns the cells written.
inline size_t CopyCellPairs(std::span<Cell> Cells, ArtBytes Pairs) {
    const size_t Count = std::min(Cells.size(), Pairs.size() / 2);
    if (Count > 0) std::memcpy(Cells.data(), Pairs.data(), Count * 2);
    return Count;
}

// A palette value of the VGA colour registers (0 to 63) as 8 bits: the top bits repeated into
// the low two, so 0 stays 0 and 63 becomes 255. Like the VGA card, only the low six bits count.
inline uint8_t WidenSixBits(uint8_t Value) {
    Value &= 63;
    return uint8_t(Value << 2 | Value >> 4);
}

// A colour of three 6-bit values, red, green and blue, at Rgb.
inline TDosColor SixBitColour(const uint8_t* Rgb) {
    return TDosColor{WidenSixBits(Rgb[0]), WidenSixBits(Rgb[1]), WidenSixBits(Rgb[2])};
}
