// The view of the art or a picture: a scrolling frame around the drawing surface (the engine's
// drawing, painted tile by tile as it comes into sight) and the picture box; auto-scroll; the
// view's menu (Open File, Save as PNG, Copy, Show SAUCE Info, Scroll and its speed, Play,
// Slideshow, Zoom, Draw as the art asks, the palettes) and the picture's. It shows what it is given
// and knows nothing of folders; the window acts on its menus.
#pragma once

#include "drawingsurface.h"
#include "drawingtiles.h"
#include "onview.h"
#include "picturebox.h"
#include "settingsfile.h"
#include "viewframe.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class TANSIPaintbox;

class ArtView : public QWidget {
public:
    explicit ArtView(QWidget* Parent);

    // The engine whose drawing the view paints; not owned (null once it is released).
    void setEngine(TANSIPaintbox* Engine) { Engine_ = Engine; }

    // The point size of the art's font: the surface's, and the frame's, whose font the engine
    // and the text dialog draw in.
    void setFontSize(int Size);

    // The engine's drawing at its size, painted at once; its blinking cells blink where the art
    // asks for it.
    void showDrawing();
    // Area of the engine's drawing changed (and its size with it): only that part is drawn again.
    void redrawArea(const QRect& Area);
    // The view scrolls up or down, as little as it takes, to show the rows Area spans.
    void followRows(const QRect& Area);
    // Blinking cells shown and hidden in turn while the drawing on view has some and the art asks
    // for it; nothing runs otherwise.
    void updateBlinking();
    QTimer* blinkTimer() const { return BlinkTimer; }
    // The drawing surface rather than the picture box.
    void showArt();
    // Reads the picture, from disk or from Entry, then shows it; one that cannot be read throws and
    // leaves the view as it was.
    void showPicture(const std::string& FileName, const EntryBytes& Entry);
    bool pictureOnView() const;

    // Auto-scroll: a few pixels a tick (two at medium pace) until the bottom, where OnScrolledDown
    // is called.
    void startScrolling() { Timer->start(); }
    void stopScrolling() { Timer->stop(); }
    void scrollOnTick();
    void setScrollPace(ScrollPace Pace);
    ScrollPace scrollPace() const { return Pace; }
    std::function<void()> OnScrolledDown;
    // Called with each pace the user picks in the view's menu.
    std::function<void(ScrollPace)> OnPaceChosen;

    // The palette entries of the view's menu after "Default", one for each name; Chosen is given
    // the entry picked.
    void setPaletteEntries(const std::vector<std::string>& Names,
                           const std::function<void(QAction*)>& Chosen);

    // A double click on the art.
    std::function<void()> OnEditText;
    // A press on the frame around the art or picture: the right button opens the menu.
    void frameMouseDown(Qt::MouseButton Button, QPoint GlobalPos);

    ViewFrame* viewFrame() const { return Frame; }
    DrawingSurface* drawingSurface() const { return Surface; }
    PictureBox* pictureBox() const { return Picture; }
    QTimer* scrollTimer() const { return Timer; }
    QMenu* viewMenu() const { return ViewMenu; }
    QMenu* pictureMenu() const { return PictureMenu; }
    // The entries of the view's and the picture's menus the window acts on ("Scroll" the view
    // acts on itself).
    struct MenuEntries {
        QAction* OpenFile = nullptr;
        QAction* SavePng = nullptr;
        QAction* Copy = nullptr;
        QAction* SauceInfo = nullptr;
        QAction* Scroll = nullptr;
        QMenu* ScrollSpeed = nullptr; // slow, medium, fast: its entries carry the ScrollPace
        QAction* Play = nullptr;
        QMenu* PlaySpeed = nullptr; // its entries carry the speed in bits a second
        QAction* Slideshow = nullptr;
        QAction* Shuffle = nullptr; // checkable
        QAction* ZoomIn = nullptr;
        QAction* ZoomOut = nullptr;
        QAction* SettingsSize = nullptr;
        QAction* FitWidth = nullptr;
        QAction* AsArtAsks = nullptr; // checkable
        QAction* DefaultPalette = nullptr;
        QAction* PictureOpenFile = nullptr;
    };
    const MenuEntries& entries() const { return Entries; }
    DrawingTiles& tiles() { return Tiles; }

private:
    void createMenus();
    void createScrollSpeedMenu();
    void createZoomMenu();
    void paintDrawing(QPainter& Canvas);
    void blinkOnTick();

    TANSIPaintbox* Engine_ = nullptr;
    DrawingTiles Tiles;
    ViewFrame* Frame = nullptr;
    DrawingSurface* Surface = nullptr;
    PictureBox* Picture = nullptr;
    QTimer* Timer = nullptr;
    QTimer* BlinkTimer = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* PictureMenu = nullptr;
    MenuEntries Entries;
    ScrollPace Pace = ScrollPace::Medium;
    std::vector<QAction*> PaletteEntries;
};
