/*
 * Paints simple shapes onto transparent squares with QPainter. The button and pack glyphs share a
 * fixed 32-pixel canvas and use fixed coordinates, while the thumbnail frames and the program icon
 * work out their insets, pens and cells from the size asked for. Both thumbnail icons start from
 * the same dashed frame, and the failed one adds a cross in the same colour. The functions that
 * make pixmaps or icons need a running QGuiApplication.
 */
#include "icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int GlyphSize = 32;

QPixmap BlankGlyph() {
    QPixmap Glyph(GlyphSize, GlyphSize);
    Glyph.fill(Qt::transparent);
    return Glyph;
}

// A dashed frame inset from the edges of a transparent square.
QPixmap ThumbnailFrame(int Size, const QColor& Colour) {
    QPixmap Frame(Size, Size);
    Frame.fill(Qt::transparent);
    QPainter P(&Frame);
    P.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 pixels wide at Size 128 and never thinner than 1, which it reaches at 64.
    P.setPen(QPen(Colour, std::max(1.0, Size / 64.0), Qt::DashLine));
    // At Size 128 the inset is 16, which leaves a frame 96 pixels wide with corners of radius 8.
    const double Inset = Size / 8.0;
    P.drawRoundedRect(QRectF(Inset, Inset, Size - 2 * Inset, Size - 2 * Inset), Inset / 2,
                      Inset / 2);
    return Frame;
}

const QColor FailedColour(170, 60, 60);

} // namespace

QIcon ThumbnailPlaceholder(int Size) {
    return QIcon(ThumbnailFrame(Size, QColor(150, 150, 150)));
}

QIcon ThumbnailFailed(int Size) {
    QPixmap Frame = ThumbnailFrame(Size, FailedColour);
    QPainter P(&Frame);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(FailedColour, std::max(1.0, Size / 32.0)));
    // The cross fills the middle third: at Size 96 it runs from 32 to 64 with a pen 3 pixels wide.
    const double Inset = Size / 3.0;
    P.drawLine(QPointF(Inset, Inset), QPointF(Size - Inset, Size - Inset));
    P.drawLine(QPointF(Size - Inset, Inset), QPointF(Inset, Size - Inset));
    return QIcon(Frame);
}

QIcon GearGlyph() {
    QPixmap Glyph = BlankGlyph();
    QPainter P(&Glyph);
    P.setRenderHint(QPainter::Antialiasing);
    QPainterPath Gear;
    constexpr int Teeth = 8;
    const QPointF Centre(16, 16);
    for (int I = 0; I < Teeth * 2; ++I) {
        // Alternating outer and inner radius, each tooth a flat-topped step.
        const double Radius = I % 2 == 0 ? 14.5 : 10.5;
        for (const double Half : {-0.17, 0.17}) {
            // Each step takes pi / 8, or 22.5 degrees, and its flat part covers 0.16 to 0.84 of
            // that. Step 0 runs from 3.6 to 18.9 degrees at the outer radius, and step 1 begins at
            // 26.1 degrees at the inner one; the line between them is the tooth's flank.
            const double Angle = (I + 0.5 + Half * 2) * std::numbers::pi / Teeth;
            const QPointF Point = Centre + QPointF(std::cos(Angle), std::sin(Angle)) * Radius;
            if (Gear.elementCount() == 0)
                Gear.moveTo(Point);
            else
                Gear.lineTo(Point);
        }
    }
    Gear.closeSubpath();
    // The path's default odd-even fill leaves this circle unpainted, which makes the hole in the
    // gear.
    Gear.addEllipse(Centre, 4.5, 4.5);
    P.fillPath(Gear, QColor(96, 96, 104));
    return QIcon(Glyph);
}

QIcon QuestionGlyph() {
    QPixmap Glyph = BlankGlyph();
    QPainter P(&Glyph);
    P.setRenderHint(QPainter::Antialiasing);
    P.setBrush(QColor(40, 90, 180));
    P.setPen(Qt::NoPen);
    P.drawEllipse(QRectF(2, 2, 28, 28));
    QFont Font("DejaVu Sans");
    // Sized in pixels rather than points, so the mark fits the disc whatever the screen's
    // resolution.
    Font.setPixelSize(22);
    Font.setBold(true);
    P.setFont(Font);
    P.setPen(Qt::white);
    P.drawText(QRect(0, 0, GlyphSize, GlyphSize), Qt::AlignCenter, "?");
    return QIcon(Glyph);
}

QImage ProgramIcon(int Size) {
    // A 16 × 16 grid of blocks: shaded background, a cyan "Q" with a brighter edge.
    static const char* const Rows[16] = {
        "................", "................", ".....######.....", "....##....##....",
        "...##......##...", "...##......##...", "...##......##...", "...##......##...",
        "...##......##...", "...##...#..##...", "...##....####...", "....##....##....",
        ".....########...", "............##..", "................", "................",
    };
    QImage Icon(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Icon.fill(Qt::transparent);
    QPainter P(&Icon);
    // Kept as a fraction, so sizes that 16 does not divide still fill the square: 24 gives cells
    // of 1.5 pixels.
    const double Cell = Size / 16.0;
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0, 0, 0));
    P.drawRoundedRect(QRectF(0, 0, Size, Size), Size / 8.0, Size / 8.0);
    for (int Y = 0; Y < 16; ++Y) {
        for (int X = 0; X < 16; ++X) {
            const QRectF Block(X * Cell, Y * Cell, Cell, Cell);
            if (Rows[Y][X] == '#') {
                P.fillRect(Block, Y < 8 ? QColor(82, 255, 255) : QColor(0, 170, 173));
            } else if ((X + Y) % 3 == 0 && Y > 0 && Y < 15 && X > 0 && X < 15) {
                // Every third diagonal is shaded, leaving out the outermost cells. The alpha rises
                // from 98 in row 1 to 202 in row 14, so it stays below 255.
                P.fillRect(Block, QColor(0, 0, 173, 90 + (Y * 8)));
            }
        }
    }
    return Icon;
}

QIcon PackGlyph() {
    QPixmap Glyph = BlankGlyph();
    QPainter P(&Glyph);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(QColor(110, 80, 30), 1.5));
    P.setBrush(QColor(214, 170, 90));
    P.drawRoundedRect(QRectF(4.5, 6.5, 23, 21), 2, 2);
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(70, 70, 76)); // the zip down the middle
    // Six pairs of teeth, at Y = 8 to 23; the right one of each pair sits 1.5 lower, so the two
    // sides interlock.
    for (int Y = 8; Y < 26; Y += 3) {
        P.drawRect(QRectF(14, Y, 2, 1.5));
        P.drawRect(QRectF(16, Y + 1.5, 2, 1.5));
    }
    P.drawRoundedRect(QRectF(13, 24, 6, 4), 1, 1);
    return QIcon(Glyph);
}
