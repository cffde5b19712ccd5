// Opening files: the "Open File" entry, the file list and redraws of the art on view; pictures go
// to the picture control, character art to the engine; then the window is fitted and kept on the
// screen.
#include "busycursor.h"
#include "filekinds.h"
#include "mainwindow.h"
#include "paths.h"
#include "prompts.h"

#include <QScreen>
#include <QStatusBar>

#include <algorithm>

namespace {

QString Filter(const char* Label, const std::string& Globs) {
    return QString(Label) + " (" + QString::fromStdString(Globs) + ")";
}

// All supported kinds, art, pictures, everything.
const FileDialogRequest OpenDialog = {{Filter("All Supported", OpenDialogGlobs()),
                                       Filter("ASCII/ANSI Art", OpenDialogGlobs(FileKind::Art)),
                                       Filter("Graphic", OpenDialogGlobs(FileKind::Picture)),
                                       "All (*.*)"},
                                      "ans"};

QString Quoted(const std::string& FileName) {
    return "\"" + ToQString(FileName) + "\"";
}

} // namespace

void MainWindow::openFile() {
    const std::optional<QString> Chosen = Prompts().OpenFileName(this, OpenDialog);
    if (!Chosen) return;
    const std::string FileName = ToBytes(*Chosen);
    if (!NameExists(FileName)) {
        ReportMissingFile(FileName);
        return;
    }
    artView->stopScrolling();
    switch (OpenDialogKind(FileName)) {
    case FileKind::Art: {
        const bool Loaded = showArtFile(FileName);
        artView->showArt();
        artView->drawingSurface()->repaint();
        if (!Loaded) ReportRefusal();
        break;
    }
    case FileKind::Picture: OpenPicture(FileName); break;
    case FileKind::Nothing: ReportUnknownKind(FileName); break;
    }
}

void MainWindow::ReportUnknownKind(const std::string& FileName) {
    const QString Extension = ToQString(UpperCaseAscii(ExtensionOf(FileName)));
    const QString Why =
        FileListKind(FileName) != FileKind::Nothing
            ? "\"Open File\" does not open " + Extension + " files; open it from the file list."
        : Extension.isEmpty() ? "Quillomarde does not open files without an extension."
                              : "Quillomarde does not open " + Extension + " files.";
    Prompts().ShowMessage(this, Quoted(FileName) + " was not opened: " + Why);
}

void MainWindow::loadFile(const std::string& FileName) {
    if (!NameExists(FileName)) {
        ReportMissingFile(FileName);
        return;
    }
    artView->stopScrolling();
    OpenFromList(FileName, FileNamePart(FileName), nullptr);
}

// A file of the pack shown, read into memory and opened as from the file list. One that cannot be
// read is reported, and the view stays as it was.
void MainWindow::LoadPackEntry(const std::string& Name) {
    const EntryBytes Bytes = ReadPackEntry(Name);
    if (!Bytes) return;
    artView->stopScrolling();
    OpenFromList(browser->packs().ShownName(Name), browser->packs().CaptionName(Name), Bytes);
}

// A file of the pack shown, read into memory; null, once reported, when it cannot be read.
EntryBytes MainWindow::ReadPackEntry(const std::string& Name) {
    try {
        BusyCursor Busy{this, artView->drawingSurface()};
        return std::make_shared<const std::vector<uint8_t>>(browser->packs().Read(Name));
    } catch (const ArchiveError& Error) {
        Prompts().ShowMessage(this, QString::fromLocal8Bit(Error.what()));
        return nullptr;
    }
}

// Opens by kind a file of the list: from disk, or from Entry, the bytes of a pack's entry.
void MainWindow::OpenFromList(const std::string& FileName, const std::string& Title,
                              const EntryBytes& Entry) {
    switch (FileListKind(FileName)) {
    case FileKind::Art:
        ShowCaption(Title);
        OpenArtFromList(FileName, Entry);
        break;
    case FileKind::Picture:
        OpenPicture(FileName, Entry);
        ShowCaption(Title); // only once the picture could be read
        break;
    case FileKind::Nothing: ReportUnknownKind(FileName); break;
    }
}

// The engine reads the art: a pack's entry from its bytes, any other file from disk.
bool MainWindow::LoadArt(const std::string& FileName, const EntryBytes& Entry) {
    return Entry ? AnsiBox->LoadFromBytes(FileName, *Entry) : AnsiBox->LoadFromFile(FileName);
}

