// The ReadArtworx reader.
#include "core_fixture.h"

#include <array>

namespace {

constexpr size_t PaletteSize = 192;
constexpr size_t FontSize = 4096;
constexpr size_t HeadSize = 1 + PaletteSize + FontSize; // where the cells begin

// An Artworx file: version 1, all 64 palette registers (red, green, blue), a font whose glyph
// rows count up from 0, then the cells.
std::string ArtworxFile(const std::string& Cells,
                        const std::string& Palette = std::string(192, 0)) {
    std::string File(1, '\x01');
    File += Palette;
    for (size_t Row = 0; Row < FontSize; ++Row)
        File += char(Row * 7);
    return File + Cells;
}

TEST(Artworx, CellsAre80ColumnsOfBinaryText) {
    std::vector<Cell> Cells;
    for (int I = 0; I < 81; ++I)
        Cells.push_back(Cell{uint8_t(I), uint8_t(0x80 | I)});
    const TextPicture P = ReadArtworx(Bytes(ArtworxFile(PairBytes(Cells) + "\x1a")));
    ASSERT_EQ(P.Width, 80);
    ASSERT_EQ(P.Height, 2);
    EXPECT_EQ(P.At(0, 79), Cells[79]);
    EXPECT_EQ(P.At(1, 0), Cells[80]);
    EXPECT_EQ(P.At(1, 1), Cell{}); // beyond the cells, and the lone last byte dropped
    EXPECT_FALSE(P.Blink);         // iCE colours: bit 7 is a bright background
    EXPECT_TRUE(P.Colours.empty());
}

TEST(Artworx, TheVersionByteIsNotChecked) {
    for (const char Version : {'\x00', '\x02', '\xff'}) {
        std::string File = ArtworxFile(PairBytes({{'A', 0x1f}}));
        File[0] = Version;
        const TextPicture P = ReadArtworx(Bytes(File));
        EXPECT_EQ(P.At(0, 0), (Cell{'A', 0x1f})) << int(Version);
    }
}

TEST(Artworx, TheFontIsTheFilesSixteenRowGlyphs) {
    const std::string File = ArtworxFile("");
    const TextPicture P = ReadArtworx(Bytes(File));
    ASSERT_TRUE(P.Font);
    EXPECT_EQ(P.Font->Height, 16);
    EXPECT_EQ(P.Font->Count, 256);
    EXPECT_EQ(P.Font->Rows, std::vector<uint8_t>(File.begin() + 1 + PaletteSize, File.end()));
}

// The 16 text colours come from the EGA registers 0-5, 20, 7 and 56-63. Six bits widen to eight
// as ansilove draws them (value << 2 | value >> 4); of a byte above 63 only the low six bits
// count, as on a VGA card.
TEST(Artworx, TheTextColoursComeFromTheirEgaRegisters) {
    constexpr std::array<int, 16> Registers = {0,  1,  2,  3,  4,  5,  20, 7,
                                               56, 57, 58, 59, 60, 61, 62, 63};
    constexpr std::array<uint8_t, 16> Values = {0,  1,  2,  3,  10, 21, 31, 32,
                                                33, 42, 50, 59, 62, 63, 64, 127};
    constexpr std::array<uint8_t, 16> Widened = {0,   4,   8,   12,  40,  85,  125, 130,
                                                 134, 170, 203, 239, 251, 255, 0,   255};
    // Every register holds a colour; the ones not used hold a bright one that must not show.
    std::string Palette(PaletteSize, '\x3f');
    for (size_t Colour = 0; Colour < 16; ++Colour) {
        const size_t At = size_t(Registers[Colour]) * 3;
        Palette[At] = char(Values[Colour]);
        Palette[At + 1] = char(Colour);
        Palette[At + 2] = char(63 - Colour);
    }
    const TextPicture P = ReadArtworx(Bytes(ArtworxFile("", Palette)));
    ASSERT_TRUE(P.Palette);
    for (size_t Colour = 0; Colour < 16; ++Colour) {
        const TDosColor Expected{Widened[Colour], uint8_t(Colour << 2 | Colour >> 4),
                                 uint8_t((63 - Colour) << 2 | (63 - Colour) >> 4)};
        EXPECT_EQ((*P.Palette)[Colour], Expected) << "colour " << Colour;
    }
}

TEST(Artworx, AFileEndingBeforeItsCellsIsRefusedWithThePartItEndsIn) {
    const std::string File = ArtworxFile("");
    struct Case {
        size_t Size;
        std::string Refusal; // a part of it; empty: drawn
    };
    const std::vector<Case> Cases = {
        {0, "empty"},
        {1, "ends inside its palette: 0 of 192 bytes"},
        {100, "ends inside its palette: 99 of 192 bytes"},
        {193, "ends inside its font: 0 of 4096 bytes"},
        {HeadSize - 1, "ends inside its font: 4095 of 4096 bytes"},
        {HeadSize, ""}, // no cells: an empty picture
    };
    for (const Case& C : Cases) {
        const std::string Refusal = RefusalOf([&] { ReadArtworx(Bytes(File).first(C.Size)); });
        if (C.Refusal.empty())
            EXPECT_EQ(Refusal, "") << C.Size;
        else
            EXPECT_NE(Refusal.find(C.Refusal), std::string::npos) << C.Size << ": " << Refusal;
    }
    const TextPicture Empty = ReadArtworx(Bytes(File + "\x1a"));
    EXPECT_EQ(Empty.Width, 80);
    EXPECT_EQ(Empty.Height, 0);
    EXPECT_TRUE(Empty.Palette && Empty.Font);
}

TEST(Artworx, MoreRowsThanAPictureHoldsAreRefusedWithTheSize) {
    const std::string Cells(size_t(2) * 80 * 65536, 'x');
    const std::string Refusal = RefusalOf([&] { ReadArtworx(Bytes(ArtworxFile(Cells))); });
    EXPECT_NE(Refusal.find("80 x 65536"), std::string::npos) << Refusal;
}

} // namespace
