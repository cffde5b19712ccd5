// Start-up: the engine, the settings, the command-line file and the first filling of the lists.
#include "busycursor.h"
#include "mainwindow.h"
#include "paths.h"
#include "prompts.h"

#include <QPainter>
#include <QStatusBar>

void MainWindow::start() {
    AnsiBox = std::make_unique<TANSIPaintbox>(&artView->viewFrame()->font());
    AnsiBox->ApplyFont();
    artView->setEngine(AnsiBox.get());
    loadSettings();
    QFont Sized = artView->viewFrame()->font();
    Sized.setPointSize(controlBar->sizeField()->value());
    artView->viewFrame()->setFont(Sized);
    QFont ViewFont = artView->drawingSurface()->font();
    ViewFont.setPointSize(controlBar->sizeField()->value());
    artView->drawingSurface()->setFont(ViewFont);
    Shown.Folder = WorkingFolder();
    if (Shown.Folder.empty()) Shown.Folder = ".";

    const std::string Argument = Arguments.empty() ? std::string() : Arguments.front();
    if (!Argument.empty() && !NameExists(Argument)) {
        ReportMissingFile(Argument); // fills the lists
    } else if (Argument.empty() || !ShowCommandLineFile(Argument)) {
        browser->refill();
    }
    KeepOnScreen();
}

// The file named on the command line, always as character art. False when the engine refused it.
bool MainWindow::ShowCommandLineFile(const std::string& FileName) {
    // The engine is freshly created: no Reset before this first load.
    if (!AnsiBox->LoadFromFile(FileName)) {
        ReportRefusal();
        return false;
    }
    if (!FolderPart(FileName).empty()) Shown.Folder = FolderPart(FileName);
    statusLine->setToolTip(ToQString(FileName));
    {
        BusyCursor Busy{this, artView->drawingSurface()};
        artView->stopScrolling();
        AnsiBox->RenderOnDemand();
    }
    artView->showDrawing();
    SetWindowSize(AnsiBox->DrawingSize().width() + browser->width() + 30, height());
    Shown.File = FileName;
    ClampWidth();
    SetWindowSize(width(), AnsiBox->DrawingSize().height() + controlBar->height() + 10);
    ClampHeight();
    KeepOnScreen();
    browser->refill();
    browser->selectListedFile(FileName);
    return true;
}
