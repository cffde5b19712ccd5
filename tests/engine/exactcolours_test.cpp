// Exact colours in ANSI art: PabloDraw's ESC [ 0|1 ; R ; G ; B t, SGR 38 and 48 with 2;R;G;B or
// 5;N (xterm's 256 colours), how the other SGR codes end or keep them, the cells they colour, and
// how those cells are drawn: in their own colours, whatever the palette, but for the 16 palette
// entries of the 256.
#include "engine_fixture.h"

#include <vector>

namespace {

constexpr uint32_t Rgb(uint32_t R, uint32_t G, uint32_t B) {
    return CellColours::Rgb(R, G, B);
}

struct PenCase {
    const char* Sequences;
    uint8_t Attr; // from 7
    uint32_t Foreground, Background;
};

const std::vector<PenCase> PenCases = {
    // PabloDraw's 24-bit colours.
    {"\033[0;10;20;30t", 0x07, 0, Rgb(10, 20, 30)},
    {"\033[1;10;20;30t", 0x07, Rgb(10, 20, 30), 0},
    {"\033[1;300;20;99999999999t", 0x07, Rgb(255, 20, 255), 0},
    {"\033[1;1;2;3;4;5;6;7;8t", 0x07, Rgb(1, 2, 3), 0},
    {"\033[1;1;2t", 0x07, 0, 0},   // three parameters: a window operation
    {"\033[8;24;80t", 0x07, 0, 0}, // xterm's resize
    {"\033[2;1;2;3t", 0x07, 0, 0}, // neither 0 nor 1
    {"\033[1;1;2;3;t", 0x07, Rgb(1, 2, 3), 0},
    {"\033[1;1;2;t", 0x07, 0, 0}, // a trailing separator is no parameter
    // SGR's 24-bit colours.
    {"\033[38;2;1;2;3m", 0x07, Rgb(1, 2, 3), 0},
    {"\033[48;2;1;2;3m", 0x07, 0, Rgb(1, 2, 3)},
    {"\033[38;2;1;2;3;48;2;4;5;6;1m", 0x0F, Rgb(1, 2, 3), Rgb(4, 5, 6)},
    {"\033[38;2;256;2;3m", 0x07, Rgb(255, 2, 3), 0},
    {"\033[38;2;31;32m", 0x02, 0, 0}, // cut short: 38 alone, then 2, 31 and 32 as usual
    {"\033[48;2;1;2;3", 0x07, 0, 0},  // not ended
    // xterm's 256 colours: the cube, the greys, and the palette for 0 to 15.
    {"\033[38;5;16m", 0x07, Rgb(0, 0, 0), 0},
    {"\033[38;5;196m", 0x07, Rgb(255, 0, 0), 0},
    {"\033[38;5;123m", 0x07, Rgb(135, 255, 255), 0},
    {"\033[38;5;231m", 0x07, Rgb(255, 255, 255), 0},
    {"\033[48;5;232m", 0x07, 0, Rgb(8, 8, 8)},
    {"\033[48;5;255m", 0x07, 0, Rgb(238, 238, 238)},
    {"\033[38;5;300m", 0x07, Rgb(238, 238, 238), 0},
    {"\033[38;5;1m", 0x04, 0, 0},
    {"\033[38;5;9m", 0x0C, 0, 0},
    {"\033[48;5;12m", 0x97, 0, 0},
    {"\033[38;5;196;38;5;3m", 0x06, 0, 0},
    {"\033[38;5m", 0x87, 0, 0},    // no N: 38 alone, then 5 (blink)
    {"\033[38;5;m", 0x87, 0, 0},   // a trailing separator is no N
    {"\033[38;5;;1m", 0x08, 0, 0}, // an empty N is 0
    {"\033[38;9;1m", 0x0F, 0, 0},  // neither 2 nor 5: 38 alone, then 9 and 1
    {"\033[38m", 0x07, 0, 0},
    {"\033[48;1m", 0x0F, 0, 0},
    // What ends and what keeps an exact colour.
    {"\033[1;1;2;3t\033[0;4;5;6t\033[31m", 0x04, 0, Rgb(4, 5, 6)},
    {"\033[1;1;2;3t\033[0;4;5;6t\033[44m", 0x17, Rgb(1, 2, 3), 0},
    {"\033[1;1;2;3t\033[0;4;5;6t\033[0m", 0x07, 0, 0},
    // PabloDraw writes its 24-bit colour after the SGR of its 16-colour stand-in: a later SGR 1
    // asks for the bright palette foreground and SGR 5 for the bright background, and end it.
    {"\033[1;1;2;3t\033[0;4;5;6t\033[1;5m", 0x8F, 0, 0},
    {"\033[1;1;2;3t\033[0;4;5;6t\033[1m", 0x0F, 0, Rgb(4, 5, 6)},
    {"\033[1;1;2;3t\033[0;4;5;6t\033[5m", 0x87, Rgb(1, 2, 3), 0},
    {"\033[1;33m\033[1;1;2;3t\033[1m", 0x0E, 0, 0},
    {"\033[1;1;2;3t\033[1m\033[1;4;5;6t", 0x0F, Rgb(4, 5, 6), 0},
    {"\033[1;1;2;3t\033[7m\033[5m", 0xF0, 0, 0}, // reversed, it is the background
    {"\033[0;4;5;6t\033[7m\033[1m", 0x78, 0, 0}, // and this the foreground
    {"\033[1;1;2;3t\033[38;2;4;5;6m\033[1m", 0x0F, Rgb(4, 5, 6), 0},
    // xterm's colours stay through 1 and 5.
    {"\033[38;2;1;2;3;48;2;4;5;6m\033[1;5m", 0x8F, Rgb(1, 2, 3), Rgb(4, 5, 6)},
    {"\033[38;5;196;48;5;232m\033[1;5m", 0x8F, Rgb(255, 0, 0), Rgb(8, 8, 8)},
    {"\033[0;4;5;6t\033[48;2;7;8;9m\033[5m", 0x87, 0, Rgb(7, 8, 9)},
    {"\033[1;1;2;3t\033[39;49;38;22m", 0x07, Rgb(1, 2, 3), 0},
    {"\033[1;1;2;3t\033[7m", 0x70, 0, Rgb(1, 2, 3)},
    {"\033[1;1;2;3t\033[0;4;5;6t\033[7m", 0x70, Rgb(4, 5, 6), Rgb(1, 2, 3)},
    {"\033[1;1;2;3t\033[7;7m", 0x07, Rgb(1, 2, 3), 0},
    {"\033[38;5;200m\033[38;5;4m", 0x01, 0, 0},
};

class PenTest : public EngineTest, public testing::WithParamInterface<PenCase> {};

TEST_P(PenTest, SetsAttributeAndExactColours) {
    const PenCase& C = GetParam();
    Feed(C.Sequences);
    EXPECT_EQ(Box.FAttr, C.Attr);
    EXPECT_EQ(Box.FColours, (CellColours{C.Foreground, C.Background}));
}

INSTANTIATE_TEST_SUITE_P(ExactColours, PenTest, testing::ValuesIn(PenCases));

// Art as PabloDraw writes it: the second cell's colours.
TEST_F(EngineTest, BoldAndBlinkAfterPabloDrawColoursAskForThePalette) {
    struct Case {
        const char* Art;
        Cell Second;
    };
    const Case Cases[] = {
        {"\033[0m\033[1;166;191;190t\xDB\033[1m\xDB", {0xDB, 0x0F}},       // bright white
        {"\033[0;47m\033[0;192;192;192t\xB2\033[5;30m\xB0", {0xB0, 0xF0}}, // on bright white
        {"\033[0;33;43m\033[1;100;50;0t\xDC\033[1;43m\xB0", {0xB0, 0x6E}}, // yellow on brown
    };
    for (const Case& C : Cases) {
        Box.Reset();
        Feed(C.Art);
        EXPECT_EQ(At(1, 2), C.Second) << C.Art;
        EXPECT_EQ(Box.FImage[1].ColoursAt(2), CellColours{}) << C.Art;
        EXPECT_NE(Box.FImage[1].ColoursAt(1), CellColours{}) << C.Art;
    }
}

TEST_F(EngineTest, CellsCarryTheColoursTheyWereWrittenIn) {
    Feed("A\033[1;1;2;3tB\033[0;4;5;6tC\033[31mD\033[0mE");
    const std::vector<CellColours> Want = {
        {0, 0}, {Rgb(1, 2, 3), 0}, {Rgb(1, 2, 3), Rgb(4, 5, 6)}, {0, Rgb(4, 5, 6)}, {0, 0}};
    for (int Column = 1; Column <= 5; ++Column)
        EXPECT_EQ(Box.FImage[1].ColoursAt(Column), Want[size_t(Column - 1)]) << Column;
    EXPECT_EQ(At(1, 4), (Cell{'D', 4}));
    EXPECT_TRUE(Box.FImage[0].Colours.empty()); // rows without exact colours keep none
    Feed("\r\nplain\033[1;1;2;3t");
    EXPECT_TRUE(Box.FImage[2].Colours.empty());
    Box.Reset();
    EXPECT_EQ(Box.FColours, CellColours{});
}

class ExactDrawing : public EngineTest {
protected:
    void SetUp() override {
        Box.LoadDefaultPalette();
        Box.Canvas.Font = QFont(FallbackFontName, 12); // 8 × 16 cells
    }
    // The colours of the cell on row 1 at Column, drawn.
    std::set<QRgb> ColoursOf(int Column) {
        std::set<QRgb> Colours;
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 8; ++X)
                Colours.insert(Box.Bitmap().pixel((Column - 1) * 8 + X, Y) & 0xFFFFFF);
        return Colours;
    }
    void Draw(std::string_view Art) {
        Box.Reset();
        Feed(Art);
        Box.Render();
    }
    QRgb Entry(int Index) const {
        const TDosColor C = Box.FPalette[Index];
        return qRgb(C.Red, C.Green, C.Blue) & 0xFFFFFF;
    }
};

