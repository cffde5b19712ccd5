// The ReadBinaryText reader.
#include "core_fixture.h"

namespace {

// Count cells with characters "A" to "Z" over and over, each with its number as attribute.
std::vector<Cell> NumberedCells(int Count) {
    std::vector<Cell> Cells;
    for (int I = 0; I < Count; ++I)
        Cells.push_back(Cell{uint8_t('A' + I % 26), uint8_t(I)});
    return Cells;
}

std::vector<Cell> Joined(std::vector<Cell> Front, const std::vector<Cell>& Back) {
    Front.insert(Front.end(), Back.begin(), Back.end());
    return Front;
}

TEST(BinaryText, PairsFillRowsOfTheGivenWidth) {
    const std::vector<Cell> Three = {{'A', 0x01}, {'B', 0x02}, {'C', 0x03}};
    struct Case {
        const char* What;
        std::string Art;
        int Width;
        int ExpectedWidth;
        int ExpectedHeight;
        std::vector<Cell> ExpectedCells;
    };
    const std::vector<Case> Cases = {
        {"whole rows", PairBytes(Three), 3, 3, 1, Three},
        {"a partial last row, the rest blank", PairBytes(Three), 2, 2, 2, Joined(Three, {Cell{}})},
        {"a lone last byte dropped", PairBytes(Three) + "\x1a", 3, 3, 1, Three},
        {"a single lone byte", "\x1a", 4, 4, 0, {}},
        {"empty: an empty picture", "", 80, 80, 0, {}},
        {"empty at the default width", "", 0, 160, 0, {}},
        {"0 is 160 columns", PairBytes(NumberedCells(161)), 0, 160, 2,
         Joined(NumberedCells(161), std::vector<Cell>(159))},
        {"every attribute bit kept",
         PairBytes({{0xdb, 0x9c}, {0x00, 0xff}}),
         1,
         1,
         2,
         {{0xdb, 0x9c}, {0x00, 0xff}}},
        {"the widest picture", PairBytes(NumberedCells(4097)), 4096, 4096, 2,
         Joined(NumberedCells(4097), std::vector<Cell>(4095))},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        const TextPicture P = ReadBinaryText(Bytes(C.Art), C.Width);
        EXPECT_EQ(P.Width, C.ExpectedWidth);
        EXPECT_EQ(P.Height, C.ExpectedHeight);
        EXPECT_EQ(P.Cells, C.ExpectedCells);
    }
}

TEST(BinaryText, BitSevenIsABrightBackgroundAndTheFileBringsNothingElse) {
    const TextPicture P = ReadBinaryText(Bytes(PairBytes({{0xdb, 0x9c}})), 80);
    EXPECT_FALSE(P.Blink);
    EXPECT_FALSE(P.Palette);
    EXPECT_FALSE(P.Font);
    EXPECT_TRUE(P.Colours.empty());
}

TEST(BinaryText, SizesBeyondThePictureBoundsAreRefusedWithTheSize) {
    struct Case {
        int Cells;
        int Width;
        std::string Size; // in the refusal; empty: drawn
    };
    const std::vector<Case> Cases = {
        {3, 4097, "4097 x 1"},
        {3, -1, "-1 x 0"},
        {65536, 1, "1 x 65536"},
        {65535, 1, ""}, // the tallest picture
    };
    for (const Case& C : Cases) {
        const std::string Art = PairBytes(NumberedCells(C.Cells));
        const std::string Refusal = RefusalOf([&] { ReadBinaryText(Bytes(Art), C.Width); });
        if (C.Size.empty())
            EXPECT_EQ(Refusal, "");
        else
            EXPECT_NE(Refusal.find(C.Size), std::string::npos) << C.Width << ": " << Refusal;
    }
}

} // namespace
