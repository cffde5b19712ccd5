// The library's search field, its results on the file list, and opening them.
#include "librarysearch.h"
#include "busycursor.h"
#include "errorreport.h"
#include "fileopening.h"
#include "librarydb.h"
#include "listrow.h"
#include "mainwindow.h"
#include "nametext.h"
#include "packcache.h"
#include "prompts.h"
#include "settingsfile.h"
#include "thumbnailcache.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <sys/stat.h>

namespace {

constexpr int PieceRole = Qt::UserRole + 3; // the row's index in the pieces shown; -1: a heading
constexpr int GroupRole = Qt::UserRole + 4; // a heading's group, folded
constexpr int HeadingNameRole = Qt::UserRole + 5; // and its name, without the count

struct GroupingEntry {
    const char* Label;
    LibraryGrouping Grouping;
};
constexpr GroupingEntry Groupings[] = {{"No groups", LibraryGrouping::None},
                                       {"Year", LibraryGrouping::Year},
                                       {"Group", LibraryGrouping::Group},
                                       {"Artist", LibraryGrouping::Author}};

QString Utf8(const std::string& Text) {
    return QString::fromStdString(Text);
}

// What a row says of a piece under its name: "title — author / group, year", as far as known.
QString Credits(const LibraryHit& Piece) {
    QString By = Utf8(Piece.Author);
    if (!Piece.Group.empty()) By += (By.isEmpty() ? "" : " / ") + Utf8(Piece.Group);
    QString Text = Utf8(Piece.Title);
    if (!By.isEmpty()) Text += (Text.isEmpty() ? "" : " \u2014 ") + By;
    if (Piece.Year > 0) Text += (Text.isEmpty() ? "" : ", ") + QString::number(Piece.Year);
    return Text;
}

// A group's name as the database tells groups apart: without regard to the case of ASCII
// letters (NOCASE).
std::string Folded(std::string Key) {
    return LowerCaseAscii(std::move(Key));
}

// The group of a piece, as CountByGroup names it, folded.
std::string GroupKey(const LibraryHit& Piece, LibraryGrouping Grouping) {
    switch (Grouping) {
    case LibraryGrouping::Year: return Piece.Year > 0 ? std::to_string(Piece.Year) : "";
    case LibraryGrouping::Group: return Folded(Piece.Group);
    case LibraryGrouping::Author: return Folded(Piece.Author);
    case LibraryGrouping::None: break;
    }
    return {};
}

// The first row that can be chosen made the current one, when none is chosen.
void ChooseFirst(QListWidget* List) {
    if (List->currentItem() && List->currentItem()->isSelected()) return;
    for (int I = 0; I < List->count(); ++I)
        if (List->item(I)->flags() & Qt::ItemIsSelectable) {
            List->setCurrentRow(I);
            return;
        }
}

// A heading of the results, named as its first piece names its group; its count comes once known.
QListWidgetItem* Heading(const LibraryHit& First, LibraryGrouping Grouping, const QWidget* List) {
    QString Name;
    switch (Grouping) {
    case LibraryGrouping::Year: Name = First.Year > 0 ? QString::number(First.Year) : ""; break;
    case LibraryGrouping::Group: Name = Utf8(First.Group); break;
    case LibraryGrouping::Author: Name = Utf8(First.Author); break;
    case LibraryGrouping::None: break;
    }
    auto* Row = new QListWidgetItem(Name.isEmpty() ? QString("Unknown") : Name);
    // Not enabled, so that the arrow keys pass over it; its colours say it is a heading.
    Row->setFlags(Qt::NoItemFlags);
    Row->setData(PieceRole, -1);
    Row->setData(GroupRole, QByteArray::fromStdString(GroupKey(First, Grouping)));
    Row->setData(HeadingNameRole, Row->text());
    QFont Bold = List->font();
    Bold.setBold(true);
    Row->setFont(Bold);
    Row->setForeground(List->palette().color(QPalette::WindowText));
    Row->setBackground(List->palette().color(QPalette::Window).darker(112));
    return Row;
}

QString Quoted(const std::string& FileName) {
    return "\"" + ToQString(FileName) + "\"";
}

} // namespace

QString CountText(int64_t Count) {
    QString Digits = QString::number(Count);
    for (qsizetype At = Digits.size() - 3; At > (Count < 0 ? 1 : 0); At -= 3)
        Digits.insert(At, ' ');
    return Digits;
}

