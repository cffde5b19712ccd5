// The main window: a folder list and a file list on the left, the view of the art or picture on the
// right (ArtView, artview.h), the bar of controls above it (ControlBar, controlbar.h) and a status
// bar below; the text dialog (TextDialog, ../viewtext/textdialog.h) beside it. The window owns the
// engine, builds and wires the parts, and keeps what is on view (OnView, onview.h).
//
// Files of the class, by concern:
//   mainwindow_layout.cpp      the component tree, its sizes and the wiring of the handlers
//   mainwindow_startup.cpp     start-up, the command-line file, the view's paint handler
//   mainwindow_browser.cpp     the folder and file lists
//   mainwindow_opening.cpp     opening files by kind, fitting the window to what is shown
//   mainwindow_settings.cpp    settings.ini and the palette entries
//   mainwindow_viewing.cpp     font, size, Draw as the art asks, editing the art's text
//   mainwindow_export.cpp      saving the drawing as PNG
//   mainwindow_startscreen.cpp the start screen
//   mainwindow_sauce.cpp       the SAUCE information of a file
//   mainwindow_keyboard.cpp    shortcuts, full screen, the next and previous file
//   mainwindow_dragdrop.cpp    files and folders dropped on the window
//   mainwindow_thumbnails.cpp  the file list as a grid of thumbnails
#pragma once

#include "artview.h"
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

    // Folder and file lists.
    void fillFolderList(const std::string& Dir);
    void fillFileList(const std::string& Dir);
    void enterChosenFolder();
    void folderListKeyPress(char Key);
    void openChosenFile();
    void fileListKeyPress(char Key);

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

    // Export, start screen, SAUCE information.
    void savePng();
    void showStartScreen();
    void showSauceInfo();
    void showListedSauce();

    // The engine, from start until the window closes.
    std::unique_ptr<TANSIPaintbox> AnsiBox;

    // Components.
    QStatusBar* statusLine = nullptr;
    QLabel* hintLabel = nullptr;
    QLabel* folderLabel = nullptr;
    QSplitter* paneSplitter = nullptr;
    QWidget* leftPane = nullptr;
    QSplitter* listSplitter = nullptr;
    QWidget* folderPane = nullptr;
    QListWidget* folderList = nullptr;
    QWidget* filePane = nullptr;
    QListWidget* fileList = nullptr;
    QWidget* rightPane = nullptr;
    ControlBar* controlBar = nullptr;
    ArtView* artView = nullptr;
    QMenu* fileListMenu = nullptr;
    QAction* sauceDataAction = nullptr;
    // Draw as the art asks: the SAUCE record's font, letter width and aspect.
    void toggleAsArtAsks();
    QFont fontDialogFont; // the font the font dialog opens on

    // The file list as a grid of thumbnails (mainwindow_thumbnails.cpp): the checkable entry of the
    // file list's menu (Ctrl+T), and what a row's thumbnail is drawn from.
    QAction* thumbnailsAction = nullptr;
    bool thumbnailGridOn() const;
    void setThumbnailGrid(bool On);
    ThumbnailSource ThumbnailSourceOf(const QListWidgetItem* Row,
                                      const std::shared_ptr<const PackBrowser>& Pack) const;
    std::unique_ptr<Thumbnailer> Thumbnails;

    // The text dialog, for SAUCE information and for editing the settings and the art's text.
    TextDialog* Dialog = nullptr;

    // Packs: where the lists are inside one.
    PackBrowser Packs;
    // The art on view and the folder the lists show.
    OnView Shown;

    static constexpr const char* Caption = "Quillomarde";
    static constexpr const char* UnsupportedFormat =
        "Couldn not load file. Perhaps an unsupported format.";

protected:
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateComponents();
    void CreateLeftPane();
    void CreateMenus();
    void CreateShortcuts();
    void ToggleFullScreen();
    void OpenNeighbour(int Step);
    void OpenDropped(const std::string& Name);
    void SelectListedFile(const std::string& FileName);
    void WireHandlers();
    void ApplySettings();
    void RedrawCurrentFile();
    void ApplyFontSize();
    std::string ChosenFile() const;
    bool ShowCommandLineFile(const std::string& FileName);
    void OpenFromList(const std::string& FileName, const std::string& Title,
                      const EntryBytes& Entry);
    void OpenArtFromList(const std::string& FileName, const EntryBytes& Entry);
    void OpenPicture(const std::string& FileName, const EntryBytes& Entry = nullptr);
    bool LoadArt(const std::string& FileName, const EntryBytes& Entry);
    void OpenPack(const std::string& FileName);
    void MoveInPack(const std::string& Name);
    void MoveThroughPacks(const std::function<void()>& Step);
    void ShowPackFolder();
    void LoadPackEntry(const std::string& Name);
    // A file of the pack shown, read into memory; null, once reported, when it cannot be read.
    EntryBytes ReadPackEntry(const std::string& Name);
    void ReportPackProblem(const ArchiveError& Error);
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
    std::string ChosenPath(const QListWidget* List) const;
    void EnterFolder(const std::string& Target);

    std::vector<std::string> Arguments;
    bool SettingsLoaded = false;

    void CreateThumbnailGrid();
    void FileListChanged();
    void RequestThumbnails();
    void ShowThumbnail(const ThumbnailResult& Result);
    QHash<QByteArray, int> ThumbnailRows; // the rows asked for, by name
    bool ThumbnailRequestQueued = false;
};
