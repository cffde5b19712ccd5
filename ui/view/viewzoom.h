// Zoom: the size of the art on view stepped up and down (Ctrl+plus, Ctrl+minus, Ctrl and the
// wheel), back to the settings file's size (Ctrl+0), or the largest whole-pixel size at which the
// art's width fits the view ("Fit width"). The art is drawn again at once, the window keeps its
// size, the point under the view's centre (or under the mouse, for the wheel) stays where it was,
// and the size field shows the size in use.
#pragma once

#include <QPoint>

#include <vector>

class MainWindow;

class ViewZoom {
public:
    explicit ViewZoom(MainWindow& Window);

    // The sizes zoom steps through, in points, 6 to 100, rising: every size at which the console
    // font's pixels are whole screen pixels, and sizes between them.
    static const std::vector<int>& Steps();
    // Whether the console font's 16-pixel cells are drawn at a whole number of screen pixels a
    // font pixel at Size points (12, 24, ..., 96).
    static bool WholePixels(int Size);
    // The step Count steps above Size (below, for a negative Count), within the steps.
    static int Stepped(int Size, int Count);

    void zoomIn();
    void zoomOut();
    // Count steps, keeping the point At of the view's viewport in place.
    void zoomBy(int Count, QPoint At);
    void settingsSize();
    void fitWidth();

    // The size in use: what the art on view was drawn at.
    int sizeInUse() const;

private:
    void zoomTo(int Size, QPoint At);
    QPoint viewCentre() const;
    // The view's width for the art when its drawing is Height pixels high: less a vertical scroll
    // bar when it will have one.
    int roomFor(int Height) const;

    MainWindow& Window;
};
