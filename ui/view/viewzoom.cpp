// Zoom: the size stepped, reset or fitted, the art drawn again around the point in view.
#include "viewzoom.h"
#include "mainwindow.h"
#include "nametext.h"
#include "settingsfile.h"
#include "viewsettings.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// A font pixel of the console font is 16 cell pixels at 12 points (96 dots an inch).
constexpr int WholePixelPoints = 12;

} // namespace

ViewZoom::ViewZoom(MainWindow& Window_) : Window(Window_) {}

const std::vector<int>& ViewZoom::Steps() {
    static const std::vector<int> Sizes{6,  8,  9,  10, 12, 14, 16, 18, 20, 24, 28,
                                        32, 36, 42, 48, 54, 60, 66, 72, 84, 96, 100};
    return Sizes;
}

bool ViewZoom::WholePixels(int Size) {
    return Size > 0 && Size % WholePixelPoints == 0;
}

int ViewZoom::Stepped(int Size, int Count) {
    const std::vector<int>& Sizes = Steps();
    // From a size between steps, the first step up is the next one above, the first down the
    // next one below.
    auto At = Count > 0 ? std::upper_bound(Sizes.begin(), Sizes.end(), Size) - 1
                        : std::lower_bound(Sizes.begin(), Sizes.end(), Size);
    const auto Last = static_cast<std::ptrdiff_t>(Sizes.size()) - 1;
    const std::ptrdiff_t Index = std::clamp<std::ptrdiff_t>(At - Sizes.begin() + Count, 0, Last);
    return Sizes[size_t(Index)];
}

int ViewZoom::sizeInUse() const {
    return Window.AnsiBox ? Window.AnsiBox->Canvas.Font.pointSize()
                          : Window.controlBar->sizeField()->value();
}

void ViewZoom::zoomIn() {
    zoomTo(Stepped(sizeInUse(), +1), viewCentre());
}

void ViewZoom::zoomOut() {
    zoomTo(Stepped(sizeInUse(), -1), viewCentre());
}

void ViewZoom::zoomBy(int Count, QPoint At) {
    zoomTo(Stepped(sizeInUse(), Count), At);
}

void ViewZoom::settingsSize() {
    const int Read = SettingsFile(SettingsLocation().Read).FontSize();
    zoomTo(std::clamp(Read, MinFontSize, MaxFontSize), viewCentre());
}

// Drawing widths grow with the size as the cells do; the width at the chosen size is checked
// once drawn, and a smaller size taken while it is still too wide.
void ViewZoom::fitWidth() {
    const QSize Now = Window.AnsiBox->DrawingSize();
    if (Window.Shown.File.empty() || Window.artView->pictureOnView() || Now.isEmpty()) return;
    const int SizeNow = sizeInUse();
    auto Fits = [&](int Size) {
        const double Scale = double(Size) / SizeNow;
        return std::lround(Now.width() * Scale) <= roomFor(int(std::lround(Now.height() * Scale)));
    };
    // The whole-pixel sizes first, largest first; then any step, when none of them fits.
    std::vector<int> Candidates;
    for (auto Size = Steps().rbegin(); Size != Steps().rend(); ++Size)
        if (WholePixels(*Size)) Candidates.push_back(*Size);
    for (auto Size = Steps().rbegin(); Size != Steps().rend(); ++Size)
        if (!WholePixels(*Size)) Candidates.push_back(*Size);
    auto Chosen = std::find_if(Candidates.begin(), Candidates.end(), Fits);
    if (Chosen == Candidates.end()) --Chosen;
    zoomTo(*Chosen, viewCentre());
    while (Chosen + 1 != Candidates.end()) {
        const QSize Drawn = Window.AnsiBox->DrawingSize();
        if (Drawn.width() <= roomFor(Drawn.height())) break;
        zoomTo(*++Chosen, viewCentre());
    }
}

QPoint ViewZoom::viewCentre() const {
    const QWidget* Viewport = Window.artView->viewFrame()->viewport();
    return {Viewport->width() / 2, Viewport->height() / 2};
}

int ViewZoom::roomFor(int Height) const {
    const ViewFrame* Frame = Window.artView->viewFrame();
    const QScrollBar* Bar = Frame->verticalScrollBar();
    const int BarWidth = Frame->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Frame);
    int Room = Frame->viewport()->width() + (Bar->isVisible() ? BarWidth : 0);
    const int Tall = Frame->viewport()->height();
    if (Height > Tall) Room -= BarWidth;
    return Room;
}

// The drawing's point under At, as a share of its width and height, is under At again once the
// art is drawn at the new size.
void ViewZoom::zoomTo(int Size, QPoint At) {
    ViewFrame* Frame = Window.artView->viewFrame();
    QScrollBar* Across = Frame->horizontalScrollBar();
    QScrollBar* Down = Frame->verticalScrollBar();
    const QSize Before = Window.artView->drawingSurface()->size();
    const double X = Before.width() > 0 ? (Across->value() + At.x()) / double(Before.width()) : 0;
    const double Y = Before.height() > 0 ? (Down->value() + At.y()) / double(Before.height()) : 0;
    Window.viewSettings->showAtSize(Size);
    const QSize After = Window.artView->drawingSurface()->size();
    Across->setValue(int(std::lround(X * After.width())) - At.x());
    Down->setValue(int(std::lround(Y * After.height())) - At.y());
}
