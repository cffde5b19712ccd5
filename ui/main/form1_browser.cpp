// The folder list and the file list: both show CurrentDir, or a folder inside a pack. Packs are
// listed with the folders, marked, and entered like them.
#include "busycursor.h"
#include "filekinds.h"
#include "folderlisting.h"
#include "icons.h"
#include "paths.h"
#include "prompts.h"
#include "unit1.h"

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

void TForm1::FillDirList(const std::string& Dir) {
    std::vector<std::string> Rows = Packs.Inside() ? Packs.List().Folders : SubFolders(Dir);
    const std::vector<std::string> PackRows = Packs.Inside() ? Packs.List().Packs : PackFiles(Dir);
    Rows.insert(Rows.end(), PackRows.begin(), PackRows.end());
    Rows.push_back(".."); // sorted like any other row
    Refill(dirlist, SortedRows(Rows), {PackRows.begin(), PackRows.end()});
}

void TForm1::FillFileList(const std::string& Dir) {
    Refill(filelist, SortedRows(Packs.Inside() ? Matching(Packs.List().Files)
                                               : MatchingFiles(Dir, FileListMask())));
}

std::string TForm1::ChosenPath(const QListWidget* List) const {
    return WithTrailingSeparator(CurrentDir) + NameOf(ChosenRow(List));
}

std::string TForm1::ChosenFile() const {
    return ChosenRow(filelist) ? ChosenPath(filelist) : std::string();
}

// The file list's row of the file shown, when the list holds it: N and P go on from there.
void TForm1::SelectListedFile(const std::string& FileName) {
    const QList<QListWidgetItem*> Rows =
        filelist->findItems(ToQString(FileNamePart(FileName)), Qt::MatchExactly);
    if (!Rows.isEmpty()) filelist->setCurrentItem(Rows.front());
}

void TForm1::dirlistClick() {}

void TForm1::dirlistDblClick() {
    const QListWidgetItem* Row = ChosenRow(dirlist);
    if (!Row) return;
    if (Packs.Inside())
        MoveInPack(NameOf(Row));
    else if (Row->data(PackRole).toBool())
        OpenPack(ChosenPath(dirlist));
    else
        EnterFolder(ChosenPath(dirlist));
}

void TForm1::EnterFolder(const std::string& Target) {
    Packs.Close();
    // A folder that cannot be entered leaves the working folder as it was; nothing is reported.
    (void)::chdir(Target.c_str());
    const std::string Now = WorkingFolder();
    if (!Now.empty()) CurrentDir = Now;
    StatusPanel1->setText(ToQString(CurrentDir));
    FillDirList(CurrentDir);
    FillFileList(CurrentDir);
}

// The lists show the top of the pack.
void TForm1::OpenPack(const std::string& FileName) {
    MoveThroughPacks([&] { Packs.Open(FileName); });
}

// A step that reads a pack, then the lists show where it led; a pack that cannot be read is
// reported, and the lists stay as they were.
void TForm1::MoveThroughPacks(const std::function<void()>& Step) {
    try {
        BusyCursor Busy{this, dirlist};
        Step();
    } catch (const ArchiveError& Error) {
        ReportPackProblem(Error);
        return;
    }
    ShowPackFolder();
}

TForm1::EntryBytes TForm1::ReadPackEntry(const std::string& Name) {
    try {
        BusyCursor Busy{this, PaintBox1};
        return std::make_shared<const std::vector<uint8_t>>(Packs.Read(Name));
    } catch (const ArchiveError& Error) {
        ReportPackProblem(Error);
        return nullptr;
    }
}

void TForm1::ReportPackProblem(const ArchiveError& Error) {
    Prompts().ShowMessage(this, QString::fromLocal8Bit(Error.what()));
}

// A folder or pack of the pack shown is entered; ".." goes up, out of the pack at its top.
void TForm1::MoveInPack(const std::string& Name) {
    if (Name != "..") {
        MoveThroughPacks([&] { Packs.Enter(Name); });
        return;
    }
    Packs.Leave();
    if (Packs.Inside())
        ShowPackFolder();
    else
        EnterFolder(CurrentDir);
}

void TForm1::ShowPackFolder() {
    StatusPanel1->setText(ToQString(Packs.ShownFolder()));
    FillDirList(CurrentDir);
    FillFileList(CurrentDir);
}

void TForm1::dirlistKeyPress(char Key) {
    if (Key == '\r') dirlistDblClick();
}

void TForm1::filelistDblClick() {
    const QListWidgetItem* Row = ChosenRow(filelist);
    if (!Row) return;
    if (Packs.Inside())
        LoadPackEntry(NameOf(Row));
    else
        LoadFile(ChosenPath(filelist));
}

void TForm1::filelistKeyPress(char Key) {
    if (Key == '\r') filelistDblClick();
}
