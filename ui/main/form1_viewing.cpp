// The viewing controls: font and size, auto-scroll, and the mouse on the view.
#include "artfile.h"
#include "arttext.h"
#include "busycursor.h"
#include "prompts.h"
#include "settingsfile.h"
#include "textdialog.h"
#include "unit1.h"

#include <QScrollBar>

namespace {

constexpr int ScrollStepPixels = 2;

} // namespace

void TForm1::Button1Click() {
    // The dialog opens on the font the art is drawn in (a family that is not installed is drawn
    // in the console font) at the size of the size field.
    FontDialog1Font = QFont(QFontInfo(AnsiBox->Canvas.Font).family(), SpinEdit1->value());
    const std::optional<QFont> Chosen = Prompts().ChooseFont(this, FontDialog1Font);
    if (!Chosen) return;
    FontDialog1Font = *Chosen;
    PaintBox1->setFont(*Chosen);
    AnsiBox->Canvas.Font = *Chosen;
    RedrawCurrentFile(); // in the size of the size field, not the one picked in the dialog
}

void TForm1::SpinEdit1EditingDone() {
    RedrawCurrentFile();
}

// The art file drawn again from disk in the size of the size field. A picture on view stays as it
// is; the art takes the new size when it is shown again.
void TForm1::RedrawCurrentFile() {
    if (PictureOnView()) {
        ApplyFontSize();
        return;
    }
    BusyCursor Busy{this, PaintBox1};
    AnsiBox->Reset();
    AnsiBox->ClearCanvas();
    ApplyFontSize();
    LoadArt(CurrentFile, CurrentEntry); // an empty or vanished name leaves the empty buffer
    AnsiBox->RenderOnDemand();
    FitWindowToDrawing();
}

// The size field's size for the view, the frame and the engine's canvas.
void TForm1::ApplyFontSize() {
    const int Size = SpinEdit1->value();
    QFont ViewFont = PaintBox1->font();
    ViewFont.setPointSize(Size);
    PaintBox1->setFont(ViewFont);
    QFont EngineFont = ScrollBox1->font();
    EngineFont.setPointSize(Size);
    ScrollBox1->setFont(EngineFont);
    AnsiBox->Canvas.Font.setPointSize(Size);
}

// The art drawn again as its record asks, or in the user's font alone; kept in the settings file.
void TForm1::AsArtAsksClick() {
    const bool On = AsArtAsksAction->isChecked();
    AnsiBox->FAsArtAsks = On;
    SaveAsArtAsks(SettingsFileLocation(), On);
    if (!CurrentFile.empty()) RedrawCurrentFile();
}

void TForm1::MenuItem4Click() {
    Timer->start();
}

void TForm1::TimerTimer() {
    QScrollBar* Bar = ScrollBox1->verticalScrollBar();
    const int Position = Bar->value() + ScrollStepPixels;
    Bar->setValue(Position);
    if (Bar->maximum() < Position) Timer->stop();
}

void TForm1::PaintBox1MouseWheel() {
    Timer->stop();
}

void TForm1::PaintBox1MouseWheelDown() {
    Timer->stop();
}

void TForm1::PaintBox1Click() {}

// The art file's text in the dialog, to edit; a save shows the saved file. A pack's entry is shown
// read-only: nothing is ever written into a pack.
void TForm1::PaintBox1DblClick() {
    if (CurrentFile.empty()) return;
    if (CurrentEntry) {
        const QByteArray Bytes(reinterpret_cast<const char*>(CurrentEntry->data()),
                               qsizetype(CurrentEntry->size()));
        Dialog->viewText(DecodeArtText(Bytes).Text,
                         "the file is inside a pack, and Quillomarde does not change packs");
        return;
    }
    const ArtText Read = DecodeArtText(QByteArray::fromStdString(ReadWholeFile(CurrentFile)));
    Dialog->editFile(
        CurrentFile, Read.Text,
        [LineEnds = Read.LineEnds](const QString& Text) { return EncodeArtText(Text, LineEnds); },
        [this] { ShowAnsiFile(CurrentFile); });
}

void TForm1::ScrollBox1MouseDown(Qt::MouseButton Button, QPoint GlobalPos) {
    if (Button == Qt::RightButton && Image1->isVisible()) PopupMenu2->popup(GlobalPos);
    if (PaintBox1->isVisible()) PopupMenu1->popup(GlobalPos);
}
