// Drawing the whole cell buffer onto the bitmap.
#include "tansiscreenpaintbox.h"

#include <algorithm>
#include <cstring>

namespace {

// Cells holding 0 or 255 are drawn as spaces in their own colours.
uint8_t DrawnByte(uint8_t Ch) {
    return Ch == 0 || Ch == 255 ? ' ' : Ch;
}

// Copies Count pixels; the common cell widths get a copy of fixed size.
inline void CopyPixels(QRgb* Target, const QRgb* Source, int Count) {
    switch (Count) {
    case 8: std::memcpy(Target, Source, 8 * sizeof(QRgb)); break;
    case 9: std::memcpy(Target, Source, 9 * sizeof(QRgb)); break;
    case 12: std::memcpy(Target, Source, 12 * sizeof(QRgb)); break;
    case 16: std::memcpy(Target, Source, 16 * sizeof(QRgb)); break;
    default: std::memcpy(Target, Source, size_t(Count) * sizeof(QRgb)); break;
    }
}

} // namespace

void TANSIPaintbox::StartRender(int Rows, int CoveredHeight) {
    // Rows 1 to Rows are drawn; a strip one cell high stays below them. Nothing is erased.
    SetBitmapSize(FWidth * FCellWidth, (Rows + 1) * FCellHeight, CoveredHeight);
}

void TANSIPaintbox::FinishRender() {
    // As if every cell had been drawn in turn: the last cell's attribute colours, the cursor just
    // past it.
    SetAttr(FImage[FLastRow][FWidth].Attr);
    MoveDrawCursor(FWidth + 1, FLastRow);
}

void TANSIPaintbox::Render() {
    RenderRows(FLastRow);
}

void TANSIPaintbox::RenderFirstRows(int Rows) {
    RenderRows(std::max(0, std::min(Rows, FLastRow)));
}

// The cell size and the glyphs of the font and palette in use. Where every glyph box fills its
// cell, rows 1 to Rows need no preparing: every pixel of them is written by their cells; the
// height they cover is returned. A small drawing is prepared whole rather than its font measured.
int TANSIPaintbox::PrepareGlyphs(int Rows) {
    MeasureCell();
    const TDosColors& Palette = FLook.Palette ? *FLook.Palette : FPalette;
    if (FLook.Font)
        FGlyphs.Use(*FLook.Font, QSize(FCellWidth, FCellHeight), Palette);
    else if (AskedHints())
        FGlyphs.Use(DrawingFont(), Palette, AskedShape());
    else
        FGlyphs.Use(Canvas.Font, Palette);
    constexpr int64_t SmallDrawingCells = 80 * 25; // one screen
    const bool BoxesFillCells = int64_t(FWidth) * Rows > SmallDrawingCells &&
                                FGlyphs.BoxHeight() >= FCellHeight &&
                                FGlyphs.NarrowestBox() >= FCellWidth;
    return BoxesFillCells ? Rows * FCellHeight : 0;
}

void TANSIPaintbox::RenderRows(int Rows) {
    StartRender(Rows, PrepareGlyphs(Rows));
    if (!FBitmap.isNull()) {
        std::vector<GlyphRun> Runs(static_cast<size_t>(FWidth));
        for (int Row = 1; Row <= Rows; ++Row)
            DrawRow(Row, FBitmap, FBitmap.rect(), Runs);
    }
    FinishRender();
}

// The glyph a cell shows and the attribute that colours it: ANSI art and pictures without their
// own glyphs show bytes 0 and 255 blank; a 512-glyph font takes attribute bit 3 for its upper
// half; blinking cells show their background without the bright bit, and in the hidden phase their
// glyph in the background colour.
std::pair<uint16_t, uint8_t> TANSIPaintbox::GlyphAndAttr(const Cell& C, bool Blinking) const {
    uint16_t Glyph = FLook.Font ? C.Ch : DrawnByte(C.Ch);
    uint8_t Attr = Blinking ? C.Attr & 0x7F : C.Attr;
    if (FLook.Font && FLook.Font->Count == 512 && (Attr & 0x08)) {
        Glyph = uint16_t(Glyph + 256);
        Attr &= 0xF7;
    }
    if (HiddenByBlink(C, Blinking)) Attr = uint8_t((Attr & 0x70) | Attr >> 4);
    return {Glyph, Attr};
}

