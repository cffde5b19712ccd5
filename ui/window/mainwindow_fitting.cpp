// Fitting the window to what is shown: the drawing's or the picture's size plus the lists and the
// bars around it, no larger than the screen, and the window kept on the screen.
#include "mainwindow.h"
#include "nametext.h"

#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

#include <algorithm>

// The width is settled and clamped before the height is set, so the second resize reads back a
// width that already fits.
void MainWindow::fitWindowToDrawing() {
    artView->showDrawing();
    resize(AnsiBox->DrawingSize().width() + browser->width() + 30, height());
    ClampWidth();
    resize(width(), AnsiBox->DrawingSize().height() + controlBar->height() + 10);
    ClampHeight();
    keepOnScreen();
}

void MainWindow::fitToListedArt() {
    // The surface's size is read after this resize, and FitAround then sets both dimensions from
    // it.
    resize(AnsiBox->DrawingSize().width() + browser->width() + 30, height());
    FitAround(artView->drawingSurface()->size());
}

void MainWindow::fitToPicture() {
    FitAround(artView->pictureBox()->size());
}

// The window around what the view shows, with the lists and the bars, within the screen; a
// maximised window stays as it is.
void MainWindow::FitAround(QSize Shown) {
    if (isMaximized()) return;
    resize(Shown.width() + browser->width() + 20,
           Shown.height() + controlBar->height() + statusLine->height() + 5);
    ClampWidth();
    ClampHeight();
    keepOnScreen();
}

void MainWindow::ClampWidth() {
    const QSize Screen = screen()->geometry().size();
    // A window exactly as wide as the screen is left alone; a wider one ends 100 pixels short of
    // it, so 2000 on a 1920 screen becomes 1820.
    if (Screen.width() < width()) resize(Screen.width() - 100, height());
}

void MainWindow::ClampHeight() {
    const QSize Screen = screen()->geometry().size();
    if (Screen.height() < height()) resize(width(), Screen.height() - 100);
}

void MainWindow::keepOnScreen() {
    if (isMaximized() || isFullScreen()) return;
    const QRect Area = screen()->availableGeometry();
    const QRect Frame = frameGeometry();
    // The outer max lets the left edge win when the frame is wider than the area. The + 1 is there
    // because QRect's right() is the last pixel inside: with an area from 0 to 1919, a frame 800
    // wide at 1500 moves to 1120.
    const int X = std::max(Area.left(), std::min(Frame.left(), Area.right() + 1 - Frame.width()));
    const int Y = std::max(Area.top(), std::min(Frame.top(), Area.bottom() + 1 - Frame.height()));
    if (QPoint(X, Y) != Frame.topLeft()) move(X, Y);
}

int MainWindow::paneWidth() const {
    return browser->width();
}

void MainWindow::setPaneWidth(int Width) {
    // Relies on a child splitter of this object name, with the lists as its first pane and the
    // view as its second.
    auto* Panes = findChild<QSplitter*>("paneSplitter");
    const int Total = Panes->sizes().value(0) + Panes->sizes().value(1);
    Panes->setSizes({Width, std::max(0, Total - Width)});
}

void MainWindow::FitPaneToGrid(bool On) {
    if (!On) {
        if (BeforeGrid.isEmpty()) return;
        if (!isMaximized() && !isFullScreen()) resize(width() - BeforeGrid.height(), height());
        setPaneWidth(BeforeGrid.width());
        BeforeGrid = QSize();
        return;
    }
    const int Wanted = browser->thumbnailGrid().widthFor(3);
    const int Grow = Wanted - paneWidth();
    if (Grow <= 0) return;
    int Grown = 0;
    if (!isMaximized() && !isFullScreen()) {
        const int Room = screen()->availableGeometry().width() - frameGeometry().width();
        // Room is negative when the frame is already wider than the available area, and the clamp
        // turns that into no growth. With Grow 200 and Room 120 the window gains 120, and the view
        // gives up the other 80.
        Grown = std::clamp(Room, 0, Grow);
        resize(width() + Grown, height());
        keepOnScreen();
    }
    BeforeGrid = QSize(paneWidth(), Grown);
    setPaneWidth(Wanted);
}

void MainWindow::showCaption(const std::string& Title) {
    setWindowTitle(QString(Caption) + " - " + DisplayName(Title));
}
