// The main window: a folder list and a file list on the left, the view of the art or picture on the
// right, a bar of controls above and a status bar below.
//
// Files of the class, by concern:
//   form1_layout.cpp      the component tree, its sizes and the wiring of the handlers
//   form1_startup.cpp     FormCreate, the command-line file, the view's paint handler
//   form1_browser.cpp     the folder and file lists
//   form1_opening.cpp     opening files by kind, fitting the window to what is shown
//   form1_settings.cpp    settings.ini and the palette entries
//   form1_viewing.cpp     font, size, auto-scroll and the mouse on the view
//   form1_export.cpp      saving the drawing as PNG
//   form1_startscreen.cpp the start screen
//   form1_sauce.cpp       the SAUCE information of a file
//   form1_keyboard.cpp    shortcuts, full screen, the next and previous file
//   form1_dragdrop.cpp    files and folders dropped on the window
//   form1_thumbnails.cpp  the file list as a grid of thumbnails
#pragma once

#include "drawingtiles.h"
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

class TForm1 : public QMainWindow {
public:
    // Builds the window; FormCreate does the rest of start-up. Arguments are the program's
    // command-line arguments without the program name.
    explicit TForm1(std::vector<std::string> Arguments = {});
    ~TForm1() override;

    void FormCreate();

    // Start-up and the view.
    void PaintBox1Paint(QPainter& Canvas);

    // Folder and file lists.
    void FillDirList(const std::string& Dir);
    void FillFileList(const std::string& Dir);
    void dirlistClick();
    void dirlistDblClick();
    void dirlistKeyPress(char Key);
    void filelistDblClick();
    void filelistKeyPress(char Key);

    // Opening files.
    void MenuItem1Click();
    void LoadFile(const std::string& FileName);
    // The bytes of a pack's entry, read into memory; null for a file on disk.
    using EntryBytes = std::shared_ptr<const std::vector<uint8_t>>;
    // Draws the art file in the view, from disk or from Entry; false when the engine refused it
    // (the view is then empty).
    bool ShowAnsiFile(const std::string& FileName, const EntryBytes& Entry = nullptr);
    void FitWindowToDrawing();

    // Settings.
    void LoadSettings();
    void LoadPalette(const std::string& Name);
    void MenuItem6Click(QAction* Sender);
    void FormClose();
    void BitBtn2Click();

    // Viewing controls.
    void Button1Click();
    void SpinEdit1EditingDone();
    void MenuItem4Click();
    void TimerTimer();
    void PaintBox1MouseWheel();
    void PaintBox1MouseWheelDown();
    void PaintBox1Click();
    void PaintBox1DblClick();
    void ScrollBox1MouseDown(Qt::MouseButton Button, QPoint GlobalPos);

    // Export, start screen, SAUCE information.
    void MenuItem2Click();
    void BitBtn3Click();
    void MenuItem3Click();
    void MenuItem8Click();

    // The engine, from FormCreate until the window closes, and the view's tiles of its drawing.
    std::unique_ptr<TANSIPaintbox> AnsiBox;
    DrawingTiles Tiles;

    // Components, named as the window's design names them.
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel2 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QWidget* Panel5 = nullptr;
    QListWidget* dirlist = nullptr;
    QWidget* Panel6 = nullptr;
    QListWidget* filelist = nullptr;
    QWidget* Panel4 = nullptr;
    TTopBar* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QWidget* Panel3 = nullptr;
    TScrollBox* ScrollBox1 = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    TImage* Image1 = nullptr;
    QTimer* Timer = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem5 = nullptr;
    QAction* MenuItem6 = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem8 = nullptr;
    // Draw as the art asks: the SAUCE record's font, letter width and aspect (form1_viewing.cpp).
    QAction* AsArtAsksAction = nullptr;
    void AsArtAsksClick();
    QFont FontDialog1Font; // the font the font dialog opens on

    // The file list as a grid of thumbnails (form1_thumbnails.cpp): the checkable entry of the
    // file list's menu (Ctrl+T), and what a row's thumbnail is drawn from.
    QAction* ThumbnailsAction = nullptr;
    bool ThumbnailGridOn() const;
    void SetThumbnailGrid(bool On);
    ThumbnailSource ThumbnailSourceOf(const QListWidgetItem* Row,
                                      const std::shared_ptr<const PackBrowser>& Pack) const;
    std::unique_ptr<Thumbnailer> Thumbnails;

    // The text dialog, for SAUCE information and for editing the settings and the art's text.
    TextDialog* Dialog = nullptr;

    // Packs: where the lists are inside one, and the bytes of the art on view when it came from
    // one (CurrentFile then names it as "/art/pack.zip › file.ans").
    PackBrowser Packs;
    EntryBytes CurrentEntry;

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
    void CreateTopBar();
    void CreateView();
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
    void ShowPicture(const std::string& FileName, const EntryBytes& Entry);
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
    void ShowDrawing();
    void ShowArtView();
    void FitArtFromList();
    void FitPicture();
    void SetWindowSize(int Width, int Height);
    void KeepOnScreen();
    void ShowCaption(const std::string& Shown);
    void ReportMissingFile(const std::string& FileName);
    void ReportUnknownKind(const std::string& FileName);
    void ReportRefusal();
    bool PictureOnView() const;
    void ClampWidth();
    void ClampHeight();
    std::string ChosenPath(const QListWidget* List) const;
    std::vector<QAction*> PaletteEntries; // the entries the settings added to PopupMenu1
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

// The main window and the text dialog, set as they are created.
extern TForm1* Form1;

// The art file on view and the folder the lists show (byte strings, as the system gives names).
extern std::string CurrentFile;
extern std::string CurrentDir;
