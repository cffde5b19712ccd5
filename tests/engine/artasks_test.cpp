// Drawing as the art asks: the SAUCE record's font mapped to an installed face, nine-pixel letters
// (the face's own, or a ninth column added), the stretch of a 4:3 screen; none of it unless asked.
#include "engine_fixture.h"
#include "thumbnail.h"

namespace {

// Rows of a line character, a letter, a block and the three shades, in the colours of attribute
// 0x1E.
const std::string Art =
    "\033[1;33;44m" + std::string(10, '\xC4') + "AAAA" + "\xDB\xDB" + "\xB0\xB1\xB2";

// The art with a record naming Font, with flags Flags (bits 1-2 letters, 3-4 aspect).
std::string WithHints(const std::string& Font, uint8_t Flags) {
    std::string Record = SauceRecord({});
    Record[105] = char(Flags);
    std::string Name = Font;
    Name.resize(22, '\0');
    Record.replace(106, 22, Name);
    return Art + '\x1A' + Record;
}

constexpr uint8_t NineWide = 0x04, EightWide = 0x02, Legacy = 0x08;

class ArtAsksTest : public EngineTest {
protected:
    TempFolder Folder;
    void SetUp() override {
        Box.LoadDefaultPalette();
        Box.Canvas.Font = QFont(FallbackFontName, 12); // 8 × 16 cells
    }
    void Draw(const std::string& File, bool AsArtAsks) {
        Box.FAsArtAsks = AsArtAsks;
        Box.Reset();
        ASSERT_TRUE(Box.LoadFromFile(Folder.Write("art.ans", File)));
        Box.RenderOnDemand();
    }
};

TEST_F(ArtAsksTest, FontAndLetterWidthComeFromTheRecordOnlyWhenAsked) {
    struct Row {
        const char* What;
        std::string File;
        bool Asked;
        QString Family;
        int CellWidth, CellHeight;
    };
    for (const Row& R : std::vector<Row>{
             {"not asked", WithHints("IBM VGA", NineWide), false, FallbackFontName, 8, 16},
             {"IBM VGA, 9 wide: the 9-pixel face", WithHints("IBM VGA", NineWide), true,
              "Px IBM VGA9", 9, 16},
             {"IBM EGA, 8 wide", WithHints("IBM EGA", EightWide), true, "Px IBM EGA8", 8, 14},
             {"no name, 9 wide: the user's font and a ninth column", WithHints("", NineWide), true,
              FallbackFontName, 9, 16},
             {"an unknown name keeps the user's font", WithHints("Foo Font", 0), true,
              FallbackFontName, 8, 16},
             {"no record", Art, true, FallbackFontName, 8, 16}}) {
        Draw(R.File, R.Asked);
        EXPECT_EQ(QFontInfo(Box.DrawingFont()).family(), R.Family) << R.What;
        EXPECT_EQ(Box.FCellWidth, R.CellWidth) << R.What;
        EXPECT_EQ(Box.DrawingSize(), QSize(80 * R.CellWidth, 2 * R.CellHeight)) << R.What;
    }
}

// Every face is drawn at the console font's scale, whole screen pixels per glyph pixel: at size 12
// one (16 pixels, the console font's 8 × 16 grid 1:1), at 24 two, and between the two the nearest
// (18, one and a half, as two), at least one. The user's font keeps the size as it is.
TEST_F(ArtAsksTest, EveryFaceIsDrawnAtTheConsoleFontsScale) {
    struct Row {
        std::string Font;
        uint8_t Flags;
        bool Asked;
        int Size;
        std::pair<int, int> Cell;
    };
    for (const Row& R : std::vector<Row>{
             {"IBM VGA", EightWide, true, 12, {8, 16}},
             {"IBM VGA", EightWide, true, 18, {16, 32}},
             {"IBM VGA", EightWide, true, 24, {16, 32}},
             {"IBM VGA", NineWide, true, 24, {18, 32}},
             {"IBM VGA50", EightWide, true, 12, {8, 8}},
             {"IBM VGA50", EightWide, true, 24, {16, 16}},
             {"IBM VGA50", EightWide, true, 6, {8, 8}},
             {"IBM VGA50", EightWide, true, 17, {8, 8}},
             {"IBM VGA50", EightWide, true, 30, {24, 24}},
             {"IBM EGA43", NineWide, true, 12, {9, 8}}, // a ninth column of one glyph pixel
             {"IBM EGA43", NineWide, true, 24, {18, 16}},
             {"IBM EGA", EightWide, true, 12, {8, 14}},
             {"IBM EGA", NineWide, true, 18, {18, 28}},
             {"IBM VGA25G", EightWide, true, 12, {8, 19}},
             {"IBM VGA25G", EightWide, true, 100, {64, 152}},
             {"Amiga Topaz 2+", 0, true, 24, {16, 32}},
             {"IBM VGA50", EightWide, false, 18, {12, 24}},
             {"Foo Font", EightWide, true, 18, {12, 24}}}) {
        Box.Canvas.Font.setPointSize(R.Size);
        Draw(WithHints(R.Font, R.Flags), R.Asked);
        const std::pair<int, int> Cell(Box.FCellWidth, Box.FCellHeight);
        EXPECT_EQ(Cell, R.Cell) << R.Font << " at " << R.Size << (R.Asked ? ", as asked" : "");
    }
}

// At size 12 each glyph pixel is one pixel in one of its cell's two colours, the shades' dots
// included; at 24 each is a square of two by two, the same drawing twice as large.
TEST_F(ArtAsksTest, GlyphPixelsAreWholeScreenPixels) {
    const auto Rgb = [](TDosColor C) { return qRgb(C.Red, C.Green, C.Blue); };
    const std::array<QRgb, 3> Colours = {qRgb(0, 0, 0), Rgb(Box.FPalette[1]),
                                         Rgb(Box.FPalette[14])};
    for (const auto& [Font, Flags] :
         std::vector<std::pair<std::string, uint8_t>>{{"IBM VGA", NineWide},
                                                      {"IBM VGA50", EightWide},
                                                      {"IBM EGA43", NineWide},
                                                      {"IBM EGA", EightWide},
                                                      {"IBM VGA25G", EightWide}}) {
        Box.Canvas.Font.setPointSize(12);
        Draw(WithHints(Font, Flags), true);
        const QImage One = Box.WholeDrawing();
        for (int Y = 0; Y < One.height(); ++Y)
            for (int X = 0; X < One.width(); ++X)
                ASSERT_NE(std::find(Colours.begin(), Colours.end(), One.pixel(X, Y)), Colours.end())
                    << Font << " at " << X << ", " << Y;
        Box.Canvas.Font.setPointSize(24);
        Draw(WithHints(Font, Flags), true);
        const QImage Two = Box.WholeDrawing();
        ASSERT_EQ(Two.size(), One.size() * 2) << Font;
        for (int Y = 0; Y < Two.height(); ++Y)
            for (int X = 0; X < Two.width(); ++X)
                ASSERT_EQ(Two.pixel(X, Y), One.pixel(X / 2, Y / 2))
                    << Font << " at " << X << ", " << Y;
    }
}

// VGA drew the ninth column of the line characters 0xC0 to 0xDF as a copy of the eighth, and left
// it blank for the others.
TEST_F(ArtAsksTest, TheNinthColumnRunsLinesOnAndLeavesLettersApart) {
    Draw(WithHints("", NineWide), true);
    const QImage Drawn = Box.WholeDrawing();
    const QRgb Blue = Drawn.pixel(9 * 10, 0); // the letter's background, above its ink
    for (int Y = 0; Y < 16; ++Y) {
        EXPECT_EQ(Drawn.pixel(8, Y), Drawn.pixel(7, Y)) << Y; // "─" runs on
        EXPECT_EQ(Drawn.pixel(9 * 10 + 8, Y), Blue) << Y;     // "A" does not
    }
}

TEST_F(ArtAsksTest, LegacyAspectStretchesByWholeRows) {
    struct Row {
        uint8_t Flags;
        int Numerator, Denominator;
    };
    for (const Row& R : std::vector<Row>{
             {Legacy, 27, 20}, {Legacy | NineWide, 27, 20}, {Legacy | EightWide, 6, 5}}) {
        Draw(WithHints("", R.Flags), false);
        const QImage Square = Box.WholeDrawing();
        Draw(WithHints("", R.Flags), true);
        const QImage Stretched = Box.WholeDrawing();
        const int Height = (Square.height() * R.Numerator + R.Denominator / 2) / R.Denominator;
        ASSERT_EQ(Box.DrawingSize().height(), Height) << int(R.Flags);
        if (R.Flags & NineWide) continue; // wider cells: compared by size only
        ASSERT_EQ(Stretched.size(), QSize(Square.width(), Height));
        for (int Y = 0; Y < Height; ++Y)
            ASSERT_EQ(0, std::memcmp(Stretched.constScanLine(Y),
                                     Square.constScanLine(Y * Square.height() / Height),
                                     size_t(Square.bytesPerLine())))
                << "row " << Y;
    }
}

// A thumbnail shows the first screen in the shape the art asks for, as the view does.
TEST_F(ArtAsksTest, ThumbnailsTakeTheStretchToo) {
    const std::string File = WithHints("", Legacy);
    Box.FAsArtAsks = false;
    Box.Reset();
    ASSERT_TRUE(Box.LoadFromFile(Folder.Write("art.ans", File)));
    const QImage Square = ArtThumbnail(Box, 256);
    Box.FAsArtAsks = true;
    Box.Reset();
    ASSERT_TRUE(Box.LoadFromFile(Folder.Write("art.ans", File)));
    const QImage Stretched = ArtThumbnail(Box, 256);
    EXPECT_EQ(Square.size(), QSize(256, 256 * 16 / 640));
    EXPECT_EQ(Stretched.height(), 22 * 256 / 640); // 16 rows shown as 22, then fitted
}

} // namespace
