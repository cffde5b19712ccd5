// The viewing controls: font and size, auto-scroll, and the mouse on the view.
#include "artfile.h"
#include "arttext.h"
#include "busycursor.h"
#include "mainwindow.h"
#include "prompts.h"
#include "settingsfile.h"
#include "textdialog.h"

#include <QScrollBar>

void MainWindow::chooseFont() {
    // The dialog opens on the font the art is drawn in (a family that is not installed is drawn
    // in the console font) at the size of the size field.
    fontDialogFont =
        QFont(QFontInfo(AnsiBox->Canvas.Font).family(), controlBar->sizeField()->value());
    const std::optional<QFont> Chosen = Prompts().ChooseFont(this, fontDialogFont);
    if (!Chosen) return;
    fontDialogFont = *Chosen;
    artView->drawingSurface()->setFont(*Chosen);
    AnsiBox->Canvas.Font = *Chosen;
    RedrawCurrentFile(); // in the size of the size field, not the one picked in the dialog
}

void MainWindow::applySize() {
    RedrawCurrentFile();
}

// The art file drawn again from disk in the size of the size field. A picture on view stays as it
// is; the art takes the new size when it is shown again.
void MainWindow::RedrawCurrentFile() {
    if (artView->pictureOnView()) {
        ApplyFontSize();
        return;
    }
    BusyCursor Busy{this, artView->drawingSurface()};
    AnsiBox->Reset();
    AnsiBox->ClearCanvas();
    ApplyFontSize();
    LoadArt(Shown.File, Shown.Entry); // an empty or vanished name leaves the empty buffer
    AnsiBox->RenderOnDemand();
    fitWindowToDrawing();
}

// The size field's size for the view, the frame and the engine's canvas.
void MainWindow::ApplyFontSize() {
    const int Size = controlBar->sizeField()->value();
    QFont ViewFont = artView->drawingSurface()->font();
    ViewFont.setPointSize(Size);
    artView->drawingSurface()->setFont(ViewFont);
    QFont EngineFont = artView->viewFrame()->font();
    EngineFont.setPointSize(Size);
    artView->viewFrame()->setFont(EngineFont);
    AnsiBox->Canvas.Font.setPointSize(Size);
}

// The art drawn again as its record asks, or in the user's font alone; kept in the settings file.
void MainWindow::toggleAsArtAsks() {
    const bool On = artView->asArtAsksAction()->isChecked();
    AnsiBox->FAsArtAsks = On;
    SaveAsArtAsks(SettingsFileLocation(), On);
    if (!Shown.File.empty()) RedrawCurrentFile();
}

// The art file's text in the dialog, to edit; a save shows the saved file. A pack's entry is shown
// read-only: nothing is ever written into a pack.
void MainWindow::editArtText() {
    if (Shown.File.empty()) return;
    if (Shown.Entry) {
        const QByteArray Bytes(reinterpret_cast<const char*>(Shown.Entry->data()),
                               qsizetype(Shown.Entry->size()));
        Dialog->viewText(DecodeArtText(Bytes).Text,
                         "the file is inside a pack, and Quillomarde does not change packs");
        return;
    }
    const ArtText Read = DecodeArtText(QByteArray::fromStdString(ReadWholeFile(Shown.File)));
    Dialog->editFile(
        Shown.File, Read.Text,
        [LineEnds = Read.LineEnds](const QString& Text) { return EncodeArtText(Text, LineEnds); },
        [this] { showArtFile(Shown.File); });
}
