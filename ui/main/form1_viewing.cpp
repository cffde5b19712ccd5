// The viewing controls: font and size, auto-scroll, and the mouse on the view.
#include "prompts.h"
#include "unit1.h"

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

void TForm1::PaintBox1DblClick() {}

void TForm1::ScrollBox1MouseDown(Qt::MouseButton Button, QPoint GlobalPos) {
    if (Button == Qt::RightButton && Image1->isVisible()) PopupMenu2->popup(GlobalPos);
    if (PaintBox1->isVisible()) PopupMenu1->popup(GlobalPos);
}
