// The folder list and the file list: both show CurrentDir.
#include "filekinds.h"
#include "folderlisting.h"
#include "paths.h"
#include "unit1.h"

#include <QLabel>

#include <unistd.h> // chdir

namespace {

// The rows show the names; each keeps the name's bytes, which may not be valid text.
void Refill(QListWidget* List, const std::vector<std::string>& Rows) {
    List->clear();
    for (const std::string& Name : Rows) {
        auto* Row = new QListWidgetItem(ToQString(Name));
        Row->setData(Qt::UserRole, QByteArray::fromStdString(Name));
        List->addItem(Row);
    }
}

// The row the user chose: the current row, when it is selected.
const QListWidgetItem* ChosenRow(const QListWidget* List) {
    const QListWidgetItem* Row = List->currentItem();
    return Row && Row->isSelected() ? Row : nullptr;
}

} // namespace

void TForm1::FillDirList(const std::string& Dir) {
    std::vector<std::string> Rows = SubFolders(Dir);
    Rows.push_back(".."); // sorted like any other row
    Refill(dirlist, SortedRows(Rows));
}

void TForm1::FillFileList(const std::string& Dir) {
    Refill(filelist, SortedRows(MatchingFiles(Dir, FileListMask())));
}

std::string TForm1::ChosenPath(const QListWidget* List) const {
    return WithTrailingSeparator(CurrentDir) +
           ChosenRow(List)->data(Qt::UserRole).toByteArray().toStdString();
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
    if (!ChosenRow(dirlist)) return;
    EnterFolder(ChosenPath(dirlist));
}

void TForm1::EnterFolder(const std::string& Target) {
    // A folder that cannot be entered leaves the working folder as it was; nothing is reported.
    (void)::chdir(Target.c_str());
    const std::string Now = WorkingFolder();
    if (!Now.empty()) CurrentDir = Now;
    StatusPanel1->setText(ToQString(CurrentDir));
    FillDirList(CurrentDir);
    FillFileList(CurrentDir);
}

void TForm1::dirlistKeyPress(char Key) {
    if (Key == '\r') dirlistDblClick();
}

void TForm1::filelistDblClick() {
    if (!ChosenRow(filelist)) return;
    LoadFile(ChosenPath(filelist));
}

void TForm1::filelistKeyPress(char Key) {
    if (Key == '\r') filelistDblClick();
}
