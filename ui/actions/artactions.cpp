// Save As (PNG, UTF-8 text, HTML), the start screen, SAUCE information and the art's text.
#include "artactions.h"
#include "artexport.h"
#include "artfile.h"
#include "artplayer.h"
#include "arttext.h"
#include "busycursor.h"
#include "drawingpng.h"
#include "fileopening.h"
#include "librarysearch.h"
#include "mainwindow.h"
#include "nametext.h"
#include "prompts.h"
#include "sauceinfo.h"
#include "textdialog.h"
#include "utf8export.h"
#include "version.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStatusBar>

#include <memory>
#include <utility>

namespace {

// The extension typed decides what is written; a name typed without one takes the filter's.
const FileDialogRequest SaveDialog = {
    {"PNG (*.png)", "UTF-8 text with colours (*.txt)", "HTML page (*.html *.htm)"}, "png"};

const char* const NoSauce = "File contains no SAUCE Data.";

// In milliseconds, the unit QStatusBar::showMessage takes.
constexpr int MessageMs = 4000; // how long a note stays in the status bar

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 11;

// One line of the start screen. Attr is a text-mode attribute, 15 being bright white, 7 light grey
// and 8 dark grey on black.
struct BannerLine {
    int Row;
    uint8_t Attr;
    const char* Text;
};

// Text is in code page 437, the engine's own character set, where the bytes B0 to B2 are the three
// shaded blocks.
const BannerLine Banner[] = {
    {2, 15, "\xB2\xB1\xB0 Quillomarde v" QUILLOMARDE_VERSION " Beta \xB0\xB1\xB2"},
    {3, 7, "Written by the Quillomarde developers"},
    {5, 15, "Find the program and its source at the Quillomarde project's home"},
    {7, 8, "....."},
    {9, 7, "Suggestions, questions, problems: the project's issue tracker"},
};

// The keys page: the keys of the window, and where the program lives.
const char* const KeysPage[] = {
    "Ctrl+O               Open File (art, pictures, packs)",
    "Ctrl+S               Save as PNG (or UTF-8 text, or an HTML page)",
    "Ctrl+C               copy the art: as text and as a picture",
    "Ctrl+plus, Ctrl+minus, Ctrl+wheel",
    "                     zoom in and out; Ctrl+0 the settings' size",
    "F5                   slideshow of the file list (any key or click stops it)",
    "Ctrl+Q               quit (the font and size are kept)",
    "F1                   this page",
    "F11                  full screen on and off",
    "F3, Ctrl+P           play the art as it arrived over a modem (again: from the start)",
    "space, + and -, Esc  while playing: pause, faster and slower, stop",
    "Ctrl+T               the file list as names or as thumbnails",
    "Ctrl+F               search the library: the file list shows the pieces found",
    "Enter, Esc           in the search: open the first piece, back to the folder",
    "Enter, double click  open the chosen folder, pack or file",
    "N, Alt+Right         the next file of the list (the view focused)",
    "P, Alt+Left          the previous file of the list",
    "arrows, Page Up/Down, Home/End, space (Shift+space)",
    "                     scroll the view (click the art first)",
    "right click          the view's menu: palettes, SAUCE information, Scroll, Play;",
    "                     on a folder: Add to Library",
    "double click         the art's text, to edit",
    "question mark        the start screen; gear: the settings file",
};

// The title of a page of the art on view: its SAUCE title, else its file's name.
std::string PageTitle(const OnView& Shown) {
    // Held in a local because ExportTitle is given a pointer into it; a null pointer tells it that
    // there is no record.
    const std::optional<RecSauceInfo> Sauce = ShownSauce(Shown);
    return ExportTitle(Sauce ? &*Sauce : nullptr, FileNamePart(Shown.File));
}

// The largest drawing copied as a picture too: larger ones would take seconds and hundreds of
// megabytes to hand over, and are copied as text alone.
constexpr qint64 MostCopiedPixels = 64LL * 1024 * 1024;

// QImage can write to any open device, so a buffer over the byte array stands in for a file.
QByteArray PngBytes(const QImage& Picture) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Picture.save(&Buffer, "PNG");
    return Bytes;
}

} // namespace

// Window is kept as a reference, so the main window must outlive this object.
ArtActions::ArtActions(MainWindow& Window_) : Window(Window_) {}

