// The font, the size, the palettes and Draw as the art asks, and settings.ini that keeps them.
#include "viewsettings.h"
#include "artfile.h"
#include "artplayer.h"
#include "busycursor.h"
#include "errorreport.h"
#include "fileopening.h"
#include "fontfallback.h"
#include "mainwindow.h"
#include "nametext.h"
#include "prompts.h"
#include "settingsdrawing.h"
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

ViewSettings::ViewSettings(MainWindow& Window_) : Window(Window_) {}

void ViewSettings::loadSettings() {
    if (Loaded) return;
    applySettings();
    Loaded = true;
}

// Everything the settings file decides, from the file as it is now.
void ViewSettings::applySettings() {
    const SettingsFile Settings(SettingsLocation().Read);
    TANSIPaintbox& Engine = *Window.AnsiBox;
    ArtView& View = *Window.artView;
    QSpinBox* SizeField = Window.controlBar->sizeField();
    SizeField->setValue(Settings.FontSize()); // the field keeps it within 6 to 100
    const int Size = SizeField->value();
    const QString Name = ToQString(Settings.FontName());
    SetNameAndSize(Engine.Canvas.Font, Name, Size);
    QFont ViewFont = View.drawingSurface()->font();
    SetNameAndSize(ViewFont, Name, Size);
    View.drawingSurface()->setFont(ViewFont);
    SetNameAndSize(FontDialogFont, Name, Size);
    View.scrollTimer()->setInterval(std::max(0, Settings.ScrollSpeed()));
    View.setScrollPace(Settings.Pace());
    Engine.FAsArtAsks = Settings.AsArtAsks();
    Window.player->setSpeed(Settings.PlaySpeed());
    View.entries().AsArtAsks->setChecked(Engine.FAsArtAsks);
    // Thumbnails are drawn as the renderer draws, not as the view.
    Window.browser->thumbnailGrid().setDrawing(SettingsDrawing(Settings.Drawing()));

    const std::string Start = Settings.StartPalette();
    if (!IsDefaultPaletteName(Start) && Settings.HasSection(Start))
        Engine.FPalette = Settings.ReadPalette(Start);
    else
        Engine.LoadDefaultPalette();

    View.setPaletteEntries(Settings.PaletteNames(), [this](QAction* Entry) {
        Guarded([this, Entry] { choosePalette(Entry); });
    });
    if (Settings.LeftPaneWidth() > 0) Window.setPaneWidth(Settings.LeftPaneWidth());
    PaneWidthRead = Window.paneWidth();
}

void ViewSettings::loadPalette(const std::string& Name) {
    if (IsDefaultPaletteName(Name)) {
        Window.AnsiBox->LoadDefaultPalette();
        return;
    }
    Window.AnsiBox->FPalette = SettingsFile(SettingsLocation().Read).ReadPalette(Name);
}

void ViewSettings::choosePalette(QAction* Sender) {
    const QString Name = Sender->data().isValid() ? Sender->data().toString() : Sender->text();
    loadPalette(ToBytes(Name));
    Window.opening->showArtFile(Window.Shown.File, Window.Shown.Entry);
}

void ViewSettings::chooseFont() {
    // The dialog opens on the font the art is drawn in (a family that is not installed is drawn
    // in the console font) at the size of the size field.
    FontDialogFont = QFont(QFontInfo(Window.AnsiBox->Canvas.Font).family(),
                           Window.controlBar->sizeField()->value());
    const std::optional<QFont> Chosen = Prompts().ChooseFont(&Window, FontDialogFont);
    if (!Chosen) return;
    FontDialogFont = *Chosen;
    Window.artView->drawingSurface()->setFont(*Chosen);
    Window.AnsiBox->Canvas.Font = *Chosen;
    redrawCurrentFile(); // in the size of the size field, not the one picked in the dialog
}

void ViewSettings::applySize() {
    redrawCurrentFile();
}

// The art file drawn again from disk in the size of the size field. A picture on view stays as it
// is; the art takes the new size when it is shown again.
void ViewSettings::redrawCurrentFile(Fit Fitting) {
    Window.player->stop();
    if (Window.artView->pictureOnView()) {
        applyFontSize();
        return;
    }
    BusyCursor Busy{&Window, Window.artView->drawingSurface()};
    Window.AnsiBox->Reset();
    Window.AnsiBox->ClearCanvas();
    applyFontSize();
    // An empty or vanished name leaves the empty buffer.
    Window.opening->loadArt(Window.Shown.File, Window.Shown.Entry);
    Window.AnsiBox->RenderOnDemand();
    if (Fitting == Fit::Window)
        Window.fitWindowToDrawing();
    else
        Window.artView->showDrawing();
}

void ViewSettings::showAtSize(int Size) {
    Window.controlBar->sizeField()->setValue(Size);
    if (Window.Shown.File.empty()) {
        applyFontSize();
        return;
    }
    redrawCurrentFile(Fit::None);
}

void ViewSettings::choosePace(ScrollPace Pace) {
    Window.artView->setScrollPace(Pace);
    SaveSettings(SettingsLocation(), {.Pace = Pace});
}

void ViewSettings::applyFontSize() {
    const int Size = Window.controlBar->sizeField()->value();
    Window.artView->setFontSize(Size);
    Window.AnsiBox->Canvas.Font.setPointSize(Size);
}

// The art drawn again as its record asks, or in the user's font alone; kept in the settings file.
void ViewSettings::toggleAsArtAsks() {
    const bool On = Window.artView->entries().AsArtAsks->isChecked();
    Window.AnsiBox->FAsArtAsks = On;
    SaveSettings(SettingsLocation(), {.AsArtAsks = On});
    if (!Window.Shown.File.empty()) redrawCurrentFile();
}

void ViewSettings::editSettings() {
    // Before the user has a settings file of their own, the dialog shows the one read until then
    // (nothing when there is none), and a save writes the user's.
    const SettingsPlace Place = SettingsLocation();
    const UnconvertedText Read = DecodeUnconverted(
        QByteArray::fromStdString(Place.Read.empty() ? std::string() : ReadWholeFile(Place.Read)));
    MakeFolderOf(Place.Write);
    Window.Dialog->editFile(
        Place.Write, Read.Text,
        [Read](const QString& Text) {
            return EncodeUnconverted(Text, Read.Latin1, Read.FinalLineEnd);
        },
        [this] { // a saved settings file takes effect at once
            applySettings();
            if (!Window.Shown.File.empty()) redrawCurrentFile();
        });
}

void ViewSettings::saveOnClose() {
    Window.player->abandon();
    Window.artView->stopScrolling();
    Window.artView->setEngine(nullptr);
    Window.AnsiBox.reset();
    Window.setEnabled(false); // nothing can reach the released engine any more
    try {
        SettingsChange Change{.FontSize = Window.controlBar->sizeField()->value(),
                              .FontName =
                                  ToBytes(Window.artView->drawingSurface()->font().family())};
        // Only a width the user set: the file stays as it was for one who never moved the pane.
        if (Window.paneWidth() != PaneWidthRead) Change.LeftPane = Window.paneWidth();
        SaveSettings(SettingsLocation(), Change);
    } catch (const std::exception& Error) {
        Prompts().ShowMessage(&Window, QString::fromLocal8Bit(Error.what()));
    }
}