// Where a cell's pixels come from: its glyph box in the palette's colours, or for a cell with
// colours of its own, the glyph's two-tone mask in them (Pair holds them) or else its glyph box
// drawn in them.
TANSIPaintbox::CellPaint TANSIPaintbox::PaintOf(const Cell& C, CellColours Own, bool Blinking,
                                                std::array<QRgb, 2>& Pair) {
    const auto [Glyph, Attr] = GlyphAndAttr(C, Blinking);
    if (HiddenByBlink(C, Blinking)) Own.Foreground = Own.Background;
    if (Own.Any()) {
        if (const GlyphBox* Mask = FGlyphs.TwoTone(Glyph)) {
            Pair = FGlyphs.Colours(Attr, Own);
            return {Mask, Pair.data()};
        }
    }
    const GlyphBox& Box = Own.Any() ? FGlyphs.Get(Glyph, Attr, Own) : FGlyphs.Get(Glyph, Attr);
    return {&Box, Box.Colours.empty() ? nullptr : Box.Colours.data()};
}

// Row's cells drawn into Target, which holds the drawing's pixels of Area (a drawing Width ×
// Height pixels: FWidth cells wide, the rows and the strip below them high). A glyph box reaches
// no further than the drawing's edges.
void TANSIPaintbox::DrawRow(int Row, QImage& Target, const QRect& Area,
                            std::vector<GlyphRun>& Sources) {
    const int Width = FWidth * FCellWidth;
    const int Top = (Row - 1) * FCellHeight;
    const int FirstLine = std::max(Top, Area.top());
    const int EndLine = std::min({Top + FGlyphs.BoxHeight(), DrawingHeight(), Area.bottom() + 1});
    if (FirstLine >= EndLine) return;

    // From the first cell whose box can reach Area's left edge to the last that starts in it.
    const int Widest = Area.left() > 0 ? FGlyphs.WidestBox() : 0;
    const int Spill = Widest > FCellWidth ? (Widest - 1) / FCellWidth : 0;
    const int FirstColumn = std::max(0, Area.left() / FCellWidth - Spill);
    const int EndColumn = std::min<int>(FWidth, Area.right() / FCellWidth + 1);
    const RecMessageLine& Line = FImage[Row];
    const CellColours* Own = Line.Colours.empty() ? nullptr : Line.Colours.data();
    FGlyphs.KeepWithinBudget();
    const bool Blinking = Blinks();
    int Runs = 0;
    for (int Column = FirstColumn; Column < EndColumn; ++Column) {
        const int X = Column * FCellWidth;
        GlyphRun& Run = Sources[size_t(Runs)];
        const CellPaint Paint = PaintOf(Line.Cells[size_t(Column)],
                                        Own ? Own[Column] : CellColours{}, Blinking, Run.Pair);
        const QImage& Glyph = Paint.Box->Pixels;
        const int From = std::max(X, Area.left());
        const int To = std::min({X + Glyph.width(), Width, Area.right() + 1});
        const qsizetype PixelBytes = Paint.Colours ? 1 : qsizetype(sizeof(QRgb));
        if (From < To) {
            Run.Bits = Glyph.constBits() + (From - X) * PixelBytes;
            Run.Stride = Glyph.bytesPerLine();
            Run.Count = To - From;
            Run.At = From - Area.left();
            Run.Colours = Paint.Colours;
            ++Runs;
        }
    }

    // Scan line by scan line, cells left to right: a wide glyph box is overdrawn by the next
    // cell's box exactly as when each cell is drawn in turn.
    for (int Y = FirstLine; Y < EndLine; ++Y) {
        auto* Pixels = reinterpret_cast<QRgb*>(Target.scanLine(Y - Area.top()));
        const qsizetype GlyphLine = Y - Top;
        for (int Run = 0; Run < Runs; ++Run) {
            const GlyphRun& S = Sources[size_t(Run)];
            const uchar* From = S.Bits + GlyphLine * S.Stride;
            if (S.Colours)
                for (int X = 0; X < S.Count; ++X)
                    Pixels[S.At + X] = S.Colours[From[X]];
            else
                CopyPixels(Pixels + S.At, reinterpret_cast<const QRgb*>(From), S.Count);
        }
    }
}

void TANSIPaintbox::RenderWithTextOutput() {
    MeasureCell();
    StartRender(FLastRow, 0);
    QPainter Painter;
    BeginPainting(Painter);
    for (int Row = 1; Row <= FLastRow; ++Row) {
        MoveDrawCursor(1, Row);
        for (int Column = 1; Column <= FWidth; ++Column) {
            const Cell& C = FImage[Row][Column];
            SetAttr(C.Attr);
            SetOwnColours(FImage[Row].ColoursAt(Column));
            DrawCharOn(Painter, DrawnByte(C.Ch));
        }
    }
}
