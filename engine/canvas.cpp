// The bitmap's canvas: the palette, glyph and box colours, the font and the cell measurement; the
// bitmap's size, and erasing it.
#include "bitmap.h"
#include "tansiscreenpaintbox.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb Black = 0xFF000000;

} // namespace

void TANSIPaintbox::LoadDefaultPalette() {
    FPalette = DefaultPalette();
}

void TANSIPaintbox::SetFgColor(uint8_t Index) {
    Canvas.FontColor = ToQColor(FPalette[Index & 15]);
}

void TANSIPaintbox::SetBgColor(uint8_t Index) {
    Canvas.BrushColor = ToQColor(FPalette[Index & 15]);
}

void TANSIPaintbox::SetAttr(uint8_t Attr) {
    FAttr = Attr;
    SetFgColor(Attr & 15);
    SetBgColor(Attr >> 4);
}

void TANSIPaintbox::SetOwnColours(CellColours Own) {
    if (Own.Foreground & CellColours::Exact) Canvas.FontColor = FromRgb(Own.Foreground);
    if (Own.Background & CellColours::Exact) Canvas.BrushColor = FromRgb(Own.Background);
}

uint8_t TANSIPaintbox::CharWidth() const {
    return uint8_t(QFontMetrics(Canvas.Font, &MeasuringDevice()).horizontalAdvance(QChar('0')));
}

uint8_t TANSIPaintbox::CharHeight() const {
    return uint8_t(QFontMetrics(Canvas.Font, &MeasuringDevice()).height());
}

void TANSIPaintbox::ApplyFont() {
    if (FFont) Canvas.Font = *FFont;
}

void TANSIPaintbox::MeasureCell() {
    if (FLook.Font) {
        // A file's own 8-pixel glyphs: at their own pixels at size 12, scaled with the size
        // otherwise, as the console font's cells are.
        const int Size = std::max(1, Canvas.Font.pointSize());
        FCellWidth = uint16_t(std::max(1, (8 * Size + 6) / 12));
        FCellHeight = uint16_t(std::max(1, (FLook.Font->Height * Size + 6) / 12));
        return;
    }
    if (!AskedHints()) {
        FCellHeight = CharHeight();
        FCellWidth = CharWidth();
        return;
    }
    const QFont Font = DrawingFont();
    const QFontMetrics Metrics(Font, &MeasuringDevice());
    FCellHeight = uint8_t(Metrics.height());
    FCellWidth = uint8_t(Metrics.horizontalAdvance(QChar('0')));
    if (AskedShape().NinthColumn) FCellWidth = uint16_t(FCellWidth + NinthColumnWidth(Font));
}

void TANSIPaintbox::EraseBitmap() {
    ++FSerial;
    if (const OnDemand* Demand = std::get_if<OnDemand>(&FDrawing))
        FDrawing = ErasedOnDemand{Canvas.BrushColor, Demand->Size};
    else if (QImage* Drawn = WholeBitmap(); Drawn && !Drawn->isNull())
        Drawn->fill(Canvas.BrushColor);
}

// A bitmap of the erased drawing on demand, at the new size: the erase colour where the drawing
// was, black elsewhere.
QImage TANSIPaintbox::ErasedBitmap(const ErasedOnDemand& Erased, int Width, int Height,
                                   int CoveredHeight) {
    QImage Resized = NewBitmap(Width, Height);
    const int KeepWidth = std::min(Width, Erased.Size.width());
    for (int Y = std::max(CoveredHeight, 0); Y < Height; ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Resized.scanLine(Y));
        const int Kept = Y < Erased.Size.height() ? KeepWidth : 0;
        std::fill(Line, Line + Kept, Erased.Colour.rgb());
        std::fill(Line + Kept, Line + Width, Black);
    }
    return Resized;
}

void TANSIPaintbox::SetBitmapSize(int Width, int Height, int CoveredHeight) {
    ++FSerial;
    MakeWhole();
    const bool Sized = Width > 0 && Height > 0;
    if (const ErasedOnDemand* Erased = std::get_if<ErasedOnDemand>(&FDrawing)) {
        FDrawing = Whole{Sized ? ErasedBitmap(*Erased, Width, Height, CoveredHeight) : QImage()};
        return;
    }
    QImage& Old = std::get<Whole>(FDrawing).Bitmap;
    if (Width == Old.width() && Height == Old.height()) return;
    if (!Sized) {
        Old = QImage();
        return;
    }
    QImage Resized = NewBitmap(Width, Height);
    // What the old bitmap held stays; the area it did not cover is black. One pass over memory.
    const int KeepWidth = std::min(Width, Old.width());
    const int KeepHeight = std::min(Height, Old.height());
    for (int Y = std::max(CoveredHeight, 0); Y < Height; ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Resized.scanLine(Y));
        int Kept = 0;
        if (Y < KeepHeight) {
            std::memcpy(Line, Old.constScanLine(Y), size_t(KeepWidth) * sizeof(QRgb));
            Kept = KeepWidth;
        }
        std::fill(Line + Kept, Line + Width, Black);
    }
    Old = std::move(Resized);
}
