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

// The reason the reader gives for refusing the file, or "" when it draws it.
template <typename Reading> std::string RefusalOf(Reading&& Read) {
    try {
        Read();
        return "";
    } catch (const FormatError& Refused) {
        return Refused.what();
    }
}

// A number as two bytes, low byte first.
inline std::string Uint16LE(unsigned Value) {
    return {char(Value & 0xFF), char(Value >> 8 & 0xFF)};
}

// Cells as the bytes of a binary file: character, attribute, cell after cell.
inline std::string PairBytes(const std::vector<Cell>& Cells) {
    std::string Text;
    for (const Cell& C : Cells) {
        Text += char(C.Ch);
        Text += char(C.Attr);
    }
    return Text;
}

// A cell in test messages: its character and attribute bytes in hexadecimal.
inline void PrintTo(const Cell& C, std::ostream* Out) {
    static constexpr char Hex[] = "0123456789abcdef";
    *Out << '{' << Hex[C.Ch >> 4] << Hex[C.Ch & 15] << ' ' << Hex[C.Attr >> 4] << Hex[C.Attr & 15]
         << '}';
}
