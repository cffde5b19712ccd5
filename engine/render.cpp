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
    // As if every cell had been drawn in turn: the last cell's colours, the cursor just past it.
    SetAttr(FImage[FLastRow][FWidth].Attr);
    MoveDrawCursor(FWidth + 1, FLastRow);
}

void TANSIPaintbox::Render() {
    RenderRows(FLastRow);
}

void TANSIPaintbox::RenderFirstRows(int Rows) {
    RenderRows(std::max(0, std::min(Rows, FLastRow)));
}

void TANSIPaintbox::RenderRows(int Rows) {
    MeasureCell();
    const TDosColors& Palette = FLook.Palette ? *FLook.Palette : FPalette;
    if (FLook.Font)
        FGlyphs.Use(*FLook.Font, QSize(FCellWidth, FCellHeight), Palette);
    else
        FGlyphs.Use(Canvas.Font, Palette);
    // Where every glyph box fills its cell, the rows drawn need no preparing: every pixel of them
    // is written below.
    const bool BoxesFillCells =
        FGlyphs.NarrowestBox() >= FCellWidth && FGlyphs.BoxHeight() >= FCellHeight;
    StartRender(Rows, BoxesFillCells ? Rows * FCellHeight : 0);
    if (!FBitmap.isNull()) {
        std::vector<GlyphRun> Runs(static_cast<size_t>(FWidth));
        for (int Row = 1; Row <= Rows; ++Row)
            CopyRowFromCache(Row, Runs);
    }
    FinishRender();
}

// A cell's glyph box as drawn: ANSI art and pictures without their own glyphs show bytes 0 and
// 255 blank; a 512-glyph font takes attribute bit 3 for its upper half; blinking cells show their
// background without the bright bit; own 24-bit colours replace the palette's.
const QImage& TANSIPaintbox::GlyphOf(const Cell& C, int Row, int Column) {
    uint16_t Glyph = FLook.Font ? C.Ch : DrawnByte(C.Ch);
    uint8_t Attr = FLook.Blink ? C.Attr & 0x7F : C.Attr;
    if (FLook.Font && FLook.Font->Count == 512 && (Attr & 0x08)) {
        Glyph = uint16_t(Glyph + 256);
        Attr &= 0xF7;
    }
    if (!FLook.Colours.empty())
        return FGlyphs.Get(Glyph, FLook.Colours[size_t(Row - 1) * FWidth + size_t(Column - 1)]);
    return FGlyphs.Get(Glyph, Attr);
}

void TANSIPaintbox::CopyRowFromCache(int Row, std::vector<GlyphRun>& Sources) {
    const int Width = FBitmap.width();
    const int Top = (Row - 1) * FCellHeight;
    const int Lines = std::min(FGlyphs.BoxHeight(), FBitmap.height() - Top);
    if (Lines <= 0) return;

    const RecMessageLine& Line = FImage[Row];
    int Columns = 0;
    for (int X = 0; Columns < FWidth && X < Width; ++Columns, X += FCellWidth) {
        const QImage& Glyph = GlyphOf(Line[Columns + 1], Row, Columns + 1);
        Sources[size_t(Columns)] = {Glyph.constBits(), Glyph.bytesPerLine(),
                                    std::min(Glyph.width(), Width - X)};
    }

    uchar* const Bits = FBitmap.bits();
    const qsizetype Stride = FBitmap.bytesPerLine();
    // Scan line by scan line, cells left to right: a wide glyph box is overdrawn by the next
    // cell's box exactly as when each cell is drawn in turn.
    for (int Y = 0; Y < Lines; ++Y) {
        auto* Target = reinterpret_cast<QRgb*>(Bits + (Top + Y) * Stride);
        for (int Column = 0; Column < Columns; ++Column) {
            const GlyphRun& S = Sources[size_t(Column)];
            if (S.Count > 0)
                CopyPixels(Target + Column * FCellWidth,
                           reinterpret_cast<const QRgb*>(S.Bits + Y * S.Stride), S.Count);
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
            DrawCharOn(Painter, DrawnByte(C.Ch));
        }
    }
}
