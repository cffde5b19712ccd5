// The drawing on demand held to the whole bitmap, pixel for pixel: every area of it, after the
// histories the viewer and the renderer give an engine (a drawing before, its erase colour, a font
// change between), in console, scaled, proportional and own bitmap fonts.
#include "drawingpng.h"
#include "engine_fixture.h"
#include "pngfile.h"

#include <QPainter>

#include <random>

namespace {

// Art whose last cell has a blue background, so that the erase colour after it is not black.
std::string Before() {
    return "\033[1;33;41mbefore\r\n\033[44m" + std::string(79, '\xB2');
}

std::string Generated(int Seed, int Lines, int Width) {
    std::mt19937 Random{uint32_t(Seed)};
    std::string Art;
    for (int Line = 0; Line < Lines; ++Line) {
        for (int N = int(Random() % uint32_t(Width)); N > 0; --N) {
            if (Random() % 5 == 0)
                Art += "\033[" + std::to_string(Random() % 2) + ";" +
                       std::to_string(30 + Random() % 8) + ";" + std::to_string(40 + Random() % 8) +
                       "m";
            uint8_t Byte = uint8_t(Random());
            if (Byte == 10 || Byte == 13 || Byte == 26 || Byte == 27) Byte = 0xDB;
            Art += char(Byte);
        }
        Art += "\r\n";
    }
    return Art;
}

// An XBin with a font of its own: 8 × 8 glyphs of diagonal stripes.
std::string OwnFontXBin() {
    std::string File = "XBIN\x1A";
    File += std::string{char(20), 0, char(3), 0, char(8), char(0x02)};
    for (int Glyph = 0; Glyph < 256; ++Glyph)
        for (int Line = 0; Line < 8; ++Line)
            File += char(0x80 >> ((Glyph + Line) % 8));
    for (int I = 0; I < 60; ++I)
        File += std::string{char('A' + I % 26), char(I * 7)};
    return File;
}

std::string ReadFile(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// A TundraDraw file of 300 cells, each in colours of its own.
std::string TundraColours() {
    std::string File = "\x18TUNDRA24";
    for (int I = 0; I < 300; ++I) {
        File += std::string{char(6), char(0xB1)};
        for (const int Rgb : {I * 40503, I * 9973 + 0x404040})
            File += std::string{0, char(Rgb >> 16), char(Rgb >> 8), char(Rgb)};
    }
    return File;
}

struct Case {
    const char* What;
    QString Family;
    int Size;
    int Resize; // the size after the first drawing, as a redraw at another size does; 0: none
    std::string Name;
    std::string Art;
};

void Prepare(TANSIPaintbox& Box, const Case& C, const TempFolder& Folder, bool OnDemand) {
    Box.Canvas.Font = QFont(C.Family, C.Size);
    Box.LoadDefaultPalette();
    ASSERT_TRUE(Box.LoadFromFile(Folder.Write("before.ans", Before())));
    OnDemand ? Box.RenderOnDemand() : Box.Render();
    Box.Reset();
    Box.ClearCanvas();
    if (C.Resize) Box.Canvas.Font.setPointSize(C.Resize);
    ASSERT_TRUE(Box.LoadFromFile(Folder.Write(C.Name, C.Art)));
    OnDemand ? Box.RenderOnDemand() : Box.Render();
}

TEST(DrawingOnDemand, EveryAreaIsTheWholeBitmapsPixels) {
    const std::vector<Case> Cases = {
        {"console font", FallbackFontName, 12, 0, "a.ans", Generated(1, 40, 90)},
        {"scaled, then larger", FallbackFontName, 7, 21, "b.ans", Generated(2, 30, 80)},
        {"nine-pixel font", "Px IBM VGA9", 15, 0, "c.ans", Generated(3, 20, 80)},
        {"proportional font: narrow and wide boxes", "No Such Font Family", 18, 0, "d.ans",
         Generated(4, 25, 80)},
        {"wide art", FallbackFontName, 12, 0, "e.ans",
         ArtWithSauce(Generated(5, 3, 900), {.TInfo1 = 300})},
        {"own bitmap font at size 18", FallbackFontName, 18, 0, "f.xb", OwnFontXBin()},
        {"shorter than the erased drawing", FallbackFontName, 12, 0, "g.ans", "x"},
        {"own colours: more than a palette holds", FallbackFontName, 12, 0, "h.tnd",
         TundraColours()},
    };
    for (const Case& C : Cases) {
        TempFolder Folder;
        QFont Font;
        TANSIPaintbox Whole(&Font), Demand(&Font);
        Prepare(Whole, C, Folder, false);
        Prepare(Demand, C, Folder, true);
        ASSERT_TRUE(Demand.DrawnOnDemand());
        EXPECT_TRUE(Demand.Bitmap().isNull());
        ASSERT_EQ(Demand.DrawingSize(), Whole.Bitmap().size()) << C.What;
        EXPECT_TRUE(Demand.WholeDrawing() == Whole.Bitmap()) << C.What;
        // Tiles of an odd size, whose edges cut through cells everywhere, put together.
        QImage Tiled(Whole.Bitmap().size(), QImage::Format_RGB32);
        Tiled.fill(Qt::white);
        QPainter Painter(&Tiled);
        for (int Y = 0; Y < Tiled.height(); Y += 41)
            for (int X = 0; X < Tiled.width(); X += 53)
                Painter.drawImage(X, Y, Demand.DrawArea(QRect(X, Y, 53, 41)));
        Painter.end();
        EXPECT_TRUE(Tiled == Whole.Bitmap()) << C.What;
        // Saved band by band, the file is byte for byte the whole bitmap's.
        WritePng(Whole.Bitmap(), QString::fromStdString(Folder.Path("whole.png")));
        WriteDrawingPng(Demand, QString::fromStdString(Folder.Path("demand.png")));
        EXPECT_EQ(ReadFile(Folder.Path("demand.png")), ReadFile(Folder.Path("whole.png")))
            << C.What;
        EXPECT_EQ(std::tie(Demand.FAttr, Demand.FDrawX, Demand.FDrawY),
                  std::tie(Whole.FAttr, Whole.FDrawX, Whole.FDrawY));
        // What is left for the next drawing is the same too.
        Whole.Reset();
        Demand.Reset();
        EXPECT_FALSE(Demand.DrawnOnDemand());
        EXPECT_TRUE(Demand.Bitmap() == Whole.Bitmap()) << C.What;
    }
}

// No bitmap of the drawing's size is made: art far beyond the bitmap budget is drawn on demand,
// and its whole bitmap is refused as before.
TEST(DrawingOnDemand, TheTallestWidestArtNeedsNoBitmap) {
    QFont Font;
    TANSIPaintbox Box(&Font);
    Box.Reset();
    Box.FWidth = MaxColumns;
    const std::string Art = std::string(4999, '\n') + "\033[1;31mx";
    Box.ProcessBuffer(reinterpret_cast<const uint8_t*>(Art.data()), Art.size());
    Box.Canvas.Font = QFont(FallbackFontName, 100);
    Box.RenderOnDemand();
    EXPECT_EQ(Box.DrawingSize(), QSize(10720, 665133));
    const QImage Corner = Box.DrawArea(QRect(0, 4999 * 133, 100, 133));
    EXPECT_EQ(Corner.size(), QSize(100, 133));
    EXPECT_FALSE(Corner.allGray()); // the red x
    EXPECT_THROW(Box.WholeDrawing(), std::runtime_error);
}

} // namespace