LibrarySearch::LibrarySearch(MainWindow& Window_) : Window(Window_) {
    setObjectName("librarySearch");
    Field = new QLineEdit(this);
    Field->setObjectName("librarySearchField");
    Field->setPlaceholderText("Search the library");
    Field->setClearButtonEnabled(true);
    Field->setToolTip("Words, \"a phrase\", author:, group:, title:, font:, format:, year:1996 or "
                      "year:1995-1997\nEnter opens the first piece, Esc goes back to the folder");
    Grouping = new QComboBox(this);
    Grouping->setObjectName("libraryGrouping");
    Grouping->setToolTip("The results by year, group or artist");
    for (const GroupingEntry& Entry : Groupings)
        Grouping->addItem(Entry.Label);
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(0, 0, 0, 2);
    Row->setSpacing(2);
    Row->addWidget(Field, 1);
    Row->addWidget(Grouping);

    Typed.setSingleShot(true);
    Typed.setInterval(0);
    connect(&Typed, &QTimer::timeout, this, [this] { Guarded([this] { search(); }); });
    connect(Field, &QLineEdit::textChanged, this, [this] {
        if (Field->text().trimmed().isEmpty()) {
            Typed.stop();
            Guarded([this] { leave(); });
        } else {
            Typed.start();
        }
    });
    connect(Grouping, &QComboBox::currentIndexChanged, this, [this] {
        if (Showing) Typed.start();
    });
    Field->installEventFilter(this);
    Window.browser->fileList()->installEventFilter(this);
    Counter = std::make_unique<LibraryCounting>(
        [this](const LibraryCounting::Answer& Counted) { Guarded([&] { counted(Counted); }); });
}

LibrarySearch::~LibrarySearch() = default;

void LibrarySearch::focusField() {
    Field->setFocus(Qt::ShortcutFocusReason);
    Field->selectAll();
}

LibraryGrouping LibrarySearch::groupingChosen() const {
    const int Chosen = std::clamp(Grouping->currentIndex(), 0, int(std::size(Groupings)) - 1);
    return Groupings[Chosen].Grouping;
}

LibraryDb* LibrarySearch::library() {
    if (Db || Unusable) return Db.get();
    try {
        Db = std::make_unique<LibraryDb>(LibraryLocation());
    } catch (const LibraryError& Error) {
        Unusable = true;
        tellOnce(Utf8(Error.what()) + "\n\nSearching the library finds nothing until it can be "
                                      "used; viewing goes on as before.");
        return nullptr;
    }
    if (!Db->Notice().empty()) Prompts().ShowMessage(&Window, Utf8(Db->Notice()));
    return Db.get();
}

// Damage found where a search read: the library is set aside, a new one started, as when it is
// opened, and the user is told.
void LibrarySearch::setAside(const SqlError& Damage) {
    try {
        Db->StartAgain(std::string("it is damaged (") + Damage.what() + ")");
        Counter->reopen();
        Prompts().ShowMessage(&Window, Utf8(Db->Notice()));
        Window.folderLabel->setText("No pieces found");
    } catch (const LibraryError& Error) {
        Db.reset();
        Unusable = true;
        tellOnce(Utf8(Error.what()));
        Window.folderLabel->setText("The library cannot be used");
    }
}

void LibrarySearch::tellOnce(const QString& Text) {
    if (std::exchange(Told, true)) return;
    Prompts().ShowMessage(&Window, Text);
}

void LibrarySearch::libraryChanged(bool Restarted) {
    if (Unusable) Unusable = Told = false;
    if (Restarted) {
        Db.reset();
        Counter->reopen();
    }
    if (Showing) search();
}

// The first pieces the text finds, shown at once; when there are more than are shown, how many
// there are (in each group too) comes from the counter. A search that fails shows nothing, says
// why in the status bar, and tells the user the first time.
void LibrarySearch::search() {
    Typed.stop();
    const std::string Text = Field->text().trimmed().toStdString();
    if (Text.empty()) return;
    LibraryDb* Library = library();
    if (!Library) { // the lists keep the folder
        leave();
        Window.folderLabel->setText("The library cannot be used");
        return;
    }
    const LibraryQuery Query = ParseQuery(Text);
    const LibraryGrouping By = groupingChosen();
    std::vector<LibraryHit> Found;
    try {
        Found = FindPieces(*Library, Query, MaxShown, By);
    } catch (const SqlError& Error) {
        showResults({});
        if (LibraryDb::IsDamage(Error)) {
            setAside(Error);
            return;
        }
        const QString Why = "The library could not be searched: " + Utf8(Error.what());
        Window.folderLabel->setText(Why);
        tellOnce(Why);
        return;
    }
    showResults(std::move(Found));
    if (Hits.size() < MaxShown) {
        // Every piece found is shown: they are counted here.
        CountAsked = 0;
        std::unordered_map<std::string, int64_t> Groups;
        if (By != LibraryGrouping::None)
            for (const LibraryHit& Piece : Hits)
                ++Groups[GroupKey(Piece, By)];
        showCounts(int64_t(Hits.size()), Groups);
        return;
    }
    CountAsked = Counter->count(Library->Path(), Query, By);
    showCounts(-1, {});
}

