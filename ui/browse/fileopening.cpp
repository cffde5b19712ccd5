// Opening files by kind, and telling the user why a file was not opened.
#include "fileopening.h"
#include "artplayer.h"
#include "busycursor.h"
#include "errorreport.h"
#include "filekinds.h"
#include "mainwindow.h"
#include "nametext.h"
#include "prompts.h"

#include <QStatusBar>

#include <variant>

namespace {

QString Filter(const char* Label, const std::string& Globs) {
    return QString(Label) + " (" + QString::fromStdString(Globs) + ")";
}

// All supported kinds, art, pictures, packs, everything.
const FileDialogRequest OpenDialog = {
    {Filter("All Supported", OpenDialogGlobs() + " " + PackDialogGlobs()),
     Filter("ASCII/ANSI Art", OpenDialogGlobs(FileKind::Art)),
     Filter("Graphic", OpenDialogGlobs(FileKind::Picture)), Filter("Art Pack", PackDialogGlobs()),
     "All (*.*)"},
    "ans"};

QString Quoted(const std::string& FileName) {
    return "\"" + ToQString(FileName) + "\"";
}

} // namespace

FileOpening::FileOpening(MainWindow& Window_) : Window(Window_) {}

void FileOpening::openFile() {
    FileDialogRequest Request = OpenDialog;
    Request.Start = ToQString(Window.Shown.Folder);
    const std::optional<QString> Chosen = Prompts().OpenFileName(&Window, Request);
    if (!Chosen) return;
    const std::string FileName = ToBytes(*Chosen);
    if (!NameExists(FileName)) {
        reportMissingFile(FileName);
        return;
    }
    if (IsPack(FileName)) {
        showPack(FileName);
        return;
    }
    Window.artView->stopScrolling();
    switch (OpenDialogKind(FileName)) {
    case FileKind::Art: {
        const bool Loaded = showArtFile(FileName);
        Window.artView->showArt();
        Window.artView->drawingSurface()->repaint();
        if (!Loaded) reportRefusal();
        break;
    }
    case FileKind::Picture: openPicture(FileName); break;
    case FileKind::Nothing: reportUnknownKind(FileName); break;
    }
}

void FileOpening::reportUnknownKind(const std::string& FileName) {
    const QString Extension = ToQString(UpperCaseAscii(ExtensionOf(FileName)));
    const QString Why =
        FileListKind(FileName) != FileKind::Nothing
            ? "\"Open File\" does not open " + Extension + " files; open it from the file list."
        : Extension.isEmpty() ? "Quillomarde does not open files without an extension."
                              : "Quillomarde does not open " + Extension + " files.";
    Prompts().ShowMessage(&Window, Quoted(FileName) + " was not opened: " + Why);
}

void FileOpening::loadFile(const std::string& FileName) {
    if (!NameExists(FileName)) {
        reportMissingFile(FileName);
        return;
    }
    Window.artView->stopScrolling();
    openFromList(FileName, FileNamePart(FileName), nullptr);
}

// A file of the pack shown, read into memory and opened as from the file list. One that cannot be
// read is reported, and the view stays as it was.
void FileOpening::loadPackEntry(const std::string& Name) {
    loadEntryOf(Window.browser->packs(), Name);
}

void FileOpening::loadEntryOf(const PackBrowser& Packs, const std::string& Name) {
    const EntryBytes Bytes = readEntryOf(Packs, Name);
    if (!Bytes) return;
    Window.artView->stopScrolling();
    openFromList(Packs.ShownName(Name), Packs.CaptionName(Name), Bytes);
}

EntryBytes FileOpening::readPackEntry(const std::string& Name) {
    return readEntryOf(Window.browser->packs(), Name);
}

EntryBytes FileOpening::readEntryOf(const PackBrowser& Packs, const std::string& Name) {
    try {
        BusyCursor Busy{&Window, Window.artView->drawingSurface()};
        return std::make_shared<const std::vector<uint8_t>>(Packs.Read(Name));
    } catch (const ArchiveError& Error) {
        Prompts().ShowMessage(&Window, QString::fromLocal8Bit(Error.what()));
        return nullptr;
    }
}

// Opens by kind a file of the list: from disk, or from Entry, the bytes of a pack's entry.
void FileOpening::openFromList(const std::string& FileName, const std::string& Title,
                               const EntryBytes& Entry) {
    Window.player->stop();
    switch (FileListKind(FileName)) {
    case FileKind::Art:
        Window.showCaption(Title);
        openArtFromList(FileName, Entry);
        break;
    case FileKind::Picture:
        openPicture(FileName, Entry);
        Window.showCaption(Title); // only once the picture could be read
        break;
    case FileKind::Nothing: reportUnknownKind(FileName); break;
    }
}

bool FileOpening::loadArt(const std::string& FileName, const EntryBytes& Entry) {
    return Entry ? Window.AnsiBox->LoadFromBytes(FileName, *Entry)
                 : Window.AnsiBox->LoadFromFile(FileName);
}

void FileOpening::reportRefusal() {
    Prompts().ShowMessage(&Window, RefusalText());
}

