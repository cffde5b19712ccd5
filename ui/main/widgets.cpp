#include "widgets.h"
#include "picturefile.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

void DrawingSurface::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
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

void PictureBox::LoadFromFile(const std::string& FileName) {
    SetPicture(ReadPictureFile(FileName));
}

void PictureBox::LoadFromBytes(const std::string& Name, const QByteArray& Bytes) {
    SetPicture(ReadPictureBytes(Name, Bytes));
}

void PictureBox::SetPicture(const QImage& Picture) {
    Shown = Picture;
    resize(Shown.size());
    update();
}

void PictureBox::mousePressEvent(QMouseEvent* Event) {
    Event->accept();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.drawImage(0, 0, Shown);
}

void TopBar::AnchorRight(QWidget* Control) {
    Anchors.push_back({Control, width() - Control->geometry().right() - 1});
}

void TopBar::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    for (const Anchor& A : Anchors)
        A.Control->move(width() - A.RightMargin - A.Control->width(), A.Control->y());
}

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
    const int Steps = WheelTurned / Notch;
    WheelTurned -= Steps * Notch;
    if (Steps != 0)
        OnZoomWheel(Steps, viewport()->mapFromGlobal(Event->globalPosition().toPoint()));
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

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const QRect Room = contentsRect();
    const QString Shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, Room.width());
    Canvas.drawText(Room, int(alignment()), Shown);
}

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
