#include "blockelements.h"
#include "bitmap.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t FullBlock = u'\u2588';
constexpr char16_t UpperHalf = u'\u2580';
constexpr char16_t LowerHalf = u'\u2584';
constexpr char16_t LeftHalf = u'\u258C';
constexpr char16_t RightHalf = u'\u2590';

// How many rows (Across: columns) of a Size box the font's outline of Half covers: its ink drawn
// white on black as the text output draws it, summed over the box, in whole pixels.
int InkExtent(const QFont& Font, char16_t Half, QSize Size, bool Across) {
    QImage Probe = NewBitmap(Size.width(), Size.height());
    Probe.fill(Qt::black);
    {
        QPainter Painter(&Probe);
        Painter.setFont(Font);
        Painter.setPen(Qt::white);
        Painter.drawText(QPoint(0, Painter.fontMetrics().ascent()), QString(QChar(Half)));
    }
    int64_t Ink = 0;
    for (int Y = 0; Y < Probe.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Probe.constScanLine(Y));
        for (int X = 0; X < Probe.width(); ++X)
            Ink += qGreen(Line[X]);
    }
    const int Along = Across ? Size.height() : Size.width();
    return int(std::lround(double(Ink) / 255.0 / Along));
}

// Where the halves of a box divide it along its height (Across: its width): where the font puts
// the edge of its upper (left) half, or the middle when the font draws none there.
int Split(const QFont& Font, QSize Size, bool Across) {
    const int Length = Across ? Size.width() : Size.height();
    const int Extent = InkExtent(Font, Across ? LeftHalf : UpperHalf, Size, Across);
    return Extent > 0 && Extent < Length ? Extent : Length / 2;
}

} // namespace

std::optional<QRect> BlockArea(const QFont& Font, QChar Glyph, const QRect& Box) {
    switch (Glyph.unicode()) {
    case FullBlock: return Box;
    case UpperHalf: return Box.adjusted(0, 0, 0, Split(Font, Box.size(), false) - Box.height());
    case LowerHalf: return Box.adjusted(0, Split(Font, Box.size(), false), 0, 0);
    case LeftHalf: return Box.adjusted(0, 0, Split(Font, Box.size(), true) - Box.width(), 0);
    case RightHalf: return Box.adjusted(Split(Font, Box.size(), true), 0, 0, 0);
    default: return std::nullopt;
    }
}
