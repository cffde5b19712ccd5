// Save as PNG, the start screen, SAUCE information and the art's text.
#include "artactions.h"
#include "artfile.h"
#include "arttext.h"
#include "busycursor.h"
#include "drawingpng.h"
#include "fileopening.h"
#include "mainwindow.h"
#include "paths.h"
#include "prompts.h"
#include "sauceinfo.h"
#include "textdialog.h"
#include "version.h"

namespace {

const FileDialogRequest SaveDialog = {{"PNG (*.png)"}, "png"};

constexpr QSize InformationSize(400, 200);

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 11;

struct BannerLine {
    int Row;
    uint8_t Attr;
    const char* Text;
};

const BannerLine Banner[] = {
    {2, 15, "\xB2\xB1\xB0 Quillomarde v" QUILLOMARDE_VERSION " Beta \xB0\xB1\xB2"},
    {3, 7, "Written by the Quillomarde developers"},
    {5, 15, "Find the program and its source at the Quillomarde project's home"},
    {7, 8, "....."},
    {9, 7, "Suggestions, questions, problems: the project's issue tracker"},
};

} // namespace

ArtActions::ArtActions(MainWindow& Window_) : Window(Window_) {}

void ArtActions::savePng() {
    if (Window.artView->pictureOnView()) {
        Prompts().ShowMessage(&Window, "Save as PNG saves the drawn art; a picture is on view.");
        return;
    }
    // The dialog suggests the art's name with ".png" added, as the renderer names what it writes,
    // in the folder the lists show.
    FileDialogRequest Request = SaveDialog;
    const std::string Art = FileNamePart(Window.Shown.File);
    Request.Start = ToQString(WithTrailingSeparator(Window.Shown.Folder) +
                              (Art.empty() ? std::string() : Art + ".png"));
    const std::optional<QString> Chosen = Prompts().SaveFileName(&Window, Request);
    if (!Chosen) return;
    std::string FileName = ToBytes(*Chosen);
    if (ExtensionOf(FileName).empty()) FileName += ".png"; // the dialog's default extension
    BusyCursor Busy{&Window, Window.artView->drawingSurface()};
    // Band by band; a file of that name is replaced, asking nothing.
    WriteDrawingPng(*Window.AnsiBox, ToQString(FileName));
}

void ArtActions::showStartScreen() {
    TANSIPaintbox& Engine = *Window.AnsiBox;
    Engine.Reset();
    Engine.ClearCanvas();
    Engine.SetBitmapSize(ScreenColumns * Engine.CharWidth(), ScreenRows * Engine.CharHeight());
    for (const BannerLine& Line : Banner)
        Engine.DrawCentered(Line.Row, Line.Attr, Line.Text);
    Window.fitWindowToDrawing();
    Window.artView->showArt();
}

void ArtActions::showSauceInfo() {
    const OnView& Shown = Window.Shown;
    if (Shown.File.empty() || Window.artView->pictureOnView()) return;
    if (Shown.Entry) {
        MemoryBytes Entry(*Shown.Entry);
        showSauceLines(SauceInformationLines(Entry));
    } else {
        showSauceLines(SauceInformationLines(Shown.File));
    }
}

void ArtActions::showListedSauce() {
    const Browser& Lists = *Window.browser;
    const std::string Name = Lists.chosenName();
    if (Name.empty()) return;
    if (Lists.packs().Inside()) {
        const EntryBytes Bytes = Window.opening->readPackEntry(Name);
        if (!Bytes) return;
        MemoryBytes Entry(*Bytes);
        showSauceLines(SauceInformationLines(Entry));
        return;
    }
    const std::string FileName = Lists.chosenFile();
    if (!NameExists(FileName)) {
        Window.opening->reportMissingFile(FileName);
        return;
    }
    showSauceLines(SauceInformationLines(FileName));
}

void ArtActions::showSauceLines(const std::optional<QStringList>& Lines) {
    if (!Lines) {
        Prompts().ShowMessage(&Window, "File contains no SAUCE Data.");
        return;
    }
    Window.Dialog->showReadOnly(*Lines, InformationSize);
}

void ArtActions::editArtText() {
    const OnView& Shown = Window.Shown;
    if (Shown.File.empty()) return;
    if (Shown.Entry) {
        const QByteArray Bytes(reinterpret_cast<const char*>(Shown.Entry->data()),
                               qsizetype(Shown.Entry->size()));
        Window.Dialog->viewText(DecodeArtText(Bytes).Text,
                                "the file is inside a pack, and Quillomarde does not change packs");
        return;
    }
    const ArtText Read = DecodeArtText(QByteArray::fromStdString(ReadWholeFile(Shown.File)));
    Window.Dialog->editFile(
        Shown.File, Read.Text,
        [LineEnds = Read.LineEnds](const QString& Text) { return EncodeArtText(Text, LineEnds); },
        [this] { Window.opening->showArtFile(Window.Shown.File); });
}
