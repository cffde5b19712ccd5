// The ReadXBin reader.
#include "core_fixture.h"

namespace {

enum XBinFlag : uint8_t {
    PaletteFlag = 1,
    FontFlag = 2,
    CompressFlag = 4,
    NonBlinkFlag = 8,
    Glyphs512Flag = 16,
};

std::string XBinFile(unsigned Width, unsigned Height, unsigned FontHeight, unsigned Flags,
                     const std::string& Rest = "") {
    return "XBIN\x1a" + Uint16LE(Width) + Uint16LE(Height) + char(FontHeight) + char(Flags) + Rest;
}

// Count bytes counting up from First by Step.
std::string Counting(size_t Count, int First = 0, int Step = 1) {
    std::string Text;
    for (size_t I = 0; I < Count; ++I)
        Text += char(First + int(I) * Step);
    return Text;
}

const Cell A{'A', 0x1f}, B{'B', 0x2e}, C{'C', 0x3d};

TEST(XBin, PlainCellsFillThePictureOfTheHeadersSize) {
    struct Case {
        const char* What;
        unsigned Width, Height;
        std::string Data;
        std::vector<Cell> Expected;
    };
    const std::vector<Case> Cases = {
        {"exactly the cells", 3, 1, PairBytes({A, B, C}), {A, B, C}},
        {"rows one after the other", 2, 2, PairBytes({A, B, C, A}), {A, B, C, A}},
        {"short: the rest blank, a lone last byte dropped",
         2,
         2,
         PairBytes({A, B}) + "C",
         {A, B, {}, {}}},
        {"no cells at all", 2, 1, "", {{}, {}}},
        {"data beyond the last cell ignored", 2, 1, PairBytes({A, B, C}), {A, B}},
        {"a height of 0: an empty picture", 5, 0, PairBytes({A, B, C}), {}},
    };
    for (const Case& T : Cases) {
        SCOPED_TRACE(T.What);
        const TextPicture P = ReadXBin(Bytes(XBinFile(T.Width, T.Height, 16, 0, T.Data)));
        EXPECT_EQ(P.Width, int(T.Width));
        EXPECT_EQ(P.Height, int(T.Height));
        EXPECT_EQ(P.Cells, T.Expected);
        EXPECT_FALSE(P.Palette);
        EXPECT_FALSE(P.Font);
    }
}

TEST(XBin, BitSevenBlinksUnlessTheNonBlinkFlagIsSet) {
    const std::string Cells = PairBytes({{0xdb, 0x9c}});
    EXPECT_TRUE(ReadXBin(Bytes(XBinFile(1, 1, 16, 0, Cells))).Blink);
    EXPECT_FALSE(ReadXBin(Bytes(XBinFile(1, 1, 16, NonBlinkFlag, Cells))).Blink);
    // Every other flag set, the unused ones too: palette, 512-glyph font and compressed cells.
    EXPECT_TRUE(
        ReadXBin(Bytes(XBinFile(1, 1, 16, 0xff & ~NonBlinkFlag, std::string(9000, 0)))).Blink);
}

// Six bits widen to eight as ansilove draws them (value << 2 | value >> 4); of a byte above 63
// only the low six bits count, as on a VGA card.
TEST(XBin, ThePaletteIsSixteenColoursOfSixBitsEach) {
    const std::string Palette = Counting(45, 0, 1) + "\x3f\x40\x7f";
    const TextPicture P =
        ReadXBin(Bytes(XBinFile(1, 1, 16, PaletteFlag, Palette + PairBytes({A}))));
    ASSERT_TRUE(P.Palette);
    for (int Colour = 0; Colour < 15; ++Colour) {
        const auto Widen = [](int V) { return uint8_t(V << 2 | V >> 4); };
        EXPECT_EQ((*P.Palette)[Colour],
                  (TDosColor{Widen(3 * Colour), Widen(3 * Colour + 1), Widen(3 * Colour + 2)}))
            << Colour;
    }
    EXPECT_EQ((*P.Palette)[0], (TDosColor{0, 4, 8}));
    EXPECT_EQ((*P.Palette)[15], (TDosColor{255, 0, 255}));
    EXPECT_EQ(P.Cells, std::vector<Cell>{A});
    EXPECT_FALSE(P.Font);
}

TEST(XBin, TheFontHasTheHeadersHeightAnd256Or512Glyphs) {
    struct Case {
        unsigned FontHeight;
        unsigned Flags;
        int Count;
    };
    const std::vector<Case> Cases = {
        {16, FontFlag, 256},
        {1, FontFlag, 256},
        {8, FontFlag | Glyphs512Flag, 512},
        {32, FontFlag | Glyphs512Flag | PaletteFlag, 512}, // the palette comes first
    };
    for (const Case& T : Cases) {
        SCOPED_TRACE(T.FontHeight);
        const std::string Palette = (T.Flags & PaletteFlag) ? std::string(48, '\x2a') : "";
        const std::string Font = Counting(size_t(T.Count) * T.FontHeight, 0, 7);
        const TextPicture P = ReadXBin(
            Bytes(XBinFile(2, 1, T.FontHeight, T.Flags, Palette + Font + PairBytes({A, B}))));
        ASSERT_TRUE(P.Font);
        EXPECT_EQ(P.Font->Height, int(T.FontHeight));
        EXPECT_EQ(P.Font->Count, T.Count);
        EXPECT_EQ(P.Font->Rows, std::vector<uint8_t>(Font.begin(), Font.end()));
        EXPECT_EQ(P.Cells, (std::vector<Cell>{A, B}));
        EXPECT_EQ(P.Palette.has_value(), bool(T.Flags & PaletteFlag));
    }
}

TEST(XBin, WithoutAFontTheFontHeightAndThe512FlagMeanNothing) {
    for (const unsigned FontHeight : {0u, 16u, 33u, 255u}) {
        const TextPicture P =
            ReadXBin(Bytes(XBinFile(1, 1, FontHeight, Glyphs512Flag, PairBytes({A}))));
        EXPECT_FALSE(P.Font) << FontHeight;
        EXPECT_EQ(P.Cells, std::vector<Cell>{A}) << FontHeight;
    }
}

TEST(XBin, CompressedRunsOfEachKind) {
    struct Case {
        const char* What;
        unsigned Width, Height;
        std::string Data;
        std::vector<Cell> Expected;
    };
    const Cell X7{'X', 0x07};
    const std::vector<Case> Cases = {
        {"pairs", 3, 1, "\x02" + PairBytes({A, B, C}), {A, B, C}},
        {"one character, its attributes",
         3,
         1,
         "\x42X\x01\x02\x03",
         {{'X', 1}, {'X', 2}, {'X', 3}}},
        {"one attribute, its characters", 3, 1, "\x82\x07XYZ", {X7, {'Y', 7}, {'Z', 7}}},
        {"one cell repeated", 3, 1, "\xc2X\x07", {X7, X7, X7}},
        {"the kinds one after another",
         7,
         1,
         std::string("\x00", 1) + PairBytes({A}) + "\x41X\x01\x02" + "\x81\x07YZ" + "\xc1X\x07",
         {A, {'X', 1}, {'X', 2}, {'Y', 7}, {'Z', 7}, X7, X7}},
        {"64, the longest run", 64, 1, "\xffX\x07", std::vector<Cell>(64, X7)},
        {"a run goes on into the next row",
         2,
         2,
         "\xc2X\x07" + std::string("\x00", 1) + PairBytes({A}),
         {X7, X7, X7, A}},
        {"a run past the last cell is cut, and the rest ignored",
         2,
         1,
         "\xc9X\x07\xc0Y\x07",
         {X7, X7}},
        {"runs short of the picture: the rest blank", 2, 2, "\xc1X\x07", {X7, X7, {}, {}}},
    };
    for (const Case& T : Cases) {
        SCOPED_TRACE(T.What);
        const TextPicture P =
            ReadXBin(Bytes(XBinFile(T.Width, T.Height, 16, CompressFlag | NonBlinkFlag, T.Data)));
        EXPECT_EQ(P.Cells, T.Expected);
        EXPECT_FALSE(P.Blink);
    }
}

TEST(XBin, ACompressedRunTheDataEndsInsideGivesTheCellsItHoldsWhole) {
    struct Case {
        std::string Data;
        std::vector<Cell> Expected; // then blank cells
    };
    const std::vector<Case> Cases = {
        {"\x03", {}},     {"\x03" + PairBytes({A}) + "B", {A}},
        {"\x43X", {}},    {"\x43X\x01\x02", {{'X', 1}, {'X', 2}}},
        {"\x83\x07", {}}, {"\x83\x07XY", {{'X', 7}, {'Y', 7}}},
        {"\xc3X", {}},    {"\xc0X\x07\xc3", {{'X', 7}}},
    };
    for (const Case& T : Cases) {
        const TextPicture P = ReadXBin(Bytes(XBinFile(4, 2, 16, CompressFlag, T.Data)));
        std::vector<Cell> Expected = T.Expected;
        Expected.resize(8);
        EXPECT_EQ(P.Cells, Expected) << testing::PrintToString(T.Data);
    }
}

TEST(XBin, FilesThatCannotBeDrawnAreRefusedWithTheReason) {
    struct Case {
        const char* What;
        std::string File;
        std::string Refusal; // a part of it
    };
    const std::string Cells = PairBytes({A});
    const std::vector<Case> Cases = {
        {"empty", "", "does not begin with \"XBIN\""},
        {"another kind of file", "XBIM\x1a" + XBinFile(1, 1, 16, 0).substr(5) + Cells,
         "does not begin with \"XBIN\""},
        {"a short header", XBinFile(1, 1, 16, 0).substr(0, 7), "7 of its 11 bytes"},
        {"a header lacking its flags", XBinFile(1, 1, 16, 0).substr(0, 10), "10 of its 11"},
        {"a width of 0", XBinFile(0, 1, 16, 0, Cells), "width of 0"},
        {"a font height of 0", XBinFile(1, 1, 0, FontFlag, Cells),
         "font height of 0; it must be 1 to 32"},
        {"a font height of 33", XBinFile(1, 1, 33, FontFlag, std::string(33 * 256, 0) + Cells),
         "font height of 33; it must be 1 to 32"},
        {"no palette", XBinFile(1, 1, 16, PaletteFlag), "ends inside its palette: 0 of 48"},
        {"a short palette", XBinFile(1, 1, 16, PaletteFlag, std::string(47, 0)),
         "ends inside its palette: 47 of 48"},
        {"no font after the palette",
         XBinFile(1, 1, 16, PaletteFlag | FontFlag, std::string(48, 0)),
         "ends inside its font: 0 of 4096"},
        {"a short font", XBinFile(1, 1, 16, FontFlag, std::string(4095, 0)),
         "ends inside its font: 4095 of 4096"},
        {"a short 512-glyph font",
         XBinFile(1, 1, 16, FontFlag | Glyphs512Flag, std::string(4096, 0)),
         "ends inside its font: 4096 of 8192"},
        {"too wide", XBinFile(4097, 1, 16, 0, Cells), "4097 x 1"},
        {"the widest header", XBinFile(65535, 1, 16, CompressFlag, "\xffX\x07"), "65535 x 1"},
        {"too many cells", XBinFile(4096, 4097, 16, 0, Cells), "4096 x 4097"},
    };
    for (const Case& T : Cases) {
        const std::string Refusal = RefusalOf([&] { ReadXBin(Bytes(T.File)); });
        EXPECT_NE(Refusal.find(T.Refusal), std::string::npos) << T.What << ": " << Refusal;
    }
}

} // namespace
