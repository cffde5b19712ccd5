// Shared helpers of the core tests: bytes built in the test, as a reader takes them.
#pragma once

#include "readers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

inline ArtBytes Bytes(std::string_view Text) {
    return ArtBytes(reinterpret_cast<const uint8_t*>(Text.data()), Text.size());
}

// The characters of a picture's row, left to right.
inline std::string RowText(const TextPicture& Picture, int Row) {
    std::string Text;
    for (int Column = 0; Column < Picture.Width; ++Column)
        Text += char(Picture.At(Row, Column).Ch);
    return Text;
}
