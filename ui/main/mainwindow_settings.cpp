// settings.ini: the font, the scroll period, the start palette and the palette entries of the
// view's menu.
#include "artfile.h"
#include "errorreport.h"
#include "mainwindow.h"
#include "paths.h"
#include "prompts.h"
#include "settingsfile.h"
#include "textdialog.h"
#include "textlines.h"

#include <algorithm>

namespace {

void SetNameAndSize(QFont& Font, const QString& Name, int Size) {
    UseFontFamily(Font, Name);
    Font.setPointSize(Size);
}

} // namespace

// The flag is set only after ApplySettings returns, so a call that throws leaves the next one free
// to try again.
void MainWindow::loadSettings() {
    if (SettingsLoaded) return;
    ApplySettings();
    SettingsLoaded = true;
}

// Everything the settings file decides, from the file as it is now.
void MainWindow::ApplySettings() {
    const SettingsFile Settings(SettingsFileLocation());
    controlBar->sizeField()->setValue(Settings.FontSize()); // the field keeps it within 6 to 100
    // Read back from the field so that the fonts get the limited value: a size of 200 in the file
    // becomes 100 here.
    const int Size = controlBar->sizeField()->value();
    const QString Name = ToQString(Settings.FontName());
    SetNameAndSize(AnsiBox->Canvas.Font, Name, Size);
    QFont ViewFont = artView->drawingSurface()->font();
    SetNameAndSize(ViewFont, Name, Size);
    artView->drawingSurface()->setFont(ViewFont);
    SetNameAndSize(fontDialogFont, Name, Size);
    // A negative period is raised to 0, with which a QTimer fires as often as the event loop
    // allows.
    artView->scrollTimer()->setInterval(std::max(0, Settings.ScrollSpeed()));
    AnsiBox->FAsArtAsks = Settings.AsArtAsks();
    // setChecked does not emit triggered, the signal wired to toggleAsArtAsks, so loading the
    // settings does not run that handler.
    artView->asArtAsksAction()->setChecked(AnsiBox->FAsArtAsks);
    browser->setThumbnailDrawing(
        SettingsDrawing(Settings)); // as the renderer draws, not as the view

    // A start palette without a section of its own in the file falls back to the default palette.
    const std::string Start = Settings.StartPalette();
    if (!IsDefaultPaletteName(Start) && Settings.HasSection(Start))
        AnsiBox->FPalette = Settings.ReadPalette(Start);
    else
        AnsiBox->LoadDefaultPalette();

    artView->setPaletteEntries(Settings.PaletteNames(), [this](QAction* Entry) {
        Guarded([this, Entry] { choosePalette(Entry); });
    });
}

// Changes only the engine's palette; the art on view keeps its old colours until it is drawn
// again, as choosePalette does next. The file is read anew on each call.
void MainWindow::loadPalette(const std::string& Name) {
    if (IsDefaultPaletteName(Name)) {
        AnsiBox->LoadDefaultPalette();
        return;
    }
    AnsiBox->FPalette = SettingsFile(SettingsFileLocation()).ReadPalette(Name);
}

// The entry's data, when set, names the palette; otherwise its text does. The art is then loaded
// again, from the bytes in Shown.Entry when it came out of a pack.
void MainWindow::choosePalette(QAction* Sender) {
    const QString Name = Sender->data().isValid() ? Sender->data().toString() : Sender->text();
    loadPalette(ToBytes(Name));
    showArtFile(Shown.File, Shown.Entry);
}

// The view was given a plain pointer to the engine, so it is stopped and detached before the
// engine is destroyed.
void MainWindow::saveOnClose() {
    artView->stopScrolling();
    artView->setEngine(nullptr);
    AnsiBox.reset();
    setEnabled(false); // nothing can reach the released engine any more
    const std::string Location = SettingsFileLocation();
    try {
        SaveFontSettings(Location, controlBar->sizeField()->value(),
                         ToBytes(artView->drawingSurface()->font().family()));
    } catch (const std::exception& Error) {
        Prompts().ShowMessage(this, QString::fromLocal8Bit(Error.what()));
    }
}

void MainWindow::editSettings() {
    const std::string Location = SettingsFileLocation();
    const UnconvertedText Read =
        DecodeUnconverted(QByteArray::fromStdString(ReadWholeFile(Location)));
    // The flags noted on reading are used again on saving, so the edited text is encoded by what
    // the file was like before.
    Dialog->editFile(
        Location, Read.Text,
        [Read](const QString& Text) {
            return EncodeUnconverted(Text, Read.Latin1, Read.FinalLineEnd);
        },
        [this] { // a saved settings file takes effect at once
            // Called directly, since loadSettings returns at once after the first load.
            ApplySettings();
            if (!Shown.File.empty()) RedrawCurrentFile();
        });
}
