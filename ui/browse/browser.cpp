// The folder list and the file list: both show the folder in OnView, or a folder inside a pack.
// Packs are listed with the folders, marked, and entered like them; the file list can be a grid of
// thumbnails (ThumbnailGrid, thumbnailgrid.h).
#include "browser.h"
#include "busycursor.h"
#include "errorreport.h"
#include "filekinds.h"
#include "folderlisting.h"
#include "gripsplitter.h"
#include "icons.h"
#include "listrow.h"
#include "nametext.h"
#include "prompts.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include <unistd.h> // chdir

namespace {

constexpr int PackRole = Qt::UserRole + 1;

// The rows show the names; each keeps the name's bytes, which may not be valid text. Rows named in
// Packs are marked as packs.
void Refill(QListWidget* List, const std::vector<std::string>& Rows,
            const std::set<std::string>& Packs = {}) {
    List->clear();
    for (const std::string& Name : Rows) {
        auto* Row = new QListWidgetItem(DisplayName(Name));
        SetRowName(Row, Name);
        if (Packs.count(Name)) {
            Row->setData(PackRole, true);
            Row->setIcon(PackGlyph());
            Row->setToolTip("Art pack: opens as a folder");
        }
        List->addItem(Row);
    }
}

std::string NameOf(const QListWidgetItem* Row) {
    return RowKey(Row).toStdString();
}

// The row the user chose: the current row, when it is selected.
const QListWidgetItem* ChosenRow(const QListWidget* List) {
    const QListWidgetItem* Row = List->currentItem();
    return Row && Row->isSelected() ? Row : nullptr;
}

std::vector<std::string> Matching(const std::vector<std::string>& Names) {
    std::vector<std::string> Kept;
    std::copy_if(Names.begin(), Names.end(), std::back_inserter(Kept),
                 [](const std::string& Name) { return MatchesMask(Name, FileListMask()); });
    return Kept;
}

constexpr int SplitterWidth = 5;
constexpr int FolderListHeight = 255;

// Makes Child fill Parent.
void Fill(QWidget* Parent, QWidget* Child) {
    auto* Layout = new QVBoxLayout(Parent);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(Child);
}

QWidget* Pane(const char* Name, QListWidget* List) {
    auto* P = new QWidget;
    P->setObjectName(Name);
    Fill(P, List);
    return P;
}

// The last name of a folder shown, the row that leads back into it from the folder above:
// "/art/group/" → "group", "/art/pack.zip › sub/" → "sub", "/art/pack.zip" → "pack.zip".
std::string LastName(std::string Shown) {
    while (Shown.size() > 1 && Shown.back() == '/')
        Shown.pop_back();
    const size_t Slash = Shown.rfind('/');
    const size_t Pack = Shown.rfind(PackSeparator);
    const size_t InPack =
        Pack == std::string::npos ? 0 : Pack + std::string_view(PackSeparator).size();
    const size_t AfterSlash = Slash == std::string::npos ? 0 : Slash + 1;
    return Shown.substr(std::max(InPack, AfterSlash));
}

// The row of the list that is named Name, made the current one.
void SelectRow(QListWidget* List, const std::string& Name) {
    for (int I = 0; I < List->count(); ++I)
        if (RowKey(List->item(I)) == QByteArray::fromStdString(Name)) {
            List->setCurrentRow(I);
            return;
        }
}

void ReportPackProblem(QWidget* Window, const ArchiveError& Error) {
    Prompts().ShowMessage(Window, QString::fromLocal8Bit(Error.what()));
}

} // namespace