TEST_F(ExactDrawing, OwnColoursAreDrawnAndThePaletteRecoloursOnlyTheRest) {
    // A full block in 24-bit red on 24-bit blue's background, a half block with only its
    // background exact, a palette cell, and a palette entry of the 256 colours.
    const std::string Art = "\033[1;200;0;0t\033[0;0;0;200t\xDB"
                            "\033[0m\033[33m\033[48;2;0;99;0m\xDC"
                            "\033[0;31mX\033[38;5;10m\xDB";
    Draw(Art);
    EXPECT_EQ(ColoursOf(1), (std::set<QRgb>{0xC80000}));
    EXPECT_EQ(ColoursOf(2), (std::set<QRgb>{0x006300, Entry(6)}));
    EXPECT_EQ(ColoursOf(3), (std::set<QRgb>{Entry(0), Entry(4)}));
    EXPECT_EQ(ColoursOf(4), (std::set<QRgb>{Entry(10)}));

    for (TDosColor& C : Box.FPalette)
        C = TDosColor{1, 2, 3};
    Draw(Art);
    EXPECT_EQ(ColoursOf(1), (std::set<QRgb>{0xC80000}));
    EXPECT_EQ(ColoursOf(2), (std::set<QRgb>{0x006300, 0x010203}));
    EXPECT_EQ(ColoursOf(3), (std::set<QRgb>{0x010203}));
    EXPECT_EQ(ColoursOf(4), (std::set<QRgb>{0x010203}));
}

} // namespace
