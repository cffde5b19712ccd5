// Drawing cells: geometry, colours, the drawing cursor, and the glyph cache held pixel for pixel
// to the canvas's text output on real and generated art in several fonts and sizes.
#include "engine_fixture.h"
#include "fontfallback.h"

#include <QDir>
#include <QFontInfo>

#include <random>

namespace {

class RenderTest : public EngineTest {
protected:
    // The tests below count on these 8 × 16 cells when they work out pixel positions, and on the
    // default palette being loaded.
    void SetUp() override {
        Box.LoadDefaultPalette();
        UseFont(FallbackFontName, 12); // 8 × 16 pixel cells
    }
    void UseFont(const QString& Family, int Size) {
        Box.Canvas.Font.setFamily(Family);
        Box.Canvas.Font.setPointSize(Size);
    }
    // Reads the engine's palette at the time of the call, so expected colours follow whichever
    // palette is loaded.
    QColor Entry(int Index) const {
        const TDosColor C = Box.FPalette[Index];
        return QColor(C.Red, C.Green, C.Blue);
    }
    QColor Pixel(int X, int Y) const { return Box.Bitmap().pixelColor(X, Y); }
    // The colours inside the cell (Column, Row) after rendering, as a set.
    std::set<QRgb> CellColours(int Column, int Row) const {
        // Cells count from 1 and pixels from 0, hence the - 1. A set shows exactly which colours
        // occur: a glyph with blended edges would add some beyond its foreground and background.
        std::set<QRgb> Colours;
        for (int Y = 0; Y < Box.FCellHeight; ++Y)
            for (int X = 0; X < Box.FCellWidth; ++X)
                Colours.insert(Box.Bitmap().pixel((Column - 1) * Box.FCellWidth + X,
                                                  (Row - 1) * Box.FCellHeight + Y));
        return Colours;
    }
};

// The height of 2 × 16 is the one row of the empty picture plus the strip below it.
TEST_F(RenderTest, EmptyPictureIsOneRowOfBlackCellsAndAStrip) {
    Box.Reset();
    Box.Render();
    EXPECT_EQ(Box.Bitmap().size(), QSize(80 * 8, 2 * 16));
    EXPECT_EQ(CellColours(1, 1), std::set<QRgb>{Entry(0).rgb()});
    EXPECT_EQ(CellColours(80, 1), std::set<QRgb>{Entry(0).rgb()});
}

TEST_F(RenderTest, BitmapIsOneCellRowTallerThanTheRowsDrawn) {
    Box.Reset();
    Feed(std::string(25, '\n') + "x");
    ASSERT_EQ(Box.FLastRow, 26);
    // The last row is lowered by hand from 26 to 25, so the height must follow FLastRow and not
    // the rows that were fed: (25 + 1) × 16 = 416.
    Box.FLastRow = 25;
    Box.Render();
    EXPECT_EQ(Box.Bitmap().size(), QSize(640, 416));
}

// The low four bits of the attribute choose the glyph colour and the high four the background, so
// 0x1E is entry 14 on entry 1. The top bit counts as part of the background: 0x8F gives entry 8.
// Bytes 0, 255 and the space leave no ink, so only the background shows, while 0xDB covers its
// whole cell and only the foreground shows.
TEST_F(RenderTest, AttributeSelectsForegroundAndBrightBackground) {
    struct Row {
        uint8_t Ch, Attr;
        std::set<int> Entries;
    };
    for (const Row& R : std::vector<Row>{{'A', 0x1E, {1, 14}},
                                         {'A', 0x8F, {8, 15}},
                                         {0, 0x4E, {4}},
                                         {255, 0x2E, {2}},
                                         {0xDB, 0x1C, {12}},
                                         {' ', 0xF0, {15}}}) {
        Box.Reset();
        // The cell is set directly and not fed, so byte values are drawn without the reader acting
        // on them first.
        Box.FImage[1][1] = Cell{R.Ch, R.Attr};
        Box.Render();
        std::set<QRgb> Wanted;
        for (int E : R.Entries)
            Wanted.insert(Entry(E).rgb());
        EXPECT_EQ(CellColours(1, 1), Wanted) << "cell " << int(R.Ch) << "/" << int(R.Attr);
    }
}

// Rows are drawn to their full width, so drawing ends after column 80 of row 2 and the cursor
// stays at 81 without wrapping to row 3. SGR 31 is red, which is entry 4 in the palette's order.
TEST_F(RenderTest, RenderLeavesTheLastCellsColoursAndCursor) {
    Box.Reset();
    Feed("\033[1;33;44mAB\r\n\033[0;31mC\033[K");
    Box.Render();
    EXPECT_EQ(Box.FAttr, 0x04);
    EXPECT_EQ(Box.Canvas.FontColor, Entry(4));
    EXPECT_EQ(Box.Canvas.BrushColor, Entry(0));
    EXPECT_EQ(std::tie(Box.FDrawX, Box.FDrawY), std::tuple(81, 2));
}

TEST_F(RenderTest, DrawCenteredStartsLeftOfColumn40) {
    Box.Reset();
    Box.ClearCanvas();
    const std::string Banner = "\xB2\xB1\xB0 Quillomarde v0.5 Beta \xB0\xB1\xB2";
    ASSERT_EQ(Banner.size(), 29u);
    Box.DrawCentered(2, 15, Banner);
    // The banner starts at column 26, which is 40 - 29 / 2 in whole numbers, and the cursor ends
    // 29 columns further on.
    EXPECT_EQ(std::tie(Box.FDrawX, Box.FDrawY), std::tuple(26 + 29, 2));
    // The first glyph (dark shade) has ink in its cell at pixel (25 × 8, 16); the cell before it
    // was never drawn.
    const QRect First(25 * 8, 16, 8, 16);
    // A shade character inks only some pixels of its cell, so one pixel in the foreground colour
    // anywhere in it is enough.
    bool Ink = false;
    for (int Y = First.top(); Y <= First.bottom(); ++Y)
        for (int X = First.left(); X <= First.right(); ++X)
            Ink |= Pixel(X, Y) == Entry(15);
    EXPECT_TRUE(Ink);
    EXPECT_NE(Pixel(24 * 8, 16), Entry(15));
}

TEST_F(RenderTest, DrawStringAtKeepsItsAttribute) {
    Box.Reset();
    Box.DrawStringAt(1, 1, 0x1F, "ab");
    EXPECT_EQ(Box.FAttr, 0x1F);
    // Two characters move the cursor from column 1 to 3 and the pixel position to 2 × 8 = 16.
    EXPECT_EQ(std::tie(Box.FDrawX, Box.FDrawY, Box.FPixelX), std::tuple(3, 1, 16));
}

// After SetFgColor the canvas draws glyphs in entry 15 while FAttr still says entry 2, so FAttr
// alone does not tell the glyph colour in use.
TEST_F(RenderTest, SetFgColorChangesOnlyTheGlyphColour) {
    Box.Reset();
    Box.SetAttr(0x12);
    Box.SetFgColor(15);
    EXPECT_EQ(Box.Canvas.FontColor, Entry(15));
    EXPECT_EQ(Box.Canvas.BrushColor, Entry(1));
    EXPECT_EQ(Box.FAttr, 0x12);
}

TEST_F(RenderTest, DefaultFontNameDrawsWithTheConsoleFont) {
    Box.Canvas.Font = QFont(DefaultFontName, DefaultFontSize);
    EXPECT_EQ(QFontInfo(Box.Canvas.Font).family(), FallbackFontName);
    EXPECT_EQ(std::tuple(Box.CharWidth(), Box.CharHeight()), std::tuple(12, 24));
}

TEST_F(RenderTest, AnyFamilyNotInstalledDrawsWithTheConsoleFont) {
    const struct {
        const char* Family;
        const char* Drawn;
    } Rows[] = {{"No Such Font 3000", FallbackFontName},
                {"Px IBM VGA9", "Px IBM VGA9"},
                {"px ibm vga9", "Px IBM VGA9"}, // family names are matched without regard to case
                {"monospace", FallbackFontName}};
    for (const auto& Row : Rows) {
        UseFontFamily(Box.Canvas.Font, Row.Family);
        Box.Canvas.Font.setPointSize(DefaultFontSize);
        // QFontInfo tells the family really used for drawing, while QFont::family gives the name
        // that was asked for; the two checks need both.
        EXPECT_EQ(QFontInfo(Box.Canvas.Font).family(), Row.Drawn) << Row.Family;
        EXPECT_EQ(Box.Canvas.Font.family(), Row.Family); // the name itself is kept for settings
    }
}

// The feed makes 5000 rows, and with the strip 5001. The size in the message, 10720 x 665133, is
// thus 160 columns of 67 pixels by 5001 rows of 133.
TEST_F(RenderTest, TooLargeADrawingRaisesAnErrorAndTheEngineGoesOn) {
    Box.Reset();
    Box.FWidth = MaxColumns;
    Feed(std::string(4999, '\n') + "x");
    UseFont(FallbackFontName, 100);
    try {
        Box.Render();
        FAIL() << "no error raised";
    } catch (const std::runtime_error& Error) {
        EXPECT_NE(std::string(Error.what()).find("too large"), std::string::npos);
        EXPECT_NE(std::string(Error.what()).find("10720 x 665133"), std::string::npos)
            << Error.what();
    }
    UseFont(FallbackFontName, 12);
    Box.Reset();
    Feed("ok");
    Box.Render();
    // The width is 160 cells and not 80, because Reset leaves the FWidth set above as it was.
    EXPECT_EQ(Box.Bitmap().size(), QSize(160 * 8, 2 * 16));
}

// Art with every byte and many attributes, lines of several lengths, and a restore that moves up.
// Random cells in palette colours, and with ExactColours also in 24-bit and 256 colours.
std::string GeneratedArt(bool ExactColours = false) {
    // The fixed seed makes each call with the same argument give the same art, so a failure can be
    // repeated.
    std::mt19937 Random(7);
    const auto Level = [&] { return std::to_string(Random() % 256); };
    std::string Art;
    for (int Line = 0; Line < 30; ++Line) {
        // Lines hold up to 89 characters, so some run past column 80 and wrap.
        for (int N = int(Random() % 90); N > 0; --N) {
            if (Random() % 5 == 0)
                Art += "\033[" + std::to_string(Random() % 2) + ";" +
                       std::to_string(30 + Random() % 8) + ";" + std::to_string(40 + Random() % 8) +
                       (Random() % 3 ? "m" : ";5m");
            // ExactColours is tested first, so without it no random number is drawn here and the
            // palette-only sequence is unaffected by this branch.
            if (ExactColours && Random() % 3 == 0)
                Art += "\033[" + std::to_string(Random() % 2) + ";" + Level() + ";" + Level() +
                       ";" + Level() + "t\033[" + (Random() % 2 ? "38" : "48") + ";5;" + Level() +
                       "m";
            uint8_t Byte = uint8_t(Random());
            // Line feed, carriage return, the end-of-file mark and escape would steer the reader
            // instead of filling a cell, so a shade character takes their place.
            if (Byte == 10 || Byte == 13 || Byte == 26 || Byte == 27) Byte = 0xB1;
            Art += char(Byte);
        }
        Art += "\r\n";
    }
    return Art;
}

// Looks one folder deep only. If the examples are not installed the list is empty, which the
// caller must check, or its test would quietly cover less.
std::vector<std::string> ArtFiles() {
    std::vector<std::string> Files;
    QDir Examples("/usr/share/doc/ansilove/examples");
    for (const QString& Folder : Examples.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& File : QDir(Examples.filePath(Folder)).entryInfoList({"*.ans"}))
            Files.push_back(File.filePath().toStdString());
    return Files;
}

struct FontCase {
    QString Family;
    int Size;
};

// The fonts the cache is held to: the default name and size, whole and fractional scalings of the
// console font, a proportional font standing in for a name that is not installed, and sizes whose
// boxes the cache keeps a byte a pixel.
const std::vector<FontCase> Fonts = {{DefaultFontName, DefaultFontSize},
                                     {FallbackFontName, 12},
                                     {FallbackFontName, 7},
                                     {"Px IBM VGA9", 15},
                                     {"No Such Font Family", 18},
                                     {FallbackFontName, 60}};

// Sizes are compared first so that no pixel is read outside Got. A failed ASSERT leaves only this
// helper, so the caller goes on to its next input.
void ExpectSameImage(const QImage& Got, const QImage& Want, const std::string& What) {
    ASSERT_EQ(Got.size(), Want.size()) << What;
    for (int Y = 0; Y < Want.height(); ++Y)
        for (int X = 0; X < Want.width(); ++X)
            ASSERT_EQ(Got.pixel(X, Y), Want.pixel(X, Y))
                << What << ": first difference at pixel (" << X << ", " << Y << ")";
}

// Draws every input in each font and both palettes twice: by Render on one long-lived engine, and
// by RenderWithTextOutput on a fresh engine. A glyph or colour left in the cache from an earlier
// round shows up as a pixel difference.
TEST(GlyphCache, RendersExactlyWhatTheTextOutputDraws) {
    const std::vector<std::string> Files = ArtFiles();
    ASSERT_FALSE(Files.empty()) << "the ansilove package's examples are missing";
    TempFolder Folder;
    std::vector<std::string> Inputs = Files;
    Inputs.push_back(Folder.Write("generated.ans", GeneratedArt()));
    Inputs.push_back(Folder.Write("exact-colours.ans", GeneratedArt(true)));
    std::string Wide = GeneratedArt(); // the same cells run on at 300 columns
    // Without line breaks the text wraps only at the 300 columns that the SAUCE record gives.
    std::erase_if(Wide, [](char C) { return C == '\r' || C == '\n'; });
    Inputs.push_back(Folder.Write("wide.ans", ArtWithSauce(Wide, {.TInfo1 = 300})));

    QFont Font;
    TANSIPaintbox Cached(&Font); // one engine throughout: its cache must follow font and palette
    for (const FontCase& F : Fonts) {
        for (const bool DefaultPalette : {true, false}) {
            for (const std::string& Input : Inputs) {
                TANSIPaintbox Direct(&Font);
                for (TANSIPaintbox* Box : {&Cached, &Direct}) {
                    Box->Canvas.Font = QFont(F.Family, F.Size);
                    if (DefaultPalette)
                        Box->LoadDefaultPalette();
                    else
                        Box->FPalette = BuiltInPalette;
                    Box->ClearCanvas();
                    Box->Reset();
                    ASSERT_TRUE(Box->LoadFromFile(Input));
                }
                Cached.Render();
                Direct.RenderWithTextOutput();
                ExpectSameImage(Cached.Bitmap(), Direct.Bitmap(),
                                Input + " in " + F.Family.toStdString() + " " +
                                    std::to_string(F.Size));
                // Both ways of drawing must also leave the same attribute and cursor behind, since
                // later drawing starts from them.
                EXPECT_EQ(std::tie(Cached.FAttr, Cached.FDrawX, Cached.FDrawY),
                          std::tie(Direct.FAttr, Direct.FDrawX, Direct.FDrawY));
            }
        }
    }
}

// Guards the font table above: if this name came to be drawn with a fixed-width font, W and i
// would be equally wide and the cache test would no longer cover proportional glyphs.
TEST(GlyphCache, ProportionalFontIsReallyProportional) {
    const QFontMetrics Metrics(QFont("No Such Font Family", 18));
    EXPECT_NE(Metrics.horizontalAdvance('W'), Metrics.horizontalAdvance('i'));
}

} // namespace
