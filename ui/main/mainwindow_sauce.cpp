// The SAUCE information of a file, shown read-only in the text dialog.
#include "mainwindow.h"
#include "paths.h"
#include "prompts.h"
#include "sauceinfo.h"
#include "textdialog.h"

namespace {

constexpr QSize InformationSize(400, 200);

} // namespace

// The art on view (nothing when no art is on view).
void MainWindow::showSauceInfo() {
    if (Shown.File.empty() || artView->pictureOnView()) return;
    if (Shown.Entry) {
        MemoryBytes Entry(*Shown.Entry);
        ShowSauceLines(SauceInformationLines(Entry));
    } else {
        ShowSauceLines(SauceInformationLines(Shown.File));
    }
}

// The file list's chosen row, on disk or in the pack shown.
void MainWindow::showListedSauce() {
    const std::string Name = browser->chosenName();
    if (Name.empty()) return;
    if (browser->packs().Inside()) {
        const EntryBytes Bytes = ReadPackEntry(Name);
        if (!Bytes) return;
        MemoryBytes Entry(*Bytes);
        ShowSauceLines(SauceInformationLines(Entry));
        return;
    }
    const std::string FileName = browser->chosenFile();
    if (!NameExists(FileName)) {
        ReportMissingFile(FileName);
        return;
    }
    ShowSauceLines(SauceInformationLines(FileName));
}

void MainWindow::ShowSauceLines(const std::optional<QStringList>& Lines) {
    if (!Lines) {
        Prompts().ShowMessage(this, "File contains no SAUCE Data.");
        return;
    }
    Dialog->showReadOnly(*Lines, InformationSize);
}
