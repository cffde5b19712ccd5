// The ReadIceDraw reader.
#include "core_fixture.h"

#include <algorithm>
#include <tuple>

namespace {

std::string TwoBytes(unsigned Value) {
    return {char(Value & 0xFF), char(Value >> 8 & 0xFF)};
}

// A run: the pair (1, 0), the count, then the pair to repeat.
std::string RunOf(unsigned Count, char Ch, char Attr) {
    return std::string("\x01\x00", 2) + TwoBytes(Count) + Ch + Attr;
}

// The font and palette that close every test file: glyph bytes counting up, palette bytes
// counting up from 0 (6-bit values, so colour 15 blue is 47).
std::string Tail() {
    std::string Bytes;
    for (int Index = 0; Index < 4096; ++Index)
        Bytes += char(Index * 7 & 0xFF);
    for (int Index = 0; Index < 48; ++Index)
        Bytes += char(Index);
    return Bytes;
}

std::string IceDraw(unsigned X1, unsigned X2, std::string_view CellBytes,
                    const std::string& Closing = Tail()) {
    return std::string("\x04"
                       "1.4") +
           TwoBytes(X1) + TwoBytes(0) + TwoBytes(X2) + TwoBytes(24) + std::string(CellBytes) +
           Closing;
}

std::vector<Cell> Repeated(size_t Count, Cell C) {
    return std::vector<Cell>(Count, C);
}

std::vector<Cell> Joined(std::initializer_list<std::vector<Cell>> Parts) {
    std::vector<Cell> All;
    for (const std::vector<Cell>& Part : Parts)
        All.insert(All.end(), Part.begin(), Part.end());
    return All;
}

struct CellsCase {
    const char* Name;
    unsigned X1, X2;
    std::string CellBytes;
    std::vector<Cell> Expected; // the whole grid, row after row
};

TEST(ReadIceDraw, PairsAndRunsFillRowsAtTheHeadersWidth) {
    const Cell A{'A', 0x1F}, B{'B', 0x2E}, C{'C', 0x43}, D{'D', 0x07};
    const std::vector<CellsCase> Cases = {
        {"pairs fill rows left to right; the last row's rest is blank",
         0,
         2,
         "A\x1F"
         "B\x2E"
         "C\x43"
         "D\x07",
         {A, B, C, D, {}, {}}},
        {"a run repeats its pair, on into the next row",
         0,
         1,
         "A\x1F" + RunOf(3, 'B', 0x2E),
         {A, B, B, B}},
        {"a run of 0 draws nothing", 0, 2, "A\x1F" + RunOf(0, 'B', 0x2E) + "C\x43", {A, C, {}}},
        {"the count takes both its bytes", 0, 258, RunOf(0x103, 'B', 0x2E), Repeated(259, B)},
        {"character 1 with an attribute other than 0 is a smiley, not a run",
         0,
         1,
         "\x01\x04"
         "A\x1F",
         {{1, 4}, A}},
        {"a run repeats even the pair (1, 0)", 0, 1, RunOf(2, 1, 0), {{1, 0}, {1, 0}}},
        {"the left edge counts: x1 = 5, x2 = 7 is three columns wide",
         5,
         7,
         "A\x1F"
         "B\x2E"
         "C\x43"
         "D\x07",
         {A, B, C, D, {}, {}}},
        {"a lone last byte is left out", 0, 1, "A\x1F" + std::string("B"), {A, {}}},
        {"a run without its pair at the end is left out",
         0,
         1,
         "A\x1F" + RunOf(5, 'B', 0x2E).substr(0, 5),
         {A, {}}},
        {"a run without its count at the end is left out",
         0,
         1,
         "A\x1F" + std::string("\x01\x00\x05", 3),
         {A, {}}},
        {"no cells: no rows", 0, 79, "", {}},
        {"runs and pairs mixed", 0, 3, RunOf(2, 'A', 0x1F) + "C\x43" + RunOf(3, 'D', 0x07),
         Joined({Repeated(2, A), {C}, Repeated(3, D), {{}, {}}})},
    };
    for (const CellsCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string File = IceDraw(Case.X1, Case.X2, Case.CellBytes);
        const TextPicture P = ReadIceDraw(Bytes(File));
        const int Width = int(Case.X2 - Case.X1 + 1);
        EXPECT_EQ(P.Width, Width);
        EXPECT_EQ(P.Height, int(Case.Expected.size()) / Width);
        EXPECT_EQ(P.Cells, Case.Expected);
        EXPECT_TRUE(P.Colours.empty());
    }
}

TEST(ReadIceDraw, FontAndPaletteComeFromTheFilesEnd) {
    std::string Closing = Tail();
    // Colour 1: 0, 32, 63; colour 15: bytes with the top bits set count only their low six bits.
    Closing.replace(4096 + 3, 3, std::string("\x00\x20\x3F", 3));
    Closing.replace(4096 + 45, 3, "\x7F\x40\xE1");
    const TextPicture P = ReadIceDraw(Bytes(IceDraw(0, 79, "A\x1F", Closing)));

    ASSERT_TRUE(P.Font.has_value());
    EXPECT_EQ(P.Font->Height, 16);
    EXPECT_EQ(P.Font->Count, 256);
    EXPECT_EQ(P.Font->Rows, std::vector<uint8_t>(Closing.begin(), Closing.begin() + 4096));

    ASSERT_TRUE(P.Palette.has_value());
    const TDosColors& Colors = *P.Palette;
    EXPECT_EQ(Colors[0], (TDosColor{0, 4, 8}));        // 0, 1, 2
    EXPECT_EQ(Colors[1], (TDosColor{0, 130, 255}));    // 0, 32, 63
    EXPECT_EQ(Colors[7], (TDosColor{85, 89, 93}));     // 21, 22, 23
    EXPECT_EQ(Colors[14], (TDosColor{170, 174, 178})); // 42, 43, 44
    EXPECT_EQ(Colors[15], (TDosColor{255, 0, 134}));   // 63, 0, 33
    EXPECT_FALSE(P.Blink);
}

TEST(ReadIceDraw, AnEndOfFileMarkAfterThePaletteIsNotPartOfIt) {
    std::string Closing = Tail();
    Closing.back() = 26; // colour 15's blue, 26 as a 6-bit value: 105
    for (const std::string& CellBytes : {std::string("A\x1F"), "A\x1F" + RunOf(3, 'B', 0x2E)}) {
        const std::string File = IceDraw(0, 1, CellBytes, Closing);
        const TextPicture Plain = ReadIceDraw(Bytes(File));
        const TextPicture Marked = ReadIceDraw(Bytes(File + "\x1A"));
        EXPECT_EQ(Plain.Palette->at(15).Blue, 105);
        EXPECT_EQ(Marked.Palette, Plain.Palette);
        EXPECT_EQ(Marked.Font, Plain.Font);
        EXPECT_EQ(Marked.Cells, Plain.Cells);
    }
}

TEST(ReadIceDraw, FilesThatCannotBeDrawnAreRefusedWithTheReason) {
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"", "iCE Draw mark"},
        {"\x04"
         "1.",
         "iCE Draw mark"},
        {"XBIN" + IceDraw(0, 79, "").substr(4), "iCE Draw mark"},
        {"\x04"
         "2.4" +
             IceDraw(0, 79, "").substr(4),
         "iCE Draw mark"},
        {IceDraw(0, 79, "").substr(0, 12), "cut short: it has 12 bytes, fewer than the 4156"},
        {IceDraw(0, 79, std::string(100, 'A')).substr(0, 4155), "cut short: it has 4155 bytes"},
        {IceDraw(5, 4, "A\x1F"), "column 4, lies left of its left edge, column 5"},
        {IceDraw(0, 4096, "A\x1F"), "4097 columns wide"},
        {IceDraw(0, 65535, "A\x1F"), "65536 columns wide"},
    };
    for (const auto& [File, Reason] : Cases) {
        try {
            ReadIceDraw(Bytes(File));
            ADD_FAILURE() << "not refused: " << Reason;
        } catch (const FormatError& Refused) {
            EXPECT_NE(std::string(Refused.what()).find(Reason), std::string::npos)
                << Refused.what();
        }
    }
}

