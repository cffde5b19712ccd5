/*
 * Records each anchored control's right margin once, then moves the control to restore it on every
 * resize.
 */
#include "topbar.h"

#include <QResizeEvent>

void TopBar::AnchorRight(QWidget* Control) {
    Anchors.push_back({Control, width() - Control->geometry().right() - 1});
}

void TopBar::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    for (const Anchor& A : Anchors)
        A.Control->move(width() - A.RightMargin - A.Control->width(), A.Control->y());
}
