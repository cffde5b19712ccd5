// The bitmap's canvas: glyph and box colours, the font, the cell measurement and the bitmap size.
#include "tansiscreenpaintbox.h"

#include <QFontMetrics>
#include <QPainter>

#include <stdexcept>
#include <string>

namespace {

// Bitmaps are drawn at 96 dots per inch wherever the program runs, so a font size in points gives
// the same pixels in the viewer, on any screen, and in the headless renderer.
constexpr int DotsPerMeter = 3780;

const QPaintDevice& MeasuringDevice() {
    static const QImage Device = [] {
        QImage Image(1, 1, QImage::Format_RGB32);
        Image.setDotsPerMeterX(DotsPerMeter);
        Image.setDotsPerMeterY(DotsPerMeter);
        return Image;
    }();
    return Device;
}

QColor CanvasColour(TDosColor C) {
    return QColor(C.Red, C.Green, C.Blue);
}

} // namespace

void TANSIPaintbox::SetFgColor(uint8_t Index) {
    Canvas.FontColor = CanvasColour(FPalette[Index & 15]);
}

void TANSIPaintbox::SetBgColor(uint8_t Index) {
    Canvas.BrushColor = CanvasColour(FPalette[Index & 15]);
}

void TANSIPaintbox::SetAttr(uint8_t Attr) {
    FAttr = Attr;
    SetFgColor(Attr & 15);
    SetBgColor(Attr >> 4);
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
    FCellHeight = CharHeight();
    FCellWidth = CharWidth();
}

void TANSIPaintbox::EraseBitmap() {
    if (!FBitmap.isNull()) FBitmap.fill(Canvas.BrushColor);
}

void TANSIPaintbox::SetBitmapSize(int Width, int Height) {
    if (Width == FBitmap.width() && Height == FBitmap.height()) return;
    if (Width <= 0 || Height <= 0) {
        FBitmap = QImage();
        return;
    }
    QImage Resized(Width, Height, QImage::Format_RGB32);
    if (Resized.isNull()) {
        throw std::runtime_error("The drawing is too large: " + std::to_string(Width) + " x " +
                                 std::to_string(Height) + " pixels cannot be allocated.");
    }
    Resized.setDotsPerMeterX(DotsPerMeter);
    Resized.setDotsPerMeterY(DotsPerMeter);
    // What the old bitmap held stays; the area it did not cover is black.
    Resized.fill(Qt::black);
    if (!FBitmap.isNull()) {
        QPainter Painter(&Resized);
        Painter.setCompositionMode(QPainter::CompositionMode_Source);
        Painter.drawImage(0, 0, FBitmap);
    }
    FBitmap = std::move(Resized);
}
