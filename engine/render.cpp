// Drawing the whole cell buffer onto the bitmap.
#include "tansiscreenpaintbox.h"

#include <algorithm>
#include <cstring>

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
    FGlyphs.SetDiskUse(QSize(FCellWidth, FCellHeight), Palette == FPalette);
    constexpr int64_t SmallDrawingCells = 80 * 25; // one screen
    const bool BoxesFillCells = int64_t(FWidth) * Rows > SmallDrawingCells &&
                                FGlyphs.BoxHeight() >= FCellHeight &&
                                FGlyphs.NarrowestBox() >= FCellWidth;
    return BoxesFillCells ? Rows * FCellHeight : 0;
}

void TANSIPaintbox::RenderRows(int Rows) {
    StartRender(Rows, PrepareGlyphs(Rows)); // the drawing is now the whole bitmap
    QImage& Drawn = *WholeBitmap();
    if (!Drawn.isNull()) {
        std::vector<GlyphRun> Runs(static_cast<size_t>(FWidth));
        for (int Row = 1; Row <= Rows; ++Row)
            DrawRow(Row, Drawn, Drawn.rect(), Runs);
    }
    FinishRender();
}

std::pair<uint16_t, uint8_t> TANSIPaintbox::GlyphAndAttr(const Cell& C, bool Blinking) const {
    return CellGlyph(C, FLook.Font ? FLook.Font->Count : 0, Blinking, FBlinkHidden);
}

// Where a cell's pixels come from: its glyph box in the palette's colours, or for a cell with
// colours of its own, the glyph's two-tone mask in them (Pair holds them) or else its glyph box
// drawn in them.
TANSIPaintbox::CellPaint TANSIPaintbox::PaintOf(const Cell& C, CellColours Own, bool Blinking,
                                                std::array<QRgb, 2>& Pair) {
    const auto [Glyph, Attr] = GlyphAndAttr(C, Blinking);
    if (HiddenByBlink(C, Blinking, FBlinkHidden)) Own.Foreground = Own.Background;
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
    CellRowFrame Frame;
    Frame.DrawingWidth = FWidth * FCellWidth;
    Frame.DrawingHeight = DrawingHeight();
    Frame.CellWidth = FCellWidth;
    Frame.BoxHeight = FGlyphs.BoxHeight();
    Frame.Top = (Row - 1) * FCellHeight;
    Frame.AreaLeft = Area.left();
    Frame.AreaTop = Area.top();
    Frame.AreaRight = Area.right() + 1;
    Frame.AreaBottom = Area.bottom() + 1;
    if (!Frame.Reaches()) return;

    // From the first cell whose box can reach Area's left edge to the last that starts in it.
    const int Widest = Area.left() > 0 ? FGlyphs.WidestBox() : 0;
    const int Spill = Widest > FCellWidth ? (Widest - 1) / FCellWidth : 0;
    const int FirstColumn = std::max(0, Area.left() / FCellWidth - Spill);
    const int EndColumn = std::min<int>(FWidth, Area.right() / FCellWidth + 1);
    const RecMessageLine& Line = FImage[Row];
    const CellColours* Own = Line.Colours.empty() ? nullptr : Line.Colours.data();
    FGlyphs.KeepWithinBudget();
    const bool Blinking = Blinks();
    auto Paint = [&](int Column, std::array<QRgb, 2>& Pair) {
        const CellPaint Paint =
            PaintOf(Line.Cells[size_t(Column)], Own ? Own[Column] : CellColours{}, Blinking, Pair);
        const QImage& Glyph = Paint.Box->Pixels;
        return GlyphPixels{Glyph.constBits(), Glyph.bytesPerLine(), Glyph.width(), Paint.Colours};
    };
    DrawCellRow(Frame, FirstColumn, EndColumn, Paint, Target.bits(), Target.bytesPerLine(),
                Sources);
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