TEST(ReadIceDraw, CellsBeyondTheLargestPictureAreLeftOut) {
    const Cell B{'B', 0x2E};
    // One column: the rows stop at 65 535. 4 096 columns: the cells stop at 16 M, 4 096 rows.
    for (const auto& [X2, Runs, Rows] :
         std::vector<std::tuple<unsigned, int, int>>{{0, 2, MaxPictureRows}, {4095, 257, 4096}}) {
        std::string CellBytes;
        for (int Index = 0; Index < Runs; ++Index)
            CellBytes += RunOf(0xFFFF, 'B', 0x2E);
        const TextPicture P = ReadIceDraw(Bytes(IceDraw(0, X2, CellBytes)));
        EXPECT_EQ(P.Height, Rows);
        EXPECT_EQ(P.Cells.size(), size_t(X2 + 1) * size_t(Rows));
        EXPECT_EQ(P.Cells.back(), B);
    }
}

TEST(ReadIceDraw, CellsCutAtAnyByteDrawThoseBeforeTheCut) {
    const std::string CellBytes = "A\x1F" + RunOf(4, 'B', 0x2E) + "C\x43\x01\x04" +
                                  RunOf(300, 'D', 7) + "E\x07" + RunOf(1, 'F', 0x70);
    const TextPicture Whole = ReadIceDraw(Bytes(IceDraw(0, 6, CellBytes)));
    size_t Before = 0;
    for (size_t Cut = 0; Cut <= CellBytes.size(); ++Cut) {
        SCOPED_TRACE(Cut);
        const TextPicture P = ReadIceDraw(Bytes(IceDraw(0, 6, CellBytes.substr(0, Cut))));
        size_t Drawn = 0;
        while (Drawn < P.Cells.size() && P.Cells[Drawn] != Cell{})
            ++Drawn;
        EXPECT_GE(Drawn, Before);
        EXPECT_EQ(P.Height, int((Drawn + 6) / 7));
        EXPECT_TRUE(std::equal(P.Cells.begin(), P.Cells.begin() + std::ptrdiff_t(Drawn),
                               Whole.Cells.begin()));
        EXPECT_TRUE(std::all_of(P.Cells.begin() + std::ptrdiff_t(Drawn), P.Cells.end(),
                                [](Cell C) { return C == Cell{}; }));
        Before = Drawn;
    }
    EXPECT_EQ(Before, size_t(1 + 4 + 2 + 300 + 1 + 1));
}

} // namespace
