// How the art is drawn, and the file that keeps it: the font and its size (Font, the size field,
// Apply), the palette entries of the view's menu, Draw as the art asks, the left pane's width, and
// settings.ini, read at start, edited in the text dialog (taking effect at once) and given the
// font (and a pane width the user changed) on close. It acts on
// the window's engine, view and control bar, and draws the art on view again.
#pragma once

#include "settingsfile.h"

#include <QFont>

#include <string>

class MainWindow;
class QAction;

class ViewSettings {
public:
    explicit ViewSettings(MainWindow& Window);

    // The settings file applied, once.
    void loadSettings();
    void loadPalette(const std::string& Name);
    // A palette entry of the view's menu: the art on view drawn again in it.
    void choosePalette(QAction* Sender);
    void chooseFont();
    void applySize();
    // Draw as the art asks: the SAUCE record's font, letter width and aspect.
    void toggleAsArtAsks();
    void editSettings();
    // The engine released and the font kept in the settings file.
    void saveOnClose();
    // The size field's size for the view and the engine's canvas.
    void applyFontSize();
    // Size in the size field and the art on view drawn again in it, the window keeping its size
    // (zoom); a picture, or the start screen, is left as it is.
    void showAtSize(int Size);
    // The pace of auto-scroll and the slideshow, kept in the settings file.
    void choosePace(ScrollPace Pace);

private:
    void applySettings();
    // The window fitted to the drawing afterwards, or left as it is.
    enum class Fit { Window, None };
    void redrawCurrentFile(Fit Fitting = Fit::Window);

    MainWindow& Window;
    QFont FontDialogFont; // the font the font dialog opens on
    bool Loaded = false;
    int PaneWidthRead = 0; // the left pane's width once the settings were applied
};
