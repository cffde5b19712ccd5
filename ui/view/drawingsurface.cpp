/*
 * Passes painting, left double clicks and wheel turns to handlers the owner may leave unset.
 * Presses end here, while wheel events go on to the parent.
 */
#include "drawingsurface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

void DrawingSurface::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    // The handler can read this clip to draw only the exposed part.
    Painter.setClipRect(Event->rect());
    if (OnPaint) OnPaint(Painter);
}

void DrawingSurface::mousePressEvent(QMouseEvent* Event) {
    Event->accept();
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

void DrawingSurface::wheelEvent(QWheelEvent* Event) {
    if (OnMouseWheel) OnMouseWheel();
    Event->ignore(); // the frame scrolls for the wheel as usual
}
