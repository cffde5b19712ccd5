#include "glyphcache.h"
#include "bitmap.h"
#include "textoutput.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

void GlyphCache::Use(const QFont& Font, const TDosColors& Palette) {
    if (Ready && Font == CurrentFont && Palette == CurrentPalette) return;
    CurrentFont = Font;
    CurrentPalette = Palette;
    Index.assign(256 * 256, -1);
    Glyphs.clear();
    const QFontMetrics Metrics(Font, &MeasuringDevice());
    Height = Metrics.height();
    Narrowest = std::numeric_limits<int>::max();
    for (int Byte = 0; Byte < 256; ++Byte)
        Narrowest = std::min(Narrowest, TextBox(Metrics, GlyphFor(uint8_t(Byte))).width());
    Ready = true;
}

const QImage& GlyphCache::Get(uint8_t Byte, uint8_t Attr) {
    int32_t& Slot = Index[size_t(Byte) | size_t(Attr) << 8];
    if (Slot < 0) {
        Glyphs.push_back(Draw(Byte, Attr));
        Slot = int32_t(Glyphs.size() - 1);
    }
    return Glyphs[size_t(Slot)];
}

QImage GlyphCache::Draw(uint8_t Byte, uint8_t Attr) const {
    const QChar Glyph = GlyphFor(Byte);
    const QSize Box = TextBox(QFontMetrics(CurrentFont, &MeasuringDevice()), Glyph);
    if (Box.isEmpty()) return QImage();
    QImage Image = NewBitmap(Box.width(), Box.height());
    QPainter Painter(&Image);
    Painter.setFont(CurrentFont);
    PaintText(Painter, Glyph, QPoint(0, 0), ToQColor(CurrentPalette[Attr & 15]),
              ToQColor(CurrentPalette[Attr >> 4]));
    return Image;
}
