// The main window: the folder and file lists on the left (Browser, browse/browser.h) under the
// search field of the collection library (LibrarySearch, library/librarysearch.h), the view of the
// art or picture on the right (ArtView, view/artview.h), the bar of controls above it (ControlBar,
// controlbar.h) and a status bar below; the text dialog (TextDialog, viewtext/textdialog.h) beside
// it. The window owns the engine and what is on view (OnView, onview.h), builds the parts, wires
// them to what the window does, and fits itself to what is shown.
//
// What the window does lives in classes of its own, one per concern, each in its feature's folder:
//   FileOpening   (browse/fileopening.h)     opening files by kind: the dialog, the lists, packs,
//                                            drops
//   ViewSettings  (view/viewsettings.h)      font, size, palettes, Draw as the art asks,
//                                            settings.ini
//   ViewZoom      (view/viewzoom.h)          the size stepped, reset or fitted to the view's width
//   ArtActions    (actions/artactions.h)     Save as, Copy, the start screen, SAUCE information,
//                                            the art's text
//   ArtPlayer     (play/artplayer.h)         Play: the art drawn again as it would arrive over a
//                                            modem
//   Slideshow     (play/slideshow.h)         the file list's pieces in turn, scrolled down, with
//                                            credits
//   LibraryAdding (library/libraryadding.h)  folders added to the collection library, on a worker
//                                            thread
//
// Files of the window itself:
//   mainwindow.cpp            the component tree, its sizes, the wiring, start-up and closing
//   mainwindow_fitting.cpp    fitting the window to what is shown, on the screen
//   mainwindow_keyboard.cpp   shortcuts, full screen, the next and previous file
//   mainwindow_dragdrop.cpp   files and folders dragged onto the window
#pragma once

#include "artview.h"
#include "browser.h"
#include "controlbar.h"
#include "onview.h"
#include "tansiscreenpaintbox.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

class ArtActions;
class ArtPlayer;
class FileOpening;
class Slideshow;
class ViewZoom;
class LibraryAdding;
class LibrarySearch;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QStatusBar;
class TextDialog;
class ViewSettings;

class MainWindow : public QMainWindow {
public:
    // Builds the window; start does the rest of start-up. Arguments are the program's
    // command-line arguments without the program name.
    explicit MainWindow(std::vector<std::string> Arguments = {});
    ~MainWindow() override;

    // The engine, the settings, the command-line file and the first filling of the lists.
    void start();

    // The window fitted to the engine's drawing, to art opened from the list, or to the picture
    // on view, within the screen.
    void fitWindowToDrawing();
    void fitToListedArt();
    void fitToPicture();
    // The window, frame included, moved into the screen's available area; its size stays.
    void keepOnScreen();
    // The width of the left pane (the lists); a new width takes from or gives to the view.
    int paneWidth() const;
    void setPaneWidth(int Width);
    // The caption: the program's name and the title of what is on view.
    void showCaption(const std::string& Title);

    // The engine, from start until the window closes, and what is on view.
    std::unique_ptr<TANSIPaintbox> AnsiBox;
    OnView Shown;

    // The parts, and the status bar's tip (the file on view) and folder.
    Browser* browser = nullptr;
    ControlBar* controlBar = nullptr;
    ArtView* artView = nullptr;
    TextDialog* Dialog = nullptr; // for SAUCE information, the settings and the art's text
    LibrarySearch* librarySearch = nullptr;
    QStatusBar* statusLine = nullptr;
    QLabel* folderLabel = nullptr;

    // What the window does, by concern.
    std::unique_ptr<FileOpening> opening;
    std::unique_ptr<ViewSettings> viewSettings;
    std::unique_ptr<ArtActions> artActions;
    std::unique_ptr<ArtPlayer> player;            // made with the parts
    std::unique_ptr<LibraryAdding> libraryAdding; // made with the status bar
    std::unique_ptr<ViewZoom> zoom;
    std::unique_ptr<Slideshow> slideshow; // made with the parts

    static constexpr const char* Caption = "Quillomarde";

protected:
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void CreateComponents();
    void CreateShortcuts();
    void WireHandlers();
    void ToggleFullScreen();
    void FitAround(QSize Shown);
    void ClampWidth();
    void ClampHeight();
    // The thumbnail grid at least three columns wide, the window grown for it within the screen;
    // both as they were when the grid is turned off.
    void FitPaneToGrid(bool On);

    QSize BeforeGrid; // the pane's width before the grid, and the pixels the window grew for it

    std::vector<std::string> Arguments;
};
