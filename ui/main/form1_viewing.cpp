// The viewing controls: font and size, auto-scroll, and the mouse on the view.
#include "artfile.h"
#include "arttext.h"
#include "prompts.h"
#include "unit1.h"
#include "viewtext.h"

#include <QScrollBar>

namespace {

constexpr int ScrollStepPixels = 2;

} // namespace

void TForm1::Button1Click() {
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

// The art file drawn again from disk in the size of the size field.
void TForm1::RedrawCurrentFile() {
    AnsiBox->Reset();
    AnsiBox->ClearCanvas();
    const int Size = SpinEdit1->value();
    QFont ViewFont = PaintBox1->font();
    ViewFont.setPointSize(Size);
    PaintBox1->setFont(ViewFont);
    QFont EngineFont = ScrollBox1->font();
    EngineFont.setPointSize(Size);
    ScrollBox1->setFont(EngineFont);
    AnsiBox->Canvas.Font.setPointSize(Size);
    AnsiBox->LoadFromFile(CurrentFile); // an empty or vanished name leaves the empty buffer
    AnsiBox->Render();
    FitWindowToDrawing();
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

// The art file's text in the dialog, to edit; a save shows the saved file.
void TForm1::PaintBox1DblClick() {
    if (CurrentFile.empty()) return;
    Form2->Memo1->clear();
    const ArtText Read = DecodeArtText(QByteArray::fromStdString(ReadWholeFile(CurrentFile)));
    Form2->Memo1->setPlainText(Read.Text);
    Form2->SetSizeable(true);
    EditFileName = CurrentFile;
    Form2->Memo1->setReadOnly(false);
    Form2->Encode = [LineEnds = Read.LineEnds](const QString& Text) {
        return EncodeArtText(Text, LineEnds);
    };
    Form2->OnSaved = [this] { ShowAnsiFile(CurrentFile); };
    Form2->exec();
    Form2->OnSaved = nullptr;
    Form2->Encode = PlainLines;
}

void TForm1::ScrollBox1MouseDown(Qt::MouseButton Button, QPoint GlobalPos) {
    if (Button == Qt::RightButton && Image1->isVisible()) PopupMenu2->popup(GlobalPos);
    if (PaintBox1->isVisible()) PopupMenu1->popup(GlobalPos);
}
