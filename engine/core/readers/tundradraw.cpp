// TundraDraw (.TND): byte 24 and "TUNDRA24", then a stream of characters and commands drawn in
// 24-bit colour.
//
// The commands:
// - 1, then the row and the column as 32-bit big-endian numbers, counted from 0: moves the cursor;
// - 2, a character, then a colour: sets the foreground and puts the character;
// - 4, a character, then a colour: sets the background and puts the character;
// - 6, a character, then two colours: sets the foreground, then the background, and puts the
//   character.
// A colour is 4 bytes: one unused, then red, green and blue. Every other byte is a character put at
// the cursor in the current colours; the cursor then moves right, and on to the next row when it
// stands past the last column.
//
// Cells keep their colours exactly as the file gives them; their attribute is 7. Characters put
// before any colour command are light grey (0xAAAAAA) on black.
//
// What the reader does with odd files:
// - a command cut off by the end of the file is left out, with its character;
// - a position at the width (one past the last column) is the start of the next row;
// - characters at a column beyond that, or below the largest picture (65 535 rows, 16 M cells),
//   are left out until a position command brings the cursor back;
// - an end-of-file mark (26) as the file's last byte is not drawn: a SAUCE record followed it.
#include "readers.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t Position = 1;
constexpr uint8_t SetForeground = 2;
constexpr uint8_t SetBackground = 4;
constexpr uint8_t SetBoth = 6;
constexpr uint8_t EndOfFileMark = 26;
constexpr int DefaultWidth = 80;
constexpr uint8_t WrittenAttribute = 7;
constexpr uint32_t DefaultForeground = CellColours::Exact | 0xAAAAAA;
constexpr uint32_t DefaultBackground = CellColours::Exact | 0x000000;

uint32_t BigEndian32(ArtBytes Art, size_t At) {
    return uint32_t(Art[At]) << 24 | uint32_t(Art[At + 1]) << 16 | uint32_t(Art[At + 2]) << 8 |
           uint32_t(Art[At + 3]);
}

// The colour at At: an unused byte, then red, green, blue.
uint32_t Colour(ArtBytes Art, size_t At) {
    return CellColours::Exact | (BigEndian32(Art, At) & 0xFFFFFF);
}

bool IsCommand(uint8_t Byte) {
    return Byte == Position || Byte == SetForeground || Byte == SetBackground || Byte == SetBoth;
}

// Runs the stream after the header. The cursor is the index of a cell, row after row, so that
// moving right from the last column is moving to the next row's first; a position beyond the width
// leaves it at Nowhere. Put(Index, Characters, Colours) is called for each stretch of characters
// that lands within the first Limit cells.
template <typename PutFunction>
void RunStream(ArtBytes Stream, int64_t Width, int64_t Limit, PutFunction&& Put) {
    constexpr int64_t Nowhere = int64_t(1) << 62;
    int64_t Cursor = 0;
    CellColours Current{DefaultForeground, DefaultBackground};
    const auto PutCharacters = [&](ArtBytes Characters) {
        if (Characters.empty()) return;
        if (Cursor < Limit)
            Put(Cursor,
                Characters.first(
                    size_t(std::min<int64_t>(int64_t(Characters.size()), Limit - Cursor))),
                Current);
        Cursor = std::min(Cursor + int64_t(Characters.size()), Nowhere);
    };

    const size_t Size = Stream.size();
    size_t At = 0;
    while (At < Size) {
        const uint8_t Byte = Stream[At];
        switch (Byte) {
        case Position: {
            if (Size - At < 9) return;
            const int64_t Row = BigEndian32(Stream, At + 1);
            const int64_t Column = BigEndian32(Stream, At + 5);
            Cursor = Column <= Width ? Row * Width + Column : Nowhere;
            At += 9;
            break;
        }
        case SetForeground:
        case SetBackground:
        case SetBoth: {
            const size_t Length = Byte == SetBoth ? 10 : 6;
            if (Size - At < Length) return;
            if (Byte != SetBackground) Current.Foreground = Colour(Stream, At + 2);
            if (Byte != SetForeground) Current.Background = Colour(Stream, At + Length - 4);
            PutCharacters(Stream.subspan(At + 1, 1));
            At += Length;
            break;
        }
        default: {
            size_t End = At + 1;
            while (End < Size && !IsCommand(Stream[End]))
                ++End;
            // The end-of-file mark a SAUCE record leaves is no character.
            const size_t Drawn = End == Size && Stream[End - 1] == EndOfFileMark ? End - 1 : End;
            PutCharacters(Stream.subspan(At, Drawn - At));
            At = End;
            break;
        }
        }
    }
}

} // namespace

TextPicture ReadTundraDraw(ArtBytes Art, int Width) {
    static constexpr uint8_t Mark[] = {24, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4'};
    if (Art.size() < sizeof Mark || !std::equal(std::begin(Mark), std::end(Mark), Art.begin()))
        throw FormatError("The file does not begin with the TundraDraw mark (\"TUNDRA24\"), so it "
                          "is not a TundraDraw picture.");
    const int64_t Columns = Width == 0 ? DefaultWidth : Width;
    if (Columns < 1 || Columns > MaxPictureColumns)
        throw FormatError("A TundraDraw picture " + std::to_string(Columns) +
                          " columns wide cannot be drawn: the width must be 1 to " +
                          std::to_string(MaxPictureColumns) + ".");
    const ArtBytes Stream = Art.subspan(sizeof Mark);
    const int64_t Limit = std::min<int64_t>(MaxPictureRows, MaxPictureCells / Columns) * Columns;

    // Find the rows the characters fill first, so that the picture is allocated once at its size.
    int64_t Cells = 0;
    RunStream(Stream, Columns, Limit, [&](int64_t Index, ArtBytes Characters, CellColours) {
        Cells = std::max(Cells, Index + int64_t(Characters.size()));
    });

    TextPicture Picture = BlankPicture(Columns, (Cells + Columns - 1) / Columns);
    Picture.Colours.resize(Picture.Cells.size());
    RunStream(Stream, Columns, Cells, [&](int64_t Index, ArtBytes Characters, CellColours Colours) {
        Cell* Target = Picture.Cells.data() + Index;
        for (const uint8_t Character : Characters)
            *Target++ = Cell{Character, WrittenAttribute};
        std::fill_n(Picture.Colours.begin() + Index, Characters.size(), Colours);
    });
    return Picture;
}
