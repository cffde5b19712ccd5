// The full and half blocks fill their share of the cell in whole pixels at every size, so that
// blocks of one colour merge into one area; at sizes where the console font's outline covers
// whole pixels they are exactly what the font draws.
#include "engine_fixture.h"
#include "fontfallback.h"

#include <QPainter>

#include <set>

namespace {

constexpr uint8_t Full = 0xDB, Lower = 0xDC, Left = 0xDD, Right = 0xDE, Upper = 0xDF;
constexpr uint8_t Attr = 0x1F; // bright white on blue

class BlockTest : public EngineTest {
protected:
    void SetUp() override { Box.LoadDefaultPalette(); }

    // Three rows of each block twice over, so that every block meets its own kind on every side.
    void Draw(const QString& Family, int Size) {
        Box.Canvas.Font = QFont(Family, Size);
        Box.ClearCanvas();
        Box.Reset();
        Feed("\033[1;37;44m");
        for (int Row = 0; Row < 3; ++Row)
            for (const uint8_t Block : {Full, Full, Upper, Upper, Lower, Lower, Left, Left, Right,
                                        Right, uint8_t('\r'), uint8_t('\n')})
                Feed(std::string(1, char(Block)));
        Box.Render();
    }

    QRgb Fg() const { return Colour(Attr & 15); }
    QRgb Bg() const { return Colour(Attr >> 4); }
    QRgb Colour(int Entry) const {
        const TDosColor C = Box.FPalette[Entry];
        return qRgb(C.Red, C.Green, C.Blue);
    }
    QRgb Pixel(int Column, int Row, int X, int Y) const {
        return Box.Bitmap().pixel((Column - 1) * Box.FCellWidth + X,
                                  (Row - 1) * Box.FCellHeight + Y);
    }

    // Where the foreground of the cell gives way to the background (or the reverse) along its
    // rows (Across: its columns): the one line, or -1 when a row (column) is not of one colour or
    // the colours change more than once.
    int SplitOf(int Column, int Row, bool Across) const {
        const int Lines = Across ? Box.FCellWidth : Box.FCellHeight;
        const int Along = Across ? Box.FCellHeight : Box.FCellWidth;
        int Split = -1;
        QRgb Previous = 0;
        for (int Line = 0; Line < Lines; ++Line) {
            const QRgb First = Across ? Pixel(Column, Row, Line, 0) : Pixel(Column, Row, 0, Line);
            for (int I = 0; I < Along; ++I)
                if ((Across ? Pixel(Column, Row, Line, I) : Pixel(Column, Row, I, Line)) != First)
                    return -1;
            if (Line > 0 && First != Previous) {
                if (Split >= 0) return -1;
                Split = Line;
            }
            Previous = First;
        }
        return Split;
    }
};

TEST_F(BlockTest, BlocksFillTheirShareOfEveryCellAtEverySize) {
    struct Face {
        QString Family;
        std::vector<int> Sizes;
    };
    std::vector<int> EverySize;
    for (int Size = 6; Size <= 100; ++Size)
        EverySize.push_back(Size);
    for (const Face& F : {Face{FallbackFontName, EverySize}, Face{"Px IBM VGA9", {10, 14, 20}},
                          Face{"DejaVu Sans Mono", {9, 12, 20, 31}}}) {
        for (const int Size : F.Sizes) {
            SCOPED_TRACE(F.Family.toStdString() + " " + std::to_string(Size));
            Draw(F.Family, Size);
            std::set<int> Rows, Columns;
            for (int Row = 1; Row <= 3; ++Row) {
                for (int Column = 1; Column <= 2; ++Column)
                    for (int Y = 0; Y < Box.FCellHeight; ++Y)
                        for (int X = 0; X < Box.FCellWidth; ++X)
                            ASSERT_EQ(Pixel(Column, Row, X, Y), Fg()) << X << ", " << Y;
                for (int Column = 3; Column <= 6; ++Column)
                    Rows.insert(SplitOf(Column, Row, false));
                for (int Column = 7; Column <= 10; ++Column)
                    Columns.insert(SplitOf(Column, Row, true));
                EXPECT_EQ(Pixel(3, Row, 0, 0), Fg());
                EXPECT_EQ(Pixel(5, Row, 0, 0), Bg());
                EXPECT_EQ(Pixel(7, Row, 0, 0), Fg());
                EXPECT_EQ(Pixel(9, Row, 0, 0), Bg());
            }
            ASSERT_EQ(Rows.size(), 1u);
            EXPECT_GT(*Rows.begin(), 0);
            ASSERT_EQ(Columns.size(), 1u);
            EXPECT_GT(*Columns.begin(), 0);
        }
    }
}

// The console font's outline drawn as the text output drew it before blocks were drawn whole.
QImage Outline(const QFont& Font, QChar Glyph, QSize Cell, QRgb Foreground, QRgb Background) {
    QImage Image(Cell, QImage::Format_RGB32);
    Image.setDotsPerMeterX(3780);
    Image.setDotsPerMeterY(3780);
    Image.fill(Background);
    QPainter Painter(&Image);
    Painter.setFont(Font);
    Painter.setPen(QColor(Foreground));
    Painter.drawText(QPoint(0, Painter.fontMetrics().ascent()), QString(Glyph));
    return Image;
}

TEST_F(BlockTest, WhereTheFontCoversWholePixelsTheBlocksAreTheFonts) {
    for (const int Size : {12, 24, 36}) {
        Draw(FallbackFontName, Size);
        const QSize Cell(Box.FCellWidth, Box.FCellHeight);
        int Column = 1;
        for (const char16_t Glyph : {u'█', u'█', u'▀', u'▀', u'▄', u'▄', u'▌', u'▌', u'▐', u'▐'}) {
            const QImage Want = Outline(Box.Canvas.Font, QChar(Glyph), Cell, Fg(), Bg());
            for (int Y = 0; Y < Cell.height(); ++Y)
                for (int X = 0; X < Cell.width(); ++X)
                    ASSERT_EQ(Pixel(Column, 2, X, Y), Want.pixel(X, Y))
                        << "size " << Size << ", column " << Column << " at " << X << ", " << Y;
            ++Column;
        }
    }
}

} // namespace
