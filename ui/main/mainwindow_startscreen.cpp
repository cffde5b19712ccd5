// The start screen: the program's banner, drawn with the engine on an 80 × 11 cell bitmap.
#include "mainwindow.h"
#include "version.h"

namespace {

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 11;

struct BannerLine {
    int Row;
    uint8_t Attr;
    const char* Text;
};

// The first text is joined from adjacent literals, so QUILLOMARDE_VERSION must itself be a string
// literal.
const BannerLine Banner[] = {
    {2, 15, "\xB2\xB1\xB0 Quillomarde v" QUILLOMARDE_VERSION " Beta \xB0\xB1\xB2"},
    {3, 7, "Written by the Quillomarde developers"},
    {5, 15, "Find the program and its source at the Quillomarde project's home"},
    {7, 8, "....."},
    {9, 7, "Suggestions, questions, problems: the project's issue tracker"},
};

} // namespace

// The bitmap is sized in cells of the current font before anything is drawn: cells of 8 by 16
// pixels would give 640 by 176. The window is fitted last, from the size of that drawing.
void MainWindow::showStartScreen() {
    AnsiBox->Reset();
    AnsiBox->ClearCanvas();
    AnsiBox->SetBitmapSize(ScreenColumns * AnsiBox->CharWidth(),
                           ScreenRows * AnsiBox->CharHeight());
    for (const BannerLine& Line : Banner)
        AnsiBox->DrawCentered(Line.Row, Line.Attr, Line.Text);
    fitWindowToDrawing();
    artView->showArt();
}
