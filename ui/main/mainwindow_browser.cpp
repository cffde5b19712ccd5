// The folder list and the file list: both show Shown.Folder, or a folder inside a pack. Packs are
// listed with the folders, marked, and entered like them.
#include "busycursor.h"
#include "filekinds.h"
#include "folderlisting.h"
#include "icons.h"
#include "mainwindow.h"
#include "paths.h"
#include "prompts.h"

#include <QLabel>

#include <algorithm>
#include <functional>
#include <set>

#include <unistd.h> // chdir

namespace {

constexpr int PackRole = Qt::UserRole + 1;

// The rows show the names; each keeps the name's bytes, which may not be valid text. Rows named in
// Packs are marked as packs.
void Refill(QListWidget* List, const std::vector<std::string>& Rows,
            const std::set<std::string>& Packs = {}) {
    List->clear();
    for (const std::string& Name : Rows) {
        auto* Row = new QListWidgetItem(ToQString(Name));
        Row->setData(Qt::UserRole, QByteArray::fromStdString(Name));
        if (Packs.count(Name)) {
            Row->setData(PackRole, true);
            Row->setIcon(PackGlyph());
            Row->setToolTip("Art pack: opens as a folder");
        }
        List->addItem(Row);
    }
}

// The row the user chose: the current row, when it is selected.
const QListWidgetItem* ChosenRow(const QListWidget* List) {
    const QListWidgetItem* Row = List->currentItem();
    return Row && Row->isSelected() ? Row : nullptr;
}

std::string NameOf(const QListWidgetItem* Row) {
    return Row->data(Qt::UserRole).toByteArray().toStdString();
}

std::vector<std::string> Matching(const std::vector<std::string>& Names) {
    std::vector<std::string> Kept;
    std::copy_if(Names.begin(), Names.end(), std::back_inserter(Kept),
                 [](const std::string& Name) { return MatchesMask(Name, FileListMask()); });
    return Kept;
}

} // namespace

void MainWindow::fillFolderList(const std::string& Dir) {
    std::vector<std::string> Rows = Packs.Inside() ? Packs.List().Folders : SubFolders(Dir);
    const std::vector<std::string> PackRows = Packs.Inside() ? Packs.List().Packs : PackFiles(Dir);
    Rows.insert(Rows.end(), PackRows.begin(), PackRows.end());
    Rows.push_back(".."); // sorted like any other row
    Refill(folderList, SortedRows(Rows), {PackRows.begin(), PackRows.end()});
}

void MainWindow::fillFileList(const std::string& Dir) {
    Refill(fileList, SortedRows(Packs.Inside() ? Matching(Packs.List().Files)
                                               : MatchingFiles(Dir, FileListMask())));
}

std::string MainWindow::ChosenPath(const QListWidget* List) const {
    return WithTrailingSeparator(Shown.Folder) + NameOf(ChosenRow(List));
}

std::string MainWindow::ChosenFile() const {
    return ChosenRow(fileList) ? ChosenPath(fileList) : std::string();
}

// The file list's row of the file shown, when the list holds it: N and P go on from there.
void MainWindow::SelectListedFile(const std::string& FileName) {
    const QList<QListWidgetItem*> Rows =
        fileList->findItems(ToQString(FileNamePart(FileName)), Qt::MatchExactly);
    if (!Rows.isEmpty()) fileList->setCurrentItem(Rows.front());
}

void MainWindow::enterChosenFolder() {
    const QListWidgetItem* Row = ChosenRow(folderList);
    if (!Row) return;
    if (Packs.Inside())
        MoveInPack(NameOf(Row));
    else if (Row->data(PackRole).toBool())
        OpenPack(ChosenPath(folderList));
    else
        EnterFolder(ChosenPath(folderList));
}

void MainWindow::EnterFolder(const std::string& Target) {
    Packs.Close();
    // A folder that cannot be entered leaves the working folder as it was; nothing is reported.
    (void)::chdir(Target.c_str());
    const std::string Now = WorkingFolder();
    if (!Now.empty()) Shown.Folder = Now;
    folderLabel->setText(ToQString(Shown.Folder));
    fillFolderList(Shown.Folder);
    fillFileList(Shown.Folder);
}

// The lists show the top of the pack.
void MainWindow::OpenPack(const std::string& FileName) {
    MoveThroughPacks([&] { Packs.Open(FileName); });
}

// A step that reads a pack, then the lists show where it led; a pack that cannot be read is
// reported, and the lists stay as they were.
void MainWindow::MoveThroughPacks(const std::function<void()>& Step) {
    try {
        BusyCursor Busy{this, folderList};
        Step();
    } catch (const ArchiveError& Error) {
        ReportPackProblem(Error);
        return;
    }
    ShowPackFolder();
}

EntryBytes MainWindow::ReadPackEntry(const std::string& Name) {
    try {
        BusyCursor Busy{this, artView->drawingSurface()};
        return std::make_shared<const std::vector<uint8_t>>(Packs.Read(Name));
    } catch (const ArchiveError& Error) {
        ReportPackProblem(Error);
        return nullptr;
    }
}

void MainWindow::ReportPackProblem(const ArchiveError& Error) {
    Prompts().ShowMessage(this, QString::fromLocal8Bit(Error.what()));
}

// A folder or pack of the pack shown is entered; ".." goes up, out of the pack at its top.
void MainWindow::MoveInPack(const std::string& Name) {
    if (Name != "..") {
        MoveThroughPacks([&] { Packs.Enter(Name); });
        return;
    }
    Packs.Leave();
    if (Packs.Inside())
        ShowPackFolder();
    else
        EnterFolder(Shown.Folder);
}

void MainWindow::ShowPackFolder() {
    folderLabel->setText(ToQString(Packs.ShownFolder()));
    fillFolderList(Shown.Folder);
    fillFileList(Shown.Folder);
}

void MainWindow::folderListKeyPress(char Key) {
    if (Key == '\r') enterChosenFolder();
}

void MainWindow::openChosenFile() {
    const QListWidgetItem* Row = ChosenRow(fileList);
    if (!Row) return;
    if (Packs.Inside())
        LoadPackEntry(NameOf(Row));
    else
        loadFile(ChosenPath(fileList));
}

void MainWindow::fileListKeyPress(char Key) {
    if (Key == '\r') openChosenFile();
}
