// One cell of a text picture: the character byte exactly as read (code page 437) and its
// attribute byte. Both 0: a cell that was never written.
#pragma once

#include <cstdint>

struct Cell {
    uint8_t Ch = 0;
    uint8_t Attr = 0;

    bool operator==(const Cell&) const = default;
};
