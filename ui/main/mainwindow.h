// The main window: the folder and file lists on the left (Browser, browser.h), the view of the art
// or picture on the right (ArtView, artview.h), the bar of controls above it (ControlBar,
// controlbar.h) and a status bar below; the text dialog (TextDialog, ../viewtext/textdialog.h)
// beside it. The window owns the engine, builds and wires the parts, and keeps what is on view
// (OnView, onview.h).
//
// Files of the class, by concern:
//   mainwindow_layout.cpp      the component tree, its sizes and the wiring of the handlers
//   mainwindow_startup.cpp     start-up, the command-line file, the view's paint handler
//   mainwindow_opening.cpp     opening files by kind, fitting the window to what is shown
//   mainwindow_settings.cpp    settings.ini and the palette entries
//   mainwindow_viewing.cpp     font, size, Draw as the art asks, editing the art's text
//   mainwindow_export.cpp      saving the drawing as PNG
//   mainwindow_startscreen.cpp the start screen
//   mainwindow_sauce.cpp       the SAUCE information of a file
//   mainwindow_keyboard.cpp    shortcuts, full screen, the next and previous file
//   mainwindow_dragdrop.cpp    files and folders dropped on the window
#pragma once

#include "artview.h"
#include "browser.h"
#include "controlbar.h"
#include "onview.h"
#include "packbrowser.h"
#include "tansiscreenpaintbox.h"
#include "thumbnailer.h"
#include "widgets.h"

#include <QHash>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDragEnterEvent;
class TextDialog;
class QDropEvent;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;

class MainWindow : public QMainWindow {
public:
    // Builds the window; start does the rest of start-up. Arguments are the program's
    // command-line arguments without the program name.
    explicit MainWindow(std::vector<std::string> Arguments = {});
    ~MainWindow() override;

    void start();

    // Opening files.
    void openFile();
    void loadFile(const std::string& FileName);
    // Draws the art file in the view, from disk or from Entry; false when the engine refused it
    // (the view is then empty).
    bool showArtFile(const std::string& FileName, const EntryBytes& Entry = nullptr);
    void fitWindowToDrawing();

    // Settings.
    void loadSettings();
    void loadPalette(const std::string& Name);
    void choosePalette(QAction* Sender);
    void saveOnClose();
    void editSettings();

    // Viewing controls.
    void chooseFont();
    void applySize();
    void editArtText();
    // Draw as the art asks: the SAUCE record's font, letter width and aspect.
    void toggleAsArtAsks();

    // Export, start screen, SAUCE information.
    void savePng();
    void showStartScreen();
    void showSauceInfo();
    void showListedSauce();

    // The engine, from start until the window closes.
    std::unique_ptr<TANSIPaintbox> AnsiBox;

    // The parts and the status bar.
    Browser* browser = nullptr;
    ControlBar* controlBar = nullptr;
    ArtView* artView = nullptr;
    TextDialog* Dialog = nullptr; // for SAUCE information, the settings and the art's text
    QStatusBar* statusLine = nullptr;
    QLabel* hintLabel = nullptr;
    QLabel* folderLabel = nullptr;
    QSplitter* paneSplitter = nullptr;
    QWidget* rightPane = nullptr;
    QFont fontDialogFont; // the font the font dialog opens on

    // The art on view and the folder the lists show.
    OnView Shown;

    static constexpr const char* Caption = "Quillomarde";
    static constexpr const char* UnsupportedFormat =
        "Couldn not load file. Perhaps an unsupported format.";

protected:
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void CreateComponents();
    void CreateShortcuts();
    void ToggleFullScreen();
    void OpenDropped(const std::string& Name);
    void WireHandlers();
    void ApplySettings();
    void RedrawCurrentFile();
    void ApplyFontSize();
    bool ShowCommandLineFile(const std::string& FileName);
    void OpenFromList(const std::string& FileName, const std::string& Title,
                      const EntryBytes& Entry);
    void OpenArtFromList(const std::string& FileName, const EntryBytes& Entry);
    void OpenPicture(const std::string& FileName, const EntryBytes& Entry = nullptr);
    bool LoadArt(const std::string& FileName, const EntryBytes& Entry);
    void LoadPackEntry(const std::string& Name);
    // A file of the pack shown, read into memory; null, once reported, when it cannot be read.
    EntryBytes ReadPackEntry(const std::string& Name);
    void ShowSauceLines(const std::optional<QStringList>& Lines);
    void FitArtFromList();
    void FitPicture();
    void SetWindowSize(int Width, int Height);
    void KeepOnScreen();
    void ShowCaption(const std::string& Shown);
    void ReportMissingFile(const std::string& FileName);
    void ReportUnknownKind(const std::string& FileName);
    void ReportRefusal();
    void ClampWidth();
    void ClampHeight();

    std::vector<std::string> Arguments;
    bool SettingsLoaded = false;
};