// The reason a reader gave; for a kind that is not shown, or a name that is no regular file, the
// window says only that it could not load it.
QString FileOpening::RefusalText() const {
    if (const auto* Reader = std::get_if<ReaderRefused>(&Window.AnsiBox->FRefusal))
        return QString::fromStdString(Reader->Reason);
    return UnsupportedFormat;
}

void FileOpening::reportMissingFile(const std::string& FileName) {
    Prompts().ShowMessage(&Window, "There is no file " + Quoted(FileName) +
                                       ": it may have been moved, renamed or deleted.");
    Window.browser->refill();
}

void FileOpening::openArtFromList(const std::string& FileName, const EntryBytes& Entry) {
    BusyCursor Busy{&Window, Window.artView->drawingSurface()};
    Window.artView->showArt();
    OnView& Shown = Window.Shown;
    if (!Entry) Shown.Folder = FolderPart(FileName);
    Window.AnsiBox->ClearCanvas();
    Window.AnsiBox->Reset();
    if (!loadArt(FileName, Entry)) {
        Shown.File.clear(); // the view is empty: nothing to act on
        Shown.Entry.reset();
        reportRefusal();
        return;
    }
    Shown.File = FileName;
    Shown.Entry = Entry;
    Window.statusLine->setToolTip(ToQString(FileName));
    Window.AnsiBox->RenderOnDemand();
    Window.artView->showDrawing();
    Window.fitToListedArt();
}

void FileOpening::openPicture(const std::string& FileName, const EntryBytes& Entry) {
    {
        BusyCursor Busy{&Window, Window.artView->drawingSurface(), Window.artView->pictureBox()};
        Window.artView->showPicture(FileName, Entry);
    }
    Window.fitToPicture();
}

bool FileOpening::showArtFile(const std::string& FileName, const EntryBytes& Entry) {
    Window.player->stop();
    if (!Entry && !NameExists(FileName)) return false;
    BusyCursor Busy{&Window, Window.artView->drawingSurface()};
    Window.AnsiBox->Reset();
    const bool Loaded = loadArt(FileName, Entry); // a refused file: the empty buffer
    Window.AnsiBox->RenderOnDemand();
    Window.Shown.File = Loaded ? FileName : std::string();
    Window.Shown.Entry = Loaded ? Entry : nullptr;
    Window.statusLine->setToolTip(ToQString(FileName));
    Window.fitWindowToDrawing();
    return Loaded;
}

void FileOpening::openCommandLineFile(const std::string& FileName) {
    if (!NameExists(FileName)) {
        listFolderOf(FileName);
        reportMissingFile(FileName);
    } else if (IsFolder(FileName)) {
        Window.browser->enterFolder(FileName);
    } else if (IsPack(FileName)) {
        showPack(FileName);
    } else if (FileListKind(FileName) == FileKind::Picture) {
        listFolderOf(FileName);
        Window.browser->selectListedFile(FileName);
        Guarded([&] { openFromList(FileName, FileNamePart(FileName), nullptr); });
    } else {
        showCommandLineArt(FileName);
    }
}

// Art, or a file of a kind the program does not know, drawn as art. One the engine refuses is
// reported by name; the lists show its folder either way.
void FileOpening::showCommandLineArt(const std::string& FileName) {
    // The engine is freshly created: no Reset before this first load.
    const bool Loaded = Window.AnsiBox->LoadFromFile(FileName);
    listFolderOf(FileName);
    if (!Loaded) {
        Prompts().ShowMessage(&Window, Quoted(FileName) + " was not opened: " + RefusalText());
        return;
    }
    Window.statusLine->setToolTip(ToQString(FileName));
    {
        BusyCursor Busy{&Window, Window.artView->drawingSurface()};
        Window.artView->stopScrolling();
        Window.AnsiBox->RenderOnDemand();
    }
    Window.Shown.File = FileName;
    Window.showCaption(FileNamePart(FileName));
    Window.fitWindowToDrawing();
    Window.browser->selectListedFile(FileName);
}

// The lists show the folder of a file named (the working folder for a bare name, or when its
// folder is not there).
void FileOpening::listFolderOf(const std::string& FileName) {
    const std::string Folder = FolderPart(FileName);
    if (!Folder.empty() && IsFolder(Folder)) Window.Shown.Folder = Folder;
    Window.browser->refill();
}

// The lists show the folder that holds the pack, then the top of the pack.
void FileOpening::showPack(const std::string& FileName) {
    Browser& Lists = *Window.browser;
    Lists.enterFolder(FolderPart(FileName).empty() ? std::string(".") : FolderPart(FileName));
    // By its whole path, which the status bar and the caption show.
    Lists.openPack(WithTrailingSeparator(Window.Shown.Folder) + FileNamePart(FileName));
}

void FileOpening::openDropped(const std::string& Name) {
    if (!NameExists(Name)) {
        reportMissingFile(Name);
        return;
    }
    Browser& Lists = *Window.browser;
    if (IsFolder(Name)) {
        Lists.enterFolder(Name);
        return;
    }
    if (IsPack(Name)) {
        showPack(Name);
        return;
    }
    Lists.enterFolder(FolderPart(Name).empty() ? std::string(".") : FolderPart(Name));
    Lists.selectListedFile(Name);
    Window.artView->viewFrame()->setFocus(Qt::OtherFocusReason);
    loadFile(Name);
}
