#include "textoutput.h"
#include "blockelements.h"
#include "cp437.h"

#include <QFontMetrics>

QChar GlyphFor(uint8_t Byte) {
    // The text layout takes a TAB as spacing and would draw it blank: its symbol is drawn instead.
    constexpr uint8_t Tab = 9;
    return Byte == Tab ? QChar(u'\u25CB') : QChar(Cp437ToUnicode[Byte]);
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
    if (const std::optional<QRect> Block = BlockArea(Painter.font(), Glyph, Box)) {
        if (!Block->isEmpty()) Painter.fillRect(*Block, FontColor);
        return;
    }
    Painter.save();
    Painter.setClipRect(Box);
    Painter.setPen(FontColor);
    Painter.drawText(QPoint(Origin.x(), Origin.y() + Metrics.ascent()), QString(Glyph));
    Painter.restore();
}
