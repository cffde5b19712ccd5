// Opening files: the "Open File" entry, the file list and redraws of the art on view; pictures go
// to the picture control, character art to the engine; then the window is fitted and kept on the
// screen.
#include "busycursor.h"
#include "filekinds.h"
#include "paths.h"
#include "prompts.h"
#include "unit1.h"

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

void TForm1::MenuItem1Click() {
    const std::optional<QString> Chosen = Prompts().OpenFileName(this, OpenDialog);
    if (!Chosen) return;
    const std::string FileName = ToBytes(*Chosen);
    if (!NameExists(FileName)) {
        ReportMissingFile(FileName);
        return;
    }
    Timer->stop();
    switch (OpenDialogKind(FileName)) {
    case FileKind::Art: {
        const bool Loaded = ShowAnsiFile(FileName);
        ShowArtView();
        PaintBox1->repaint();
        if (!Loaded) ReportRefusal();
        break;
    }
    case FileKind::Picture: OpenPicture(FileName); break;
    case FileKind::Nothing: ReportUnknownKind(FileName); break;
    }
}

void TForm1::ReportUnknownKind(const std::string& FileName) {
    const QString Extension = ToQString(UpperCaseAscii(ExtensionOf(FileName)));
    const QString Why =
        FileListKind(FileName) != FileKind::Nothing
            ? "\"Open File\" does not open " + Extension + " files; open it from the file list."
        : Extension.isEmpty() ? "Quillomarde does not open files without an extension."
                              : "Quillomarde does not open " + Extension + " files.";
    Prompts().ShowMessage(this, Quoted(FileName) + " was not opened: " + Why);
}

void TForm1::LoadFile(const std::string& FileName) {
    if (!NameExists(FileName)) {
        ReportMissingFile(FileName);
        return;
    }
    Timer->stop();
    OpenFromList(FileName, FileNamePart(FileName), nullptr);
}

// A file of the pack shown, read into memory and opened as from the file list. One that cannot be
// read is reported, and the view stays as it was.
void TForm1::LoadPackEntry(const std::string& Name) {
    const EntryBytes Bytes = ReadPackEntry(Name);
    if (!Bytes) return;
    Timer->stop();
    OpenFromList(Packs.ShownName(Name), Packs.CaptionName(Name), Bytes);
}