void ArtActions::savePng() {
    // Playing ends before anything else, so that the drawing is not still changing while the
    // dialog is open or the file is being written.
    Window.player->stop();
    if (Window.artView->pictureOnView()) {
        Prompts().ShowNote(&Window, "Save as PNG saves the drawn art; a picture is on view.");
        return;
    }
    // The dialog suggests the art's name with ".png" added, as the renderer names what it writes,
    // in the folder the lists show.
    FileDialogRequest Request = SaveDialog;
    // The whole name is kept: tall.ans suggests tall.ans.png. With no file on view the dialog
    // opens on the folder with no name filled in.
    const std::string Art = FileNamePart(Window.Shown.File);
    Request.Start = ToQString(WithTrailingSeparator(Window.Shown.Folder) +
                              (Art.empty() ? std::string() : Art + ".png"));
    const std::optional<QString> Chosen = Prompts().SaveFileName(&Window, Request);
    if (!Chosen) return;
    std::string FileName = ToBytes(*Chosen);
    // This must come before the format is chosen, since that is read from the name: "tall" becomes
    // "tall.png" and is written as a PNG.
    if (ExtensionOf(FileName).empty()) FileName += ".png"; // the dialog's default extension
    TANSIPaintbox& Engine = *Window.AnsiBox;
    const ExportChoice Choice{ExportFormatOfName(FileName)};
    // Text and HTML are made from the engine's characters, so they need a file on view that is
    // drawn on demand. A PNG needs just the drawing and passes without this check.
    if (Choice.Format != ExportFormat::Png &&
        (!Engine.DrawnOnDemand() || Window.Shown.File.empty())) {
        Prompts().ShowNote(&Window, "Text and HTML are written from a piece of art's characters; "
                                    "none is on view.");
        return;
    }
    // Made after the dialog and the notes, so the busy cursor covers just the writing, and goes on
    // whichever way the function is left.
    BusyCursor Busy{&Window, Window.artView->drawingSurface()};
    // A file of that name is replaced, asking nothing.
    if (Choice.Format != ExportFormat::Png) {
        WriteArtExport(Engine, Choice, PageTitle(Window.Shown), ToQString(FileName));
        return;
    }
    // Band by band, blinking cells shown.
    const BlinkingCellsShown Shown(Engine);
    WriteDrawingPng(Engine, ToQString(FileName));
}

void ArtActions::copyToClipboard() {
    Window.player->stop();
    // Owned here until release() hands it to the clipboard, which then deletes it. A return before
    // that frees it.
    auto Data = std::make_unique<QMimeData>();
    if (Window.artView->pictureOnView()) {
        Data->setImageData(Window.artView->pictureBox()->Picture());
        QGuiApplication::clipboard()->setMimeData(Data.release());
        Window.statusLine->showMessage("Copied the picture", MessageMs);
        return;
    }
    BusyCursor Busy{&Window, Window.artView->drawingSurface()};
    TANSIPaintbox& Engine = *Window.AnsiBox;
    // The same condition that savePng sets for text and HTML.
    const bool Art = Engine.DrawnOnDemand() && !Window.Shown.File.empty();
    if (Art) Data->setText(QString::fromStdString(PlainArtText(ExportedArtOf(Engine, {}))));
    const QSize Size = Engine.DrawingSize();
    // The width is widened to 64 bits before multiplying, so a huge drawing cannot overflow an
    // int. The limit is 67,108,864 pixels: a drawing 1280 wide may be up to 52,428 pixels high.
    const bool Picture =
        !Size.isEmpty() && qint64(Size.width()) * Size.height() <= MostCopiedPixels;
    if (Picture) {
        // Lives to the end of this block, so blinking cells are shown just while the drawing is
        // made and turned into PNG bytes.
        const BlinkingCellsShown Shown(Engine);
        Data->setData("image/png", PngBytes(Engine.WholeDrawing()));
    }
    // With neither form to offer, the clipboard keeps what it held.
    if (!Art && !Picture) return;
    QGuiApplication::clipboard()->setMimeData(Data.release());
    Window.statusLine->showMessage(Art && Picture ? "Copied the art as text and as a picture"
                                   : Art          ? "Copied the art as text (too large a picture)"
                                                  : "Copied the picture",
                                   MessageMs);
}

void ArtActions::showStartScreen() {
    Window.player->stop();
    TANSIPaintbox& Engine = *Window.AnsiBox;
    Engine.Reset();
    Engine.ClearCanvas();
    // Measured in cells of the current font, so the screen grows with it: 640 by 176 pixels when a
    // cell is 8 by 16. The bitmap needs its size before the lines are drawn on it.
    Engine.SetBitmapSize(ScreenColumns * Engine.CharWidth(), ScreenRows * Engine.CharHeight());
    for (const BannerLine& Line : Banner)
        Engine.DrawCentered(Line.Row, Line.Attr, Line.Text);
    // The window is fitted once the drawing has its new size, and then the view is switched to the
    // art, which also covers the case of a picture being on view.
    Window.fitWindowToDrawing();
    Window.artView->showArt();
}

