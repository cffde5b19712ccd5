// Shared helpers of the core tests: bytes built in the test, as a reader takes them, a screen to
// feed bytes to, and files in a temporary folder.
#pragma once

#include "ansiscreen.h"
#include "readers.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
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

// The number of cells of a row up to its last drawn one (a cell with a character or attribute).
inline int DrawnLength(const TextPicture& Picture, int Row) {
    int Length = Picture.Width;
    while (Length > 0 && Picture.At(Row, Length - 1) == Cell{})
        --Length;
    return Length;
}

// A text picture's rows, one string a row up to its last drawn cell, each cell as Format writes
// it and Blank for a cell never drawn (character and attribute 0) before it.
template <class Formatter>
std::vector<std::string> DrawnCells(const TextPicture& Picture, const std::string& Blank,
                                    Formatter Format) {
    std::vector<std::string> Rows;
    for (int Row = 0; Row < Picture.Height; ++Row) {
        std::string Text;
        const int Length = DrawnLength(Picture, Row);
        for (int Column = 0; Column < Length; ++Column) {
            const Cell& C = Picture.At(Row, Column);
            Text += C == Cell{} ? Blank : Format(C);
        }
        Rows.push_back(Text);
    }
    return Rows;
}

// The rows as the characters drawn, '.' for a cell never drawn.
inline std::vector<std::string> DrawnRows(const TextPicture& Picture) {
    return DrawnCells(Picture, ".", [](const Cell& C) { return std::string(1, char(C.Ch)); });
}

// The same rows as the attributes drawn: two hex digits a cell, ".." for a cell never drawn.
inline std::vector<std::string> DrawnAttrs(const TextPicture& Picture) {
    static constexpr char Hex[] = "0123456789abcdef";
    return DrawnCells(Picture, "..", [](const Cell& C) {
        return std::string{Hex[C.Attr >> 4], Hex[C.Attr & 15]};
    });
}

// Bytes in a buffer of their own, exactly as long: reading past them is caught.
inline std::vector<uint8_t> ExactBytes(std::string_view Text) {
    return std::vector<uint8_t>(Text.begin(), Text.end());
}

// Bytes of a text format, read 16 columns wide, and the rows they draw: characters ('.' never
// drawn) and attributes.
struct TextDrawing {
    std::string Name;
    std::string Text;
    std::vector<std::string> Rows;
    std::vector<std::string> Attrs;
};

inline void PrintTo(const TextDrawing& D, std::ostream* Out) {
    *Out << D.Name;
}

inline void ExpectDrawing(const TextPicture& Picture, const TextDrawing& Want) {
    EXPECT_EQ(DrawnRows(Picture), Want.Rows);
    EXPECT_EQ(DrawnAttrs(Picture), Want.Attrs);
}

// A screen of its own for each test, fed bytes as the interpreter takes them.
class ScreenTest : public testing::Test {
protected:
    TAnsiScreen Screen;

    // Feeds the bytes as one block; the result of ProcessBuffer.
    bool Feed(std::string_view Text) {
        return Screen.ProcessBuffer(reinterpret_cast<const uint8_t*>(Text.data()), Text.size());
    }
    const Cell& At(int Row, int Column) const { return Screen.FImage.at(Row)[Column]; }
};