// Opens by kind a file of the list: from disk, or from Entry, the bytes of a pack's entry.
void TForm1::OpenFromList(const std::string& FileName, const std::string& Title,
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
bool TForm1::LoadArt(const std::string& FileName, const EntryBytes& Entry) {
    return Entry ? AnsiBox->LoadFromBytes(FileName, *Entry) : AnsiBox->LoadFromFile(FileName);
}

// Why the engine refused the file: the reason a reader gave, or the kinds of file not shown.
void TForm1::ReportRefusal() {
    Prompts().ShowMessage(this, AnsiBox->FRefusal.empty()
                                    ? QString(UnsupportedFormat)
                                    : QString::fromStdString(AnsiBox->FRefusal));
}

void TForm1::ShowCaption(const std::string& Shown) {
    setWindowTitle(QString(Caption) + " - " + ToQString(Shown));
}

// A file chosen, listed or named that is not there any more; the lists are brought up to date.
void TForm1::ReportMissingFile(const std::string& FileName) {
    Prompts().ShowMessage(this, "There is no file " + Quoted(FileName) +
                                    ": it may have been moved, renamed or deleted.");
    FillDirList(CurrentDir);
    FillFileList(CurrentDir);
}

void TForm1::OpenArtFromList(const std::string& FileName, const EntryBytes& Entry) {
    BusyCursor Busy{this, PaintBox1};
    ShowArtView();
    if (!Entry) CurrentDir = FolderPart(FileName);
    AnsiBox->ClearCanvas();
    AnsiBox->Reset();
    if (!LoadArt(FileName, Entry)) {
        CurrentFile.clear(); // the view is empty: nothing to act on
        CurrentEntry.reset();
        ReportRefusal();
        return;
    }
    CurrentFile = FileName;
    CurrentEntry = Entry;
    StatusBar->setToolTip(ToQString(FileName));
    AnsiBox->RenderOnDemand();
    ShowDrawing();
    FitArtFromList();
}

void TForm1::OpenPicture(const std::string& FileName, const EntryBytes& Entry) {
    {
        BusyCursor Busy{this, PaintBox1, Image1};
        ShowPicture(FileName, Entry);
    }
    FitPicture();
}

// The art view takes the bitmap's size and is painted at once.
void TForm1::ShowDrawing() {
    PaintBox1->resize(AnsiBox->DrawingSize());
    ScrollBox1->FitContent();
    PaintBox1->repaint();
}

bool TForm1::ShowAnsiFile(const std::string& FileName, const EntryBytes& Entry) {
    if (!Entry && !NameExists(FileName)) return false;
    BusyCursor Busy{this, PaintBox1};
    AnsiBox->Reset();
    const bool Loaded = LoadArt(FileName, Entry); // a refused file: the empty buffer
    AnsiBox->RenderOnDemand();
    CurrentFile = Loaded ? FileName : std::string();
    CurrentEntry = Loaded ? Entry : nullptr;
    StatusBar->setToolTip(ToQString(FileName));
    FitWindowToDrawing();
    return Loaded;
}

void TForm1::FitWindowToDrawing() {
    ShowDrawing();
    SetWindowSize(AnsiBox->DrawingSize().width() + Panel2->width() + 30, height());
    ClampWidth();
    SetWindowSize(width(), AnsiBox->DrawingSize().height() + Panel1->height() + 10);
    ClampHeight();
    KeepOnScreen();
}

// The picture is read before anything changes: one that cannot be read leaves the view as it was.
void TForm1::ShowPicture(const std::string& FileName, const EntryBytes& Entry) {
    if (Entry)
        Image1->LoadFromBytes(FileName, QByteArray(reinterpret_cast<const char*>(Entry->data()),
                                                   qsizetype(Entry->size())));
    else
        Image1->LoadFromFile(FileName);
    PaintBox1->hide();
    Image1->show();
    ScrollBox1->FitContent();
    StatusBar->setToolTip(ToQString(FileName));
}

void TForm1::ShowArtView() {
    Image1->hide();
    PaintBox1->show();
    ScrollBox1->FitContent();
}

bool TForm1::PictureOnView() const {
    return Image1->isVisibleTo(ScrollBox1);
}

void TForm1::FitArtFromList() {
    SetWindowSize(AnsiBox->DrawingSize().width() + Panel2->width() + 30, height());
    if (isMaximized()) return;
    SetWindowSize(PaintBox1->width() + Panel2->width() + 20,
                  PaintBox1->height() + Panel1->height() + StatusBar->height() + 5);
    ClampWidth();
    ClampHeight();
    KeepOnScreen();
}

void TForm1::FitPicture() {
    if (isMaximized()) return;
    SetWindowSize(Image1->width() + Panel2->width() + 20,
                  Image1->height() + Panel1->height() + StatusBar->height() + 5);
    ClampWidth();
    ClampHeight();
    KeepOnScreen();
}

void TForm1::SetWindowSize(int Width, int Height) {
    resize(Width, Height);
}

void TForm1::ClampWidth() {
    const QSize Screen = screen()->geometry().size();
    if (Screen.width() < width()) SetWindowSize(Screen.width() - 100, height());
}

void TForm1::ClampHeight() {
    const QSize Screen = screen()->geometry().size();
    if (Screen.height() < height()) SetWindowSize(width(), Screen.height() - 100);
}

// Moves the window, frame included, into the screen's available area; its size stays.
void TForm1::KeepOnScreen() {
    if (isMaximized() || isFullScreen()) return;
    const QRect Area = screen()->availableGeometry();
    const QRect Frame = frameGeometry();
    const int X = std::max(Area.left(), std::min(Frame.left(), Area.right() + 1 - Frame.width()));
    const int Y = std::max(Area.top(), std::min(Frame.top(), Area.bottom() + 1 - Frame.height()));
    if (QPoint(X, Y) != Frame.topLeft()) move(X, Y);
}