void LibrarySearch::counted(const LibraryCounting::Answer& Counted) {
    if (Counted.Number != CountAsked || !Showing) return;
    if (Counted.Failed) {
        Window.folderLabel->setText(CountText(int64_t(Hits.size())) +
                                    " pieces shown; the library could not count them all");
        return;
    }
    std::unordered_map<std::string, int64_t> Groups;
    for (const GroupCount& Group : Counted.Groups)
        Groups[Folded(Group.Key)] += Group.Count;
    showCounts(Counted.Total, Groups);
}

void LibrarySearch::showResults(std::vector<LibraryHit> Found) {
    if (!Showing) lendFileList();
    Hits = std::move(Found);
    Packs = std::make_shared<PackCache>();
    fillRows();
}

// The file list lent to the results; the thumbnail grid takes the pieces' pictures from their
// files on disk, or from inside their packs, known to the cache as the lists know them.
void LibrarySearch::lendFileList() {
    Showing = true;
    FolderBefore = Window.Shown.Folder;
    Browser& Lists = *Window.browser;
    Lists.lendFileList([this](const QListWidgetItem* Row) { open(Row); }, [this] { loanEnded(); });
    // A thousand rows are laid out a hundred at a time, the first before they are shown: the
    // sizes of the rest are not waited for.
    Lists.fileList()->setLayoutMode(QListView::Batched);
    Lists.fileList()->setAlternatingRowColors(true); // a piece's two lines read as one
    Lists.thumbnailGrid().setRowSource(
        [this](const QListWidgetItem* Row) -> std::optional<ThumbnailSource> {
            const int Index = Row->data(PieceRole).toInt();
            if (Index < 0 || size_t(Index) >= Hits.size()) return std::nullopt;
            const LibraryHit& Piece = Hits[size_t(Index)];
            if (Piece.Entry.empty()) return ThumbnailSource{FileUri(Piece.Path), 0, Piece.Path, {}};
            struct stat Info {};
            const qint64 MTime = ::stat(Piece.Path.c_str(), &Info) == 0 ? qint64(Info.st_mtime) : 0;
            const QByteArray Inside = QByteArray::fromStdString(PathInPacks(Piece.Entry));
            return ThumbnailSource{FileUri(Piece.Path) + "#" + QUrl::toPercentEncoding(Inside, "/"),
                                   MTime, Piece.Name,
                                   [Cache = Packs, Pack = Piece.Path, Entry = Piece.Entry] {
                                       return Cache->Read(Pack, Entry);
                                   }};
        });
}

// A row for each piece: its name, what is known of it below, its place as the tooltip; under a
// heading for each group when the results are grouped.
void LibrarySearch::fillRows() {
    QListWidget* List = Window.browser->fileList();
    const LibraryGrouping By = groupingChosen();
    List->setUpdatesEnabled(false);
    List->clear();
    std::string Last;
    for (size_t I = 0; I < Hits.size(); ++I) {
        const LibraryHit& Piece = Hits[I];
        if (By != LibraryGrouping::None) {
            std::string Key = GroupKey(Piece, By);
            if (I == 0 || Key != Last) List->addItem(Heading(Piece, By, List));
            Last = std::move(Key);
        }
        const QString More = Credits(Piece);
        auto* Row = new QListWidgetItem(DisplayName(Piece.Name) +
                                        (More.isEmpty() ? QString() : "\n" + More));
        const std::string Place = ShownPlace(Piece);
        SetRowName(Row, Place); // unique, as the thumbnail grid needs
        SetRowTip(Row, ToQString(Place));
        Row->setData(PieceRole, int(I));
        List->addItem(Row);
    }
    List->setUpdatesEnabled(true);
}

// How many pieces were found (-1: not known yet), in the status bar; each heading's count.
void LibrarySearch::showCounts(int64_t Total,
                               const std::unordered_map<std::string, int64_t>& Groups) {
    const int64_t Shown = int64_t(Hits.size());
    const QString Text = Total == 0      ? QString("No pieces found")
                         : Total < 0     ? CountText(Shown) + " of \u2026 pieces"
                         : Total > Shown ? CountText(Shown) + " of " + CountText(Total) + " pieces"
                         : Total == 1    ? QString("1 piece")
                                         : CountText(Total) + " pieces";
    Window.folderLabel->setText(Text);
    Window.folderLabel->setToolTip(Text + " in the library; Esc goes back to the folder");
    if (Groups.empty()) return;
    QListWidget* List = Window.browser->fileList();
    for (int I = 0; I < List->count(); ++I) {
        QListWidgetItem* Row = List->item(I);
        if (Row->data(PieceRole).toInt() >= 0) continue;
        const auto Found = Groups.find(Row->data(GroupRole).toByteArray().toStdString());
        if (Found != Groups.end())
            Row->setText(Row->data(HeadingNameRole).toString() + " (" + CountText(Found->second) +
                         ")");
    }
}

