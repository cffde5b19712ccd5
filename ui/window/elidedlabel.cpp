/*
 * Paints the text cut to the current width, while text() still returns it whole.
 */
#include "elidedlabel.h"

#include <QPainter>

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const QRect Room = contentsRect();
    const QString Shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, Room.width());
    Canvas.drawText(Room, int(alignment()), Shown);
}
