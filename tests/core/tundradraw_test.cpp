// The ReadTundraDraw reader.
#include "core_fixture.h"

#include <tuple>

namespace {

std::string Tundra(std::string_view Stream) {
    return "\x18TUNDRA24" + std::string(Stream);
}

std::string FourBytes(uint32_t Value) {
    return {char(Value >> 24), char(Value >> 16 & 0xFF), char(Value >> 8 & 0xFF),
            char(Value & 0xFF)};
}

std::string Position(uint32_t Row, uint32_t Column) {
    return '\x01' + FourBytes(Row) + FourBytes(Column);
}
// A colour command: the command byte, the character, then each colour as an unused byte (the
// test puts a different value there each time) and red, green, blue.
std::string Foreground(char Ch, uint32_t Rgb) {
    return std::string{'\x02', Ch} + FourBytes(0x11000000 | Rgb);
}
std::string Background(char Ch, uint32_t Rgb) {
    return std::string{'\x04', Ch} + FourBytes(0xEE000000 | Rgb);
}
std::string Both(char Ch, uint32_t Fore, uint32_t Back) {
    return std::string{'\x06', Ch} + FourBytes(0x7F000000 | Fore) + FourBytes(0xFF000000 | Back);
}

constexpr uint32_t Grey = 0xAAAAAA;

struct Written {
    int Row, Column;
    char Ch;
    uint32_t Fore = Grey, Back = 0;
};

struct StreamCase {
    const char* Name;
    int Width;
    std::string Stream;
    int Height;
    std::vector<Written> Cells; // every other cell is blank, its colours 0
};

// Checks the whole picture against the cells the case writes.
void ExpectPicture(const TextPicture& P, int Width, int Height, const std::vector<Written>& Cells) {
    ASSERT_EQ(P.Width, Width);
    ASSERT_EQ(P.Height, Height);
    std::vector<Cell> ExpectedCells(size_t(Width) * size_t(Height));
    std::vector<CellColours> ExpectedColours(ExpectedCells.size());
    for (const Written& W : Cells) {
        const size_t Index = size_t(W.Row) * size_t(Width) + size_t(W.Column);
        ExpectedCells[Index] = Cell{uint8_t(W.Ch), 7};
        ExpectedColours[Index] =
            CellColours{CellColours::Exact | W.Fore, CellColours::Exact | W.Back};
    }
    EXPECT_EQ(P.Cells, ExpectedCells);
    EXPECT_EQ(P.Colours, ExpectedColours);
    EXPECT_FALSE(P.Palette.has_value());
    EXPECT_FALSE(P.Font.has_value());
    EXPECT_FALSE(P.Blink);
}

TEST(ReadTundraDraw, CharactersCommandsAndTheCursor) {
    const std::vector<StreamCase> Cases = {
        {"characters run left to right in light grey on black, on to the next row at the width",
         3,
         "ABCD",
         2,
         {{0, 0, 'A'}, {0, 1, 'B'}, {0, 2, 'C'}, {1, 0, 'D'}}},
        {"foreground: the character, then a colour of an unused byte and red, green, blue",
         80,
         Foreground('X', 0x123456) + "Y",
         1,
         {{0, 0, 'X', 0x123456}, {0, 1, 'Y', 0x123456}}},
        {"background",
         80,
         Background('X', 0x654321) + "Y",
         1,
         {{0, 0, 'X', Grey, 0x654321}, {0, 1, 'Y', Grey, 0x654321}}},
        {"both: the foreground first",
         80,
         Both('X', 0x102030, 0x405060) + Foreground('Y', 0x708090),
         1,
         {{0, 0, 'X', 0x102030, 0x405060}, {0, 1, 'Y', 0x708090, 0x405060}}},
        {"position: the row, then the column, from 0",
         4,
         Position(2, 1) + "AB" + Position(0, 3) + "C",
         3,
         {{2, 1, 'A'}, {2, 2, 'B'}, {0, 3, 'C'}}},
        {"a later character takes the cell",
         4,
         "AB" + Position(0, 0) + Foreground('C', 0x0000FF),
         1,
         {{0, 0, 'C', 0x0000FF}, {0, 1, 'B'}}},
        {"a position at the width puts the next character on the next row",
         3,
         Position(0, 3) + "A",
         2,
         {{1, 0, 'A'}}},
        {"beyond the width, characters are left out until a position brings the cursor back",
         3,
         Position(0, 4) + std::string(10, 'A') + Position(0, 1) + "B",
         1,
         {{0, 1, 'B'}}},
        {"rows beyond the largest picture are left out",
         3,
         Position(0xFFFFFFFF, 0) + "A" + Position(0x80000000, 0) + "B" + Position(65535, 0) + "C" +
             Position(1, 2) + "D",
         2,
         {{1, 2, 'D'}}},
        {"control bytes other than the commands are characters, even 26 inside the stream",
         8,
         std::string("\x00\x03\x05\x0A\x0D\x1A\x1B", 7) + "A",
         1,
         {{0, 0, 0},
          {0, 1, 3},
          {0, 2, 5},
          {0, 3, 10},
          {0, 4, 13},
          {0, 5, 26},
          {0, 6, 27},
          {0, 7, 'A'}}},
        {"26 as the last byte is the end-of-file mark", 8, "AB\x1A", 1, {{0, 0, 'A'}, {0, 1, 'B'}}},
        {"26 alone after a position draws nothing", 8, Position(5, 5) + "\x1A", 0, {}},
        {"26 put by a command at the end is a character",
         8,
         "A" + Foreground(26, 0x010203),
         1,
         {{0, 0, 'A'}, {0, 1, 26, 0x010203}}},
        {"a position cut off by the end is left out",
         8,
         "A" + Position(3, 3).substr(0, 8),
         1,
         {{0, 0, 'A'}}},
        {"a colour cut off by the end is left out with its character",
         8,
         "A" + Foreground('X', 0x010203).substr(0, 5),
         1,
         {{0, 0, 'A'}}},
        {"a second colour cut off by the end is left out with the first",
         8,
         "A" + Both('X', 0x010203, 0x040506).substr(0, 9),
         1,
         {{0, 0, 'A'}}},
        {"a position alone draws nothing", 8, Position(5, 5), 0, {}},
        {"nothing after the header: no rows", 8, "", 0, {}},
    };
    for (const StreamCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ExpectPicture(ReadTundraDraw(Bytes(Tundra(Case.Stream)), Case.Width), Case.Width,
                      Case.Height, Case.Cells);
    }
}

TEST(ReadTundraDraw, AWidthOf0Is80Columns) {
    const TextPicture P = ReadTundraDraw(Bytes(Tundra(std::string(81, 'A'))), 0);
    EXPECT_EQ(P.Width, 80);
    EXPECT_EQ(P.Height, 2);
    EXPECT_EQ(P.At(1, 0), (Cell{'A', 7}));
    EXPECT_EQ(P.At(1, 1), Cell{});
}

TEST(ReadTundraDraw, RowsStopAtTheLargestPicture) {
    // One column: 65 535 rows. 4 096 columns: 16 M cells, 4 096 rows.
    const TextPicture Narrow =
        ReadTundraDraw(Bytes(Tundra(Position(65534, 0) + "A" + Position(65535, 0) + "B")), 1);
    EXPECT_EQ(Narrow.Height, MaxPictureRows);
    EXPECT_EQ(Narrow.Cells.back(), (Cell{'A', 7}));
    const TextPicture Wide = ReadTundraDraw(Bytes(Tundra(Position(4096, 0) + "A")), 4096);
    EXPECT_EQ(Wide.Height, 0);
}

TEST(ReadTundraDraw, FilesThatCannotBeDrawnAreRefusedWithTheReason) {
    const std::vector<std::tuple<std::string, int, std::string>> Cases = {
        {"", 80, "TundraDraw mark"},
        {"\x18TUNDRA2", 80, "TundraDraw mark"},
        {"\x19TUNDRA24ABC", 80, "TundraDraw mark"},
        {"\x18TUNDRA25ABC", 80, "TundraDraw mark"},
        {Tundra("ABC"), 4097, "4097 columns wide"},
        {Tundra("ABC"), -1, "-1 columns wide"},
    };
    for (const auto& [File, Width, Reason] : Cases) {
        try {
            ReadTundraDraw(Bytes(File), Width);
            ADD_FAILURE() << "not refused: " << Reason;
        } catch (const FormatError& Refused) {
            EXPECT_NE(std::string(Refused.what()).find(Reason), std::string::npos)
                << Refused.what();
        }
    }
}

TEST(ReadTundraDraw, AFileCutAtAnyByteDrawsWhatItHolds) {
    const std::string Stream = "AB" + Foreground('C', 0x112233) + Position(2, 2) + "DE" +
                               Both('F', 0x445566, 0x778899) + Background('G', 0xAABBCC) +
                               Position(1, 0) + "HI";
    const TextPicture Whole = ReadTundraDraw(Bytes(Tundra(Stream)), 6);
    ASSERT_EQ(Whole.Height, 3);
    int Drawn = 0;
    for (size_t Cut = 0; Cut <= Stream.size(); ++Cut) {
        SCOPED_TRACE(Cut);
        const TextPicture P = ReadTundraDraw(Bytes(Tundra(Stream.substr(0, Cut))), 6);
        EXPECT_LE(P.Height, Whole.Height);
        int Cells = 0;
        for (size_t Index = 0; Index < P.Cells.size(); ++Index) {
            if (P.Cells[Index] == Cell{}) continue;
            ++Cells;
            EXPECT_EQ(P.Cells[Index], Whole.Cells[Index]);
            EXPECT_EQ(P.Colours[Index], Whole.Colours[Index]);
        }
        EXPECT_GE(Cells, Drawn);
        Drawn = Cells;
    }
    EXPECT_EQ(Drawn, 9);
}

} // namespace
