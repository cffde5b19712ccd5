// Start-up: the engine, the settings, the command-line file and the first filling of the lists.
#include "busycursor.h"
#include "paths.h"
#include "prompts.h"
#include "unit1.h"

#include <QPainter>
#include <QStatusBar>

void TForm1::FormCreate() {
    AnsiBox = std::make_unique<TANSIPaintbox>(&ScrollBox1->font());
    AnsiBox->ApplyFont();
    LoadSettings();
    QFont Sized = ScrollBox1->font();
    Sized.setPointSize(SpinEdit1->value());
    ScrollBox1->setFont(Sized);
    QFont ViewFont = PaintBox1->font();
    ViewFont.setPointSize(SpinEdit1->value());
    PaintBox1->setFont(ViewFont);
    CurrentDir = WorkingFolder();
    if (CurrentDir.empty()) CurrentDir = ".";

    const std::string Argument = Arguments.empty() ? std::string() : Arguments.front();
    if (!Argument.empty() && !NameExists(Argument)) {
        ReportMissingFile(Argument); // fills the lists
    } else if (Argument.empty() || !ShowCommandLineFile(Argument)) {
        FillDirList(CurrentDir);
        FillFileList(CurrentDir);
    }
    KeepOnScreen();
}

// The file named on the command line, always as character art. False when the engine refused it.
bool TForm1::ShowCommandLineFile(const std::string& FileName) {
    // The engine is freshly created: no Reset before this first load.
    if (!AnsiBox->LoadFromFile(FileName)) {
        ReportRefusal();
        return false;
    }
    if (!FolderPart(FileName).empty()) CurrentDir = FolderPart(FileName);
    StatusBar->setToolTip(ToQString(FileName));
    {
        BusyCursor Busy{this, PaintBox1};
        Timer->stop();
        AnsiBox->RenderOnDemand();
    }
    ShowDrawing();
    SetWindowSize(AnsiBox->DrawingSize().width() + Panel2->width() + 30, height());
    CurrentFile = FileName;
    ClampWidth();
    SetWindowSize(width(), AnsiBox->DrawingSize().height() + Panel1->height() + 10);
    ClampHeight();
    KeepOnScreen();
    FillDirList(CurrentDir);
    FillFileList(CurrentDir);
    SelectListedFile(FileName);
    return true;
}

// The drawing at (0, 0), unscaled; only the part that needs painting is drawn: art from the cells,
// tile by tile, the start screen from its bitmap.
void TForm1::PaintBox1Paint(QPainter& Canvas) {
    if (!AnsiBox) return;
    const QRect Needed = Canvas.hasClipping() ? Canvas.clipBoundingRect().toAlignedRect()
                                              : QRect(QPoint(0, 0), AnsiBox->DrawingSize());
    if (AnsiBox->DrawnOnDemand())
        Tiles.Paint(Canvas, Needed, *AnsiBox);
    else
        Canvas.drawImage(Needed.topLeft(), AnsiBox->FBitmap, Needed);
}