// Escape, or the field emptied: the lists show the folder they showed before the results.
void LibrarySearch::leave() {
    if (!Showing) {
        Window.folderLabel->setText(Window.browser->shownFolder()); // after a search that failed
        return;
    }
    Window.Shown.Folder = FolderBefore;
    Window.browser->refill(); // which ends the loan
}

// The lists show a folder again, whatever brought it about: the results are gone.
void LibrarySearch::loanEnded() {
    Showing = false;
    Window.browser->fileList()->setLayoutMode(QListView::SinglePass);
    Window.browser->fileList()->setAlternatingRowColors(false);
    CountAsked = 0;
    Typed.stop();
    Hits.clear();
    Packs.reset();
    Window.browser->thumbnailGrid().setRowSource(nullptr);
    const QSignalBlocker Quiet(Field);
    Field->clear();
}

const LibraryHit* LibrarySearch::chosenPiece() const {
    if (!Showing) return nullptr;
    const QListWidgetItem* Row = Window.browser->fileList()->currentItem();
    if (!Row || !Row->isSelected()) return nullptr;
    const int Index = Row->data(PieceRole).toInt();
    return Index >= 0 && size_t(Index) < Hits.size() ? &Hits[size_t(Index)] : nullptr;
}

bool LibrarySearch::stillThere(const LibraryHit& Piece) {
    if (NameExists(Piece.Path)) return true;
    Prompts().ShowMessage(&Window, "There is no file " + Quoted(Piece.Path) +
                                       ": it may have been moved, renamed or deleted. Add its "
                                       "folder to the library again to bring the library up to "
                                       "date.");
    return false;
}

EntryBytes LibrarySearch::readPiece(const LibraryHit& Piece) {
    if (!stillThere(Piece)) return nullptr;
    try {
        BusyCursor Busy{&Window, Window.browser->fileList()};
        return std::make_shared<const std::vector<uint8_t>>(
            (Packs ? Packs : std::make_shared<PackCache>())->Read(Piece.Path, Piece.Entry));
    } catch (const ArchiveError& Error) {
        Prompts().ShowMessage(&Window, QString::fromLocal8Bit(Error.what()));
        return nullptr;
    }
}

// A piece on disk opens as a file of the file list does; one inside packs as the file list opens
// a pack's file, read from the packs that hold it.
void LibrarySearch::open(const QListWidgetItem* Row) {
    const int Index = Row->data(PieceRole).toInt();
    if (Index < 0 || size_t(Index) >= Hits.size()) return;
    const LibraryHit Piece = Hits[size_t(Index)]; // opening may search again
    if (!stillThere(Piece)) return;
    if (Piece.Entry.empty()) {
        Window.opening->loadFile(Piece.Path);
        return;
    }
    PackedPiece Found;
    try {
        BusyCursor Busy{&Window, Window.browser->fileList()};
        Found = Packs->Find(Piece.Path, Piece.Entry);
    } catch (const ArchiveError& Error) {
        Prompts().ShowMessage(&Window, QString::fromLocal8Bit(Error.what()));
        return;
    }
    Window.opening->loadEntryOf(*Found.Pack, Found.Name);
}

// Enter in the field: the results found now, the chosen one (or the first) opened from the list.
void LibrarySearch::openFromField() {
    if (Typed.isActive()) search();
    if (!Showing) return;
    QListWidget* List = Window.browser->fileList();
    ChooseFirst(List);
    if (!chosenPiece()) return;
    List->setFocus(Qt::OtherFocusReason);
    open(List->currentItem());
}

bool LibrarySearch::eventFilter(QObject* Watched, QEvent* Event) {
    // The library is opened when the field is first entered, so that what is wrong with it is
    // told before anything is typed, rather than taking the keys typed after it.
    if (Event->type() == QEvent::FocusIn && Watched == Field)
        QTimer::singleShot(0, this, [this] { Guarded([this] { library(); }); });
    if (Event->type() != QEvent::KeyPress) return QWidget::eventFilter(Watched, Event);
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Escape && (Showing || (Watched == Field && !Field->text().isEmpty()))) {
        Guarded([this] {
            Typed.stop();
            leave();
            const QSignalBlocker Quiet(Field);
            Field->clear();
        });
        return true;
    }
    if (Watched != Field) return QWidget::eventFilter(Watched, Event);
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Guarded([this] { openFromField(); });
        return true;
    }
    if (Key == Qt::Key_Down && Showing) {
        QListWidget* List = Window.browser->fileList();
        List->setFocus(Qt::OtherFocusReason);
        ChooseFirst(List);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