// Why the engine refused the file: the reason a reader gave, or the kinds of file not shown.
void MainWindow::ReportRefusal() {
    Prompts().ShowMessage(this, AnsiBox->FRefusal.empty()
                                    ? QString(UnsupportedFormat)
                                    : QString::fromStdString(AnsiBox->FRefusal));
}

void MainWindow::ShowCaption(const std::string& Shown) {
    setWindowTitle(QString(Caption) + " - " + ToQString(Shown));
}

// A file chosen, listed or named that is not there any more; the lists are brought up to date.
void MainWindow::ReportMissingFile(const std::string& FileName) {
    Prompts().ShowMessage(this, "There is no file " + Quoted(FileName) +
                                    ": it may have been moved, renamed or deleted.");
    browser->refill();
}

void MainWindow::OpenArtFromList(const std::string& FileName, const EntryBytes& Entry) {
    BusyCursor Busy{this, artView->drawingSurface()};
    artView->showArt();
    if (!Entry) Shown.Folder = FolderPart(FileName);
    AnsiBox->ClearCanvas();
    AnsiBox->Reset();
    if (!LoadArt(FileName, Entry)) {
        Shown.File.clear(); // the view is empty: nothing to act on
        Shown.Entry.reset();
        ReportRefusal();
        return;
    }
    Shown.File = FileName;
    Shown.Entry = Entry;
    statusLine->setToolTip(ToQString(FileName));
    AnsiBox->RenderOnDemand();
    artView->showDrawing();
    FitArtFromList();
}

void MainWindow::OpenPicture(const std::string& FileName, const EntryBytes& Entry) {
    {
        BusyCursor Busy{this, artView->drawingSurface(), artView->pictureBox()};
        artView->showPicture(FileName, Entry);
    }
    FitPicture();
}

bool MainWindow::showArtFile(const std::string& FileName, const EntryBytes& Entry) {
    if (!Entry && !NameExists(FileName)) return false;
    BusyCursor Busy{this, artView->drawingSurface()};
    AnsiBox->Reset();
    const bool Loaded = LoadArt(FileName, Entry); // a refused file: the empty buffer
    AnsiBox->RenderOnDemand();
    Shown.File = Loaded ? FileName : std::string();
    Shown.Entry = Loaded ? Entry : nullptr;
    statusLine->setToolTip(ToQString(FileName));
    fitWindowToDrawing();
    return Loaded;
}

void MainWindow::fitWindowToDrawing() {
    artView->showDrawing();
    SetWindowSize(AnsiBox->DrawingSize().width() + browser->width() + 30, height());
    ClampWidth();
    SetWindowSize(width(), AnsiBox->DrawingSize().height() + controlBar->height() + 10);
    ClampHeight();
    KeepOnScreen();
}

void MainWindow::FitArtFromList() {
    SetWindowSize(AnsiBox->DrawingSize().width() + browser->width() + 30, height());
    if (isMaximized()) return;
    SetWindowSize(artView->drawingSurface()->width() + browser->width() + 20,
                  artView->drawingSurface()->height() + controlBar->height() +
                      statusLine->height() + 5);
    ClampWidth();
    ClampHeight();
    KeepOnScreen();
}

void MainWindow::FitPicture() {
    if (isMaximized()) return;
    SetWindowSize(artView->pictureBox()->width() + browser->width() + 20,
                  artView->pictureBox()->height() + controlBar->height() + statusLine->height() +
                      5);
    ClampWidth();
    ClampHeight();
    KeepOnScreen();
}

void MainWindow::SetWindowSize(int Width, int Height) {
    resize(Width, Height);
}

void MainWindow::ClampWidth() {
    const QSize Screen = screen()->geometry().size();
    if (Screen.width() < width()) SetWindowSize(Screen.width() - 100, height());
}

void MainWindow::ClampHeight() {
    const QSize Screen = screen()->geometry().size();
    if (Screen.height() < height()) SetWindowSize(width(), Screen.height() - 100);
}

// Moves the window, frame included, into the screen's available area; its size stays.
void MainWindow::KeepOnScreen() {
    if (isMaximized() || isFullScreen()) return;
    const QRect Area = screen()->availableGeometry();
    const QRect Frame = frameGeometry();
    const int X = std::max(Area.left(), std::min(Frame.left(), Area.right() + 1 - Frame.width()));
    const int Y = std::max(Area.top(), std::min(Frame.top(), Area.bottom() + 1 - Frame.height()));
    if (QPoint(X, Y) != Frame.topLeft()) move(X, Y);
}
