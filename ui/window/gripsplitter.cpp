#include "gripsplitter.h"

#include <QPainter>

namespace {

// A line of dots across the middle of the handle, in the palette's dark shade.
class GripHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter Canvas(this);
        Canvas.fillRect(rect(), palette().window());
        Canvas.setPen(Qt::NoPen);
        Canvas.setBrush(palette().dark());
        const bool Across = orientation() == Qt::Horizontal; // the handle stands upright
        const QPoint Centre = rect().center();
        for (int Dot = -3; Dot <= 3; ++Dot) {
            const QPoint At = Across ? Centre + QPoint(0, Dot * 5) : Centre + QPoint(Dot * 5, 0);
            Canvas.drawEllipse(At, 1, 1);
        }
    }
};

} // namespace

QSplitterHandle* GripSplitter::createHandle() {
    return new GripHandle(orientation(), this);
}
