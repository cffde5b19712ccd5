// The viewing controls: font and size, auto-scroll, and the mouse on the view.
#include "unit1.h"

#include <QScrollBar>

namespace {

constexpr int ScrollStepPixels = 2;

} // namespace

void TForm1::Button1Click() {}

void TForm1::SpinEdit1EditingDone() {}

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