Browser::Browser(QWidget* Parent, OnView& Shown_, int Height) : QWidget(Parent), Shown(Shown_) {
    setObjectName("leftPane");
    setMinimumWidth(1);
    Splitter = new GripSplitter(Qt::Vertical);
    Splitter->setObjectName("listSplitter");
    Splitter->setHandleWidth(SplitterWidth);
    Splitter->setChildrenCollapsible(false);
    Fill(this, Splitter);
    Folders = new QListWidget;
    Folders->setObjectName("folderList");
    Folders->setIconSize(QSize(16, 16)); // the pack marks, no taller than a line
    Files = new QListWidget;
    Files->setObjectName("fileList");
    // A long name keeps its start and its extension.
    Folders->setTextElideMode(Qt::ElideMiddle);
    Files->setTextElideMode(Qt::ElideMiddle);
    Splitter->addWidget(Pane("folderPane", Folders));
    Splitter->addWidget(Pane("filePane", Files));
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({FolderListHeight, Height - FolderListHeight});

    auto* FileMenu = new QMenu(this);
    FileMenu->setObjectName("fileListMenu");
    SauceData = FileMenu->addAction("SAUCE Data");
    SauceData->setObjectName("sauceDataAction");
    Files->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Files, &QWidget::customContextMenuRequested, FileMenu,
            [this, FileMenu](QPoint At) { FileMenu->popup(Files->mapToGlobal(At)); });
    auto On = [this](QListWidget* List, void (Browser::*Handler)()) {
        connect(List, &QListWidget::itemDoubleClicked, this,
                [this, Handler] { Guarded([this, Handler] { (this->*Handler)(); }); });
        List->installEventFilter(this);
    };
    On(Folders, &Browser::enterChosenFolder);
    On(Files, &Browser::openChosenFile);

    auto* FolderMenu = new QMenu(this);
    FolderMenu->setObjectName("folderListMenu");
    AddToLibrary = FolderMenu->addAction("Add to Library");
    AddToLibrary->setObjectName("addToLibraryAction");
    Folders->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Folders, &QWidget::customContextMenuRequested, FolderMenu,
            [this, FolderMenu](QPoint At) {
                AddTarget = addTargetAt(At);
                FolderMenu->popup(Folders->mapToGlobal(At));
            });
    connect(AddToLibrary, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (OnAddToLibrary && !AddTarget.empty()) OnAddToLibrary(AddTarget);
        });
    });
    Grid = std::make_unique<ThumbnailGrid>(this, Files, Shown, Packs);
    FileMenu->addAction(Grid->entry());
}

// The thumbnailer's workers end before the lists go.
Browser::~Browser() = default;

void Browser::settleSplitter() {
    Splitter->setSizes({FolderListHeight, Splitter->height() - FolderListHeight - SplitterWidth});
}

void Browser::placeAbove(QWidget* Bar) {
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Bar);
}

// Enter on a list acts as a double click on its chosen row.
bool Browser::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            if (Watched == Folders) Guarded([this] { enterChosenFolder(); });
            if (Watched == Files) Guarded([this] { openChosenFile(); });
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void Browser::fillFolderList(const std::string& Dir) {
    std::vector<std::string> Rows = Packs.Inside() ? Packs.List().Folders : SubFolders(Dir);
    const std::vector<std::string> PackRows = Packs.Inside() ? Packs.List().Packs : PackFiles(Dir);
    Rows.insert(Rows.end(), PackRows.begin(), PackRows.end());
    Rows.push_back(".."); // sorted like any other row
    Refill(Folders, SortedRows(Rows), {PackRows.begin(), PackRows.end()});
}

void Browser::fillFileList(const std::string& Dir) {
    Refill(Files, SortedRows(Packs.Inside() ? Matching(Packs.List().Files)
                                            : MatchingFiles(Dir, FileListMask())));
}

std::string Browser::chosenPath(const QListWidget* List) const {
    return WithTrailingSeparator(Shown.Folder) + NameOf(ChosenRow(List));
}

std::string Browser::chosenFile() const {
    return ChosenRow(Files) && !fileListLent() ? chosenPath(Files) : std::string();
}

// The file list's row of the file shown, when the list holds it: N and P go on from there.
void Browser::selectListedFile(const std::string& FileName) {
    if (!fileListLent()) SelectRow(Files, FileNamePart(FileName));
}

void Browser::enterChosenFolder() {
    const QListWidgetItem* Row = ChosenRow(Folders);
    if (!Row) return;
    // Going up, the folder list's row is the folder (or pack) just left.
    const bool Up = NameOf(Row) == "..";
    const std::string Left = LastName(Packs.Inside() ? Packs.ShownFolder() : Shown.Folder);
    if (Packs.Inside())
        moveInPack(NameOf(Row));
    else if (Row->data(PackRole).toBool())
        openPack(chosenPath(Folders));
    else
        enterFolder(chosenPath(Folders));
    if (Up) SelectRow(Folders, Left);
}

