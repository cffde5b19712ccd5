#include "textoutput.h"
#include "cp437.h"

#include <QFontMetrics>

QChar GlyphFor(uint8_t Byte) {
    return QChar(Cp437ToUnicode[Byte]);
}

QSize TextBox(const QFontMetrics& Metrics, QChar Glyph) {
    return QSize(Metrics.horizontalAdvance(Glyph), Metrics.height());
}

void PaintText(QPainter& Painter, QChar Glyph, QPoint Origin, const QColor& FontColor,
               const QColor& BrushColor) {
    const QFontMetrics Metrics = Painter.fontMetrics();
    const QRect Box(Origin, TextBox(Metrics, Glyph));
    if (Box.isEmpty()) return;
    Painter.fillRect(Box, BrushColor);
    Painter.save();
    Painter.setClipRect(Box);
    Painter.setPen(FontColor);
    Painter.drawText(QPoint(Origin.x(), Origin.y() + Metrics.ascent()), QString(Glyph));
    Painter.restore();
}
