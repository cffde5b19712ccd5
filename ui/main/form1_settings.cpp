// settings.ini: the font, the scroll period, the start palette and the palette entries of the
// view's menu.
#include "artfile.h"
#include "errorreport.h"
#include "paths.h"
#include "prompts.h"
#include "settingsfile.h"
#include "textdialog.h"
#include "textlines.h"
#include "unit1.h"

#include <algorithm>

namespace {

void SetNameAndSize(QFont& Font, const QString& Name, int Size) {
    UseFontFamily(Font, Name);
    Font.setPointSize(Size);
}

// A menu caption shows "&" as itself, not as a shortcut mark.
QString MenuCaption(const std::string& Name) {
    return ToQString(Name).replace('&', "&&");
}

} // namespace

void TForm1::LoadSettings() {
    if (SettingsLoaded) return;
    ApplySettings();
    SettingsLoaded = true;
}

// Everything the settings file decides, from the file as it is now.
void TForm1::ApplySettings() {
    const SettingsFile Settings(SettingsFileLocation());
    SpinEdit1->setValue(Settings.FontSize()); // the field keeps it within 6 to 100
    const int Size = SpinEdit1->value();
    const QString Name = ToQString(Settings.FontName());
    SetNameAndSize(AnsiBox->Canvas.Font, Name, Size);
    QFont ViewFont = PaintBox1->font();
    SetNameAndSize(ViewFont, Name, Size);
    PaintBox1->setFont(ViewFont);
    SetNameAndSize(FontDialog1Font, Name, Size);
    Timer->setInterval(std::max(0, Settings.ScrollSpeed()));
    AnsiBox->FAsArtAsks = Settings.AsArtAsks();
    AsArtAsksAction->setChecked(AnsiBox->FAsArtAsks);
    Thumbnails->SetDrawing(SettingsDrawing(Settings)); // as the renderer draws, not as the view

    const std::string Start = Settings.StartPalette();
    if (!IsDefaultPaletteName(Start) && Settings.HasSection(Start))
        AnsiBox->FPalette = Settings.ReadPalette(Start);
    else
        AnsiBox->LoadDefaultPalette();

    for (QAction* Entry : PaletteEntries)
        delete Entry;
    PaletteEntries.clear();
    for (const std::string& Palette : Settings.PaletteNames()) {
        QAction* Entry = PopupMenu1->addAction(MenuCaption(Palette));
        Entry->setData(ToQString(Palette));
        connect(Entry, &QAction::triggered, this,
                [this, Entry] { Guarded([this, Entry] { MenuItem6Click(Entry); }); });
        PaletteEntries.push_back(Entry);
    }
}

void TForm1::LoadPalette(const std::string& Name) {
    if (IsDefaultPaletteName(Name)) {
        AnsiBox->LoadDefaultPalette();
        return;
    }
    AnsiBox->FPalette = SettingsFile(SettingsFileLocation()).ReadPalette(Name);
}

void TForm1::MenuItem6Click(QAction* Sender) {
    const QString Name = Sender->data().isValid() ? Sender->data().toString() : Sender->text();
    LoadPalette(ToBytes(Name));
    ShowAnsiFile(CurrentFile, CurrentEntry);
}

void TForm1::FormClose() {
    Timer->stop();
    AnsiBox.reset();
    setEnabled(false); // nothing can reach the released engine any more
    const std::string Location = SettingsFileLocation();
    try {
        SaveFontSettings(Location, SpinEdit1->value(), ToBytes(PaintBox1->font().family()));
    } catch (const std::exception& Error) {
        Prompts().ShowMessage(this, QString::fromLocal8Bit(Error.what()));
    }
}

void TForm1::BitBtn2Click() {
    const std::string Location = SettingsFileLocation();
    const UnconvertedText Read =
        DecodeUnconverted(QByteArray::fromStdString(ReadWholeFile(Location)));
    Dialog->editFile(
        Location, Read.Text,
        [Read](const QString& Text) {
            return EncodeUnconverted(Text, Read.Latin1, Read.FinalLineEnd);
        },
        [this] { // a saved settings file takes effect at once
            ApplySettings();
            if (!CurrentFile.empty()) RedrawCurrentFile();
        });
}