void ArtActions::showKeys() {
    QStringList Lines;
    for (const char* Line : KeysPage)
        Lines << Line;
    Lines << QString() << "Quillomarde " QUILLOMARDE_VERSION ": " QUILLOMARDE_HOME_PAGE;
    Window.Dialog->showReadOnly("Quillomarde keys", Lines);
}

void ArtActions::showSauceInfo() {
    const OnView& Shown = Window.Shown;
    if (Shown.File.empty() || Window.artView->pictureOnView()) return;
    // A file from a pack has no path of its own on disk, so its record is read from the bytes kept
    // in memory.
    if (Shown.Entry) {
        MemoryBytes Entry(*Shown.Entry);
        showSauceOf(FileNamePart(Shown.File), Entry);
    } else {
        showSauceOf(Shown.File);
    }
}

// The chosen row can come from three places, tried in this order: the search's results, an open
// pack, a folder on disk. Each ends in showSauceOf, with a path for files on disk and with bytes
// in memory for pack entries.
void ArtActions::showListedSauce() {
    LibrarySearch& Search = *Window.librarySearch;
    if (Search.showing()) {
        const LibraryHit* Piece = Search.chosenPiece();
        // A hit with an empty Entry is a file on disk; any other hit lies inside a pack and has to
        // be read out first.
        if (Piece && Piece->Entry.empty()) {
            if (Search.stillThere(*Piece)) showSauceOf(Piece->Path);
        } else if (Piece) {
            // Copied before reading, so that the name used afterwards does not depend on Piece
            // still pointing at a live result.
            const LibraryHit Chosen = *Piece;
            const EntryBytes Bytes = Search.readPiece(Chosen);
            if (!Bytes) return;
            MemoryBytes Entry(*Bytes);
            showSauceOf(Chosen.Name, Entry);
        }
        // Returns even when no result is chosen: while the search is showing, the browser's own
        // row must not be used instead.
        return;
    }
    const Browser& Lists = *Window.browser;
    const std::string Name = Lists.chosenName();
    if (Name.empty()) return;
    if (Lists.packs().Inside()) {
        const EntryBytes Bytes = Window.opening->readPackEntry(Name);
        if (!Bytes) return;
        MemoryBytes Entry(*Bytes);
        showSauceOf(Name, Entry);
        return;
    }
    const std::string FileName = Lists.chosenFile();
    // The file may have been removed since the folder was listed, so that is reported as a missing
    // file and not as one without SAUCE.
    if (!NameExists(FileName)) {
        Window.opening->reportMissingFile(FileName);
        return;
    }
    showSauceOf(FileName);
}

void ArtActions::showSauceOf(const std::string& FileName) {
    // A folder or other special file gets the same note as art without a record, and is not
    // opened.
    if (!IsRegularFile(FileName)) {
        Prompts().ShowNote(&Window, NoSauce);
        return;
    }
    ReadOnlyFile File(FileName);
    showSauceOf(FileNamePart(FileName), File);
}

// The record's text, under a title that names the file and a line that says what it is.
void ArtActions::showSauceOf(const std::string& Name, ByteSource& Art) {
    // No value means there is no record. Art is then read a second time for the summary line,
    // which may be empty without stopping the dialog.
    const std::optional<QStringList> Lines = SauceInformationLines(Art);
    if (!Lines) {
        Prompts().ShowNote(&Window, NoSauce);
        return;
    }
    Window.Dialog->showReadOnly("SAUCE information: " + ToQString(Name), *Lines,
                                SauceSummary(Art).value_or(QString()));
}

void ArtActions::editArtText() {
    const OnView& Shown = Window.Shown;
    if (Shown.File.empty()) return;
    if (Shown.Entry) {
        // DecodeArtText takes a QByteArray, so the entry's unsigned bytes are copied into one with
        // their exact count, zero bytes included.
        const QByteArray Bytes(reinterpret_cast<const char*>(Shown.Entry->data()),
                               qsizetype(Shown.Entry->size()));
        Window.Dialog->viewText(DecodeArtText(Bytes).Text,
                                "the file is inside a pack, and Quillomarde does not change packs");
        return;
    }
    // Read from the disk again and not taken from the engine, because the engine holds drawn
    // cells, not the file's escape sequences and line ends.
    const ArtText Read = DecodeArtText(QByteArray::fromStdString(ReadWholeFile(Shown.File)));
    // The first function turns the edited text back into bytes and carries its own copy of the
    // line ends, so it does not lean on the local Read. The second draws the file again after a
    // save, looking up the path at that moment.
    Window.Dialog->editFile(
        Shown.File, Read.Text,
        [LineEnds = Read.LineEnds](const QString& Text) { return EncodeArtText(Text, LineEnds); },
        [this] { Window.opening->showArtFile(Window.Shown.File); });
}
