// Opening files: the "Open File" entry, the file list and redraws of the art on view; pictures go
// to the picture control, character art to the engine; then the window is fitted.
#include "busycursor.h"
#include "filekinds.h"
#include "paths.h"
#include "prompts.h"
#include "unit1.h"

#include <QScreen>
#include <QStatusBar>

namespace {

const FileDialogRequest OpenDialog = {
    {"All Supported (*.ans *.asc *.diz *.nfo *.bmp *.xpm *.png *.pbm *.ppm *.ico *.icns *.cur "
     "*.jpg *.jpeg *.jpe *.jfif *.tif *.tiff *.gif)",
     "ASCII/ANSI Art (*.ans *.asc *.diz *.nfo)",
     "Graphic (*.bmp *.xpm *.png *.pbm *.ppm *.ico *.icns *.cur *.jpg *.jpeg *.jpe *.jfif *.tif "
     "*.tiff *.gif)",
     "All (*.*)"},
    "ans"};

} // namespace

void TForm1::MenuItem1Click() {
    const std::optional<QString> Chosen = Prompts().OpenFileName(this, OpenDialog);
    if (!Chosen) return;
    const std::string FileName = ToBytes(*Chosen);
    if (!NameExists(FileName)) return;
    Timer->stop();
    switch (OpenDialogKind(FileName)) {
    case FileKind::Art:
        ShowAnsiFile(FileName);
        ShowArtView();
        PaintBox1->repaint();
        break;
    case FileKind::Picture: OpenPicture(FileName); break;
    case FileKind::Nothing: break;
    }
}

void TForm1::LoadFile(const std::string& FileName) {
    if (!NameExists(FileName)) return;
    setWindowTitle(QString(Caption) + " - " + ToQString(FileNamePart(FileName)));
    Timer->stop();
    switch (FileListKind(FileName)) {
    case FileKind::Art: OpenArtFromList(FileName); break;
    case FileKind::Picture: OpenPicture(FileName); break;
    case FileKind::Nothing: break;
    }
}

void TForm1::OpenArtFromList(const std::string& FileName) {
    ShowArtView();
    CurrentDir = FolderPart(FileName);
    AnsiBox->ClearCanvas();
    AnsiBox->Reset();
    if (!AnsiBox->LoadFromFile(FileName)) {
        Prompts().ShowMessage(this, UnsupportedFormat);
        return;
    }
    CurrentFile = FileName;
    StatusBar->setToolTip(ToQString(FileName));
    AnsiBox->Render();
    ShowDrawing();
    FitArtFromList();
}

void TForm1::OpenPicture(const std::string& FileName) {
    ShowPicture(FileName);
    FitPicture();
}

// The art view takes the bitmap's size and is painted at once.
void TForm1::ShowDrawing() {
    PaintBox1->resize(AnsiBox->FBitmap.size());
    ScrollBox1->FitContent();
    PaintBox1->repaint();
}

void TForm1::ShowAnsiFile(const std::string& FileName) {
    if (!NameExists(FileName)) return;
    AnsiBox->Reset();
    AnsiBox->LoadFromFile(FileName); // a refused file leaves the empty buffer of Reset
    {
        BusyCursor Busy{this, PaintBox1};
        AnsiBox->Render();
    }
    CurrentFile = FileName;
    StatusBar->setToolTip(ToQString(FileName));
    FitWindowToDrawing();
}

void TForm1::FitWindowToDrawing() {
    ShowDrawing();
    SetWindowSize(AnsiBox->FBitmap.width() + 30, height());
    ClampWidth();
    SetWindowSize(width(), AnsiBox->FBitmap.height() + Panel1->height() + 10);
    ClampHeight();
}

// The picture is read before anything changes: one that cannot be read leaves the view as it was.
void TForm1::ShowPicture(const std::string& FileName) {
    Image1->LoadFromFile(FileName);
    PaintBox1->hide();
    Image1->show();
    ScrollBox1->FitContent();
    StatusBar->setToolTip(ToQString(FileName));
}

void TForm1::ShowArtView() {
    Image1->hide();
    PaintBox1->show();
    ScrollBox1->FitContent();
}

void TForm1::FitArtFromList() {
    SetWindowSize(AnsiBox->FBitmap.width() + Panel2->width() + 30, height());
    if (isMaximized()) return;
    SetWindowSize(PaintBox1->width() + Panel2->width() + 20,
                  PaintBox1->height() + Panel1->height() + StatusBar->height() + 5);
    ClampWidth();
    ClampHeight();
}

void TForm1::FitPicture() {
    if (isMaximized()) return;
    SetWindowSize(Image1->width() + Panel2->width() + 20,
                  Image1->height() + Panel1->height() + StatusBar->height() + 5);
    ClampWidth();
    ClampHeight();
}

void TForm1::SetWindowSize(int Width, int Height) {
    resize(Width, Height);
}

void TForm1::ClampWidth() {
    const QSize Screen = screen()->geometry().size();
    if (Screen.width() < width()) SetWindowSize(Screen.width() - 100, height());
}

void TForm1::ClampHeight() {
    const QSize Screen = screen()->geometry().size();
    if (Screen.height() < height()) SetWindowSize(width(), Screen.height() - 100);
}
