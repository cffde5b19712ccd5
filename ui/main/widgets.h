// The window's own controls: the art view, the picture control, the top bar that keeps its
// right-hand buttons at the right edge, and the scrolling frame around the art and the picture.
#pragma once

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

// A surface that shows what its paint handler draws, and reports double clicks and the wheel.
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

// Shows a picture at its own size and takes that size.
class PictureBox : public QWidget {
public:
    using QWidget::QWidget;

    // Reads the picture; throws std::runtime_error naming the file and the reason when it cannot,
    // leaving the picture shown before in place.
    void LoadFromFile(const std::string& FileName);
    // The same for a picture in memory, such as a pack's entry; Name gives its extension.
    void LoadFromBytes(const std::string& Name, const QByteArray& Bytes);
    void SetPicture(const QImage& Picture);
    const QImage& Picture() const { return Shown; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* Event) override; // a press on the picture is not the frame's

private:
    QImage Shown;
};

// A label that shows its whole text when there is room, and otherwise cuts it in the middle
// ("/home/art/…/pack.zip › sub/"), keeping both ends.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// A splitter whose handles show a grip, so that the user sees where to drag.
class GripSplitter : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle* createHandle() override;
};

// A bar of controls placed at fixed positions; those anchored to the right keep their distance from
// the right edge when the bar is resized.
class TopBar : public QWidget {
public:
    using QWidget::QWidget;
    void AnchorRight(QWidget* Control);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct Anchor {
        QWidget* Control;
        int RightMargin;
    };
    std::vector<Anchor> Anchors;
};

// The scrolling frame: its content is as large as the visible child, and a press on the frame
// itself (outside the art and the picture) is reported.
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
