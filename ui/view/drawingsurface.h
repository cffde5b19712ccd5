// A surface that shows what its paint handler draws, and reports double clicks and the wheel.
#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

class DrawingSurface : public QWidget {
public:
    using QWidget::QWidget;

    std::function<void(QPainter&)> OnPaint;
    std::function<void()> OnDblClick;
    std::function<void()> OnMouseWheel; // the event goes on to the frame, which scrolls

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* Event) override; // a press on the art is not the frame's
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
};
