// The scrolling frame: its content is as large as the visible child, and a press on the frame
// itself (outside the art and the picture) is reported.
#pragma once

#include <QScrollArea>
#include <functional>

class ViewFrame : public QScrollArea {
public:
    explicit ViewFrame(QWidget* Parent);
    QWidget* Content() const { return widget(); }
    // Makes the scrolled area as large as the visible child.
    void FitContent();

    std::function<void(Qt::MouseButton, QPoint)> OnMouseDown;
    // The wheel turned with Ctrl held, anywhere over the view: Steps notches (up positive), At
    // the mouse in the viewport's coordinates. The view does not scroll for it.
    std::function<void(int Steps, QPoint At)> OnZoomWheel;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    // Arrows and Page Up/Down as any scrolled view; Home and End go to the top and the bottom, the
    // space bar a page down (with Shift, up).
    void keyPressEvent(QKeyEvent* Event) override;

private:
    bool zoomWheel(QWheelEvent* Event);

    int WheelTurned = 0; // eighths of a degree not yet a whole notch
};