void Browser::enterFolder(const std::string& Target) {
    Packs.Close();
    // A folder that cannot be entered leaves the working folder as it was; nothing is reported.
    (void)::chdir(Target.c_str());
    const std::string Now = WorkingFolder();
    if (!Now.empty()) Shown.Folder = Now;
    if (OnFolderShown) OnFolderShown(ToQString(Shown.Folder));
    refill();
}

void Browser::refill() {
    if (fileListLent()) {
        endLoan();
        if (OnFolderShown) OnFolderShown(shownFolder());
    }
    fillFolderList(Shown.Folder);
    fillFileList(Shown.Folder);
}

void Browser::lendFileList(std::function<void(const QListWidgetItem*)> Open,
                           std::function<void()> Ended) {
    LentOpen = std::move(Open);
    LoanEnded = std::move(Ended);
    Folders->setEnabled(false);
}

void Browser::endLoan() {
    LentOpen = nullptr;
    Folders->setEnabled(true);
    if (const auto Ended = std::exchange(LoanEnded, nullptr)) Ended();
}

QString Browser::shownFolder() const {
    return ToQString(Packs.Inside() ? Packs.ShownFolder() : Shown.Folder);
}

// The folder or pack on disk under the pointer; the folder shown for ".." or no row; inside a
// pack, the pack on disk, which is what the library reads.
std::string Browser::addTargetAt(QPoint At) const {
    if (Packs.Inside()) return Packs.PackFile();
    const QListWidgetItem* Row = Folders->itemAt(At);
    if (!Row || NameOf(Row) == "..") return Shown.Folder;
    return WithTrailingSeparator(Shown.Folder) + NameOf(Row);
}

// The lists show the top of the pack.
void Browser::openPack(const std::string& FileName) {
    moveThroughPacks([&] { Packs.Open(FileName); });
}

// A step that reads a pack, then the lists show where it led; a pack that cannot be read is
// reported, and the lists stay as they were. Of a damaged pack, the lists show what can be read,
// and the user is told once what cannot.
void Browser::moveThroughPacks(const std::function<void()>& Step) {
    try {
        BusyCursor Busy{window(), Folders};
        Step();
    } catch (const ArchiveError& Error) {
        ReportPackProblem(window(), Error);
        return;
    }
    showPackFolder();
    if (!Packs.Damage().empty()) Prompts().ShowMessage(window(), ToQString(Packs.Damage()));
}

// A folder or pack of the pack shown is entered; ".." goes up, out of the pack at its top.
void Browser::moveInPack(const std::string& Name) {
    if (Name != "..") {
        moveThroughPacks([&] { Packs.Enter(Name); });
        return;
    }
    Packs.Leave();
    if (Packs.Inside())
        showPackFolder();
    else
        enterFolder(Shown.Folder);
}

void Browser::showPackFolder() {
    if (OnFolderShown) OnFolderShown(ToQString(Packs.ShownFolder()));
    refill();
}

void Browser::openChosenFile() {
    const QListWidgetItem* Row = ChosenRow(Files);
    if (!Row) return;
    if (LentOpen) {
        LentOpen(Row);
    } else if (Packs.Inside()) {
        if (OnOpenEntry) OnOpenEntry(NameOf(Row));
    } else if (OnOpenFile) {
        OnOpenFile(chosenPath(Files));
    }
}

std::string Browser::chosenName() const {
    const QListWidgetItem* Row = ChosenRow(Files);
    return Row && !fileListLent() ? NameOf(Row) : std::string();
}

// The row Step rows away from the file list's current one, opened as a double click would; with no
// current row, N takes the first and P the last. Rows that cannot be chosen (the headings of the
// library's groups) are passed over. Nothing happens past either end.
void Browser::openNeighbour(int Step) {
    const int Count = Files->count();
    const int Row = Files->currentRow();
    int Next = Row < 0 ? (Step > 0 ? 0 : Count - 1) : Row + Step;
    while (Next >= 0 && Next < Count && !(Files->item(Next)->flags() & Qt::ItemIsSelectable))
        Next += Step;
    if (Next < 0 || Next >= Count) return;
    openRow(Next);
}

void Browser::openRow(int Row) {
    Files->setCurrentRow(Row);
    openChosenFile();
}
