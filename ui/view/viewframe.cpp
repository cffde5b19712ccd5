/*
 * Scrolls a content widget on a black ground and hands presses and Ctrl+wheel turns to the
 * OnMouseDown and OnZoomWheel callbacks. The frame filters the events of both the viewport and the
 * content, so it sees them first and passes on what it does not use. The content does not follow
 * its children by itself: FitContent has to run after one is shown, hidden, moved or resized.
 */
#include "viewframe.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

ViewFrame::ViewFrame(QWidget* Parent) : QScrollArea(Parent) {
    auto* Inside = new QWidget;
    Inside->setObjectName("ScrollBox1Content");
    setWidget(Inside);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    QPalette Black = palette();
    Black.setColor(QPalette::Window, Qt::black);
    viewport()->setPalette(Black);
    viewport()->setAutoFillBackground(true);
    Inside->setPalette(Black);
    viewport()->installEventFilter(this);
    Inside->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
}

void ViewFrame::FitContent() {
    QSize Size(0, 0);
    // isHidden, unlike !isVisible, still counts a child whose window is not on screen yet. With no
    // child shown the content shrinks to 0 × 0.
    for (QWidget* Child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!Child->isHidden())
            Size =
                Size.expandedTo(QSize(Child->x() + Child->width(), Child->y() + Child->height()));
    widget()->resize(Size);
}

bool ViewFrame::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonPress &&
        (Watched == viewport() || Watched == widget())) {
        auto* Press = static_cast<QMouseEvent*>(Event);
        setFocus(Qt::MouseFocusReason);
        if (OnMouseDown) OnMouseDown(Press->button(), Press->globalPosition().toPoint());
        // Consumed here, so the same press does not go on to mousePressEvent and get reported
        // twice.
        return true;
    }
    if (Event->type() == QEvent::Wheel && (Watched == viewport() || Watched == widget()) &&
        zoomWheel(static_cast<QWheelEvent*>(Event)))
        return true;
    return QScrollArea::eventFilter(Watched, Event);
}

bool ViewFrame::zoomWheel(QWheelEvent* Event) {
    if (!OnZoomWheel || !(Event->modifiers() & Qt::ControlModifier)) return false;
    constexpr int Notch = 120; // a notch of a common wheel, in eighths of a degree
    WheelTurned += Event->angleDelta().y();
    // Fine-grained wheels send parts of a notch: three turns of 50 add up to 150, which gives one
    // step and leaves 30. Division rounds towards zero, so -150 gives -1 and leaves -30.
    const int Steps = WheelTurned / Notch;
    WheelTurned -= Steps * Notch;
    if (Steps != 0)
        OnZoomWheel(Steps, viewport()->mapFromGlobal(Event->globalPosition().toPoint()));
    // Accepted even when no whole notch has been reached, so that small turns with Ctrl held do
    // not scroll the view.
    Event->accept();
    return true;
}

void ViewFrame::mousePressEvent(QMouseEvent* Event) {
    if (OnMouseDown) OnMouseDown(Event->button(), Event->globalPosition().toPoint());
}

void ViewFrame::keyPressEvent(QKeyEvent* Event) {
    QScrollBar* Bar = verticalScrollBar();
    const bool Shift = Event->modifiers() & Qt::ShiftModifier;
    switch (Event->key()) {
    case Qt::Key_Home: Bar->setValue(Bar->minimum()); break;
    case Qt::Key_End: Bar->setValue(Bar->maximum()); break;
    case Qt::Key_Space:
        Bar->triggerAction(Shift ? QAbstractSlider::SliderPageStepSub
                                 : QAbstractSlider::SliderPageStepAdd);
        break;
    default: QScrollArea::keyPressEvent(Event); return;
    }
    Event->accept();
}
