// The file list as a grid of thumbnails: the entry that turns it on and off, the requests made
// whenever the list is filled, and the thumbnails landing on their rows as they come.
#include "errorreport.h"
#include "icons.h"
#include "paths.h"
#include "unit1.h"

#include <QAction>
#include <QUrl>

#include <sys/stat.h>

namespace {

constexpr int GridPadding = 8;    // around each cell's picture
constexpr int GridTextLines = 2;  // the names below them, wrapped
constexpr int GridTextMargin = 8; // the item's own margins around its text

QByteArray RowKey(const QListWidgetItem* Row) {
    return Row->data(Qt::UserRole).toByteArray();
}

std::string Absolute(const std::string& Path) {
    return Path.starts_with('/') ? Path : WithTrailingSeparator(WorkingFolder()) + Path;
}

} // namespace

void TForm1::CreateThumbnailGrid() {
    ThumbnailsAction = new QAction("Thumbnails", this);
    ThumbnailsAction->setObjectName("ThumbnailsAction");
    ThumbnailsAction->setCheckable(true);
    ThumbnailsAction->setShortcut(QKeySequence("Ctrl+T"));
    ThumbnailsAction->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(ThumbnailsAction);
    addAction(ThumbnailsAction); // the key works with the focus anywhere in the window
    connect(ThumbnailsAction, &QAction::toggled, this,
            [this](bool On) { Guarded([this, On] { SetThumbnailGrid(On); }); });
    Thumbnails = std::make_unique<Thumbnailer>(
        [this](const ThumbnailResult& Result) { ShowThumbnail(Result); });
    // The list itself is watched rather than each place that fills it: entering a folder or a
    // pack, and refilling after a file went missing, all come through here. The watch ends with
    // the thumbnailer, before the window's widgets go.
    const QAbstractItemModel* Rows = filelist->model();
    QObject* Watch = Thumbnails->Context();
    connect(Rows, &QAbstractItemModel::modelReset, Watch, [this] { FileListChanged(); });
    connect(Rows, &QAbstractItemModel::rowsInserted, Watch, [this] { FileListChanged(); });
    connect(Rows, &QAbstractItemModel::rowsRemoved, Watch, [this] { FileListChanged(); });
}

bool TForm1::ThumbnailGridOn() const {
    return ThumbnailsAction->isChecked();
}

void TForm1::SetThumbnailGrid(bool On) {
    const int Edge = int(Thumbnails->Size());
    const int TextHeight = GridTextLines * filelist->fontMetrics().lineSpacing();
    filelist->setViewMode(On ? QListView::IconMode : QListView::ListMode);
    // Every property the mode would change is set, so that turning the grid off gives the list
    // back exactly as it was. The fixed grid makes the cells uniform; the view's uniform-sizes
    // hint is left off, as it would size every name's box from one row's and cut wrapped names.
    filelist->setMovement(QListView::Static);
    filelist->setFlow(On ? QListView::LeftToRight : QListView::TopToBottom);
    filelist->setWrapping(On);
    filelist->setResizeMode(On ? QListView::Adjust : QListView::Fixed);
    filelist->setWordWrap(On);
    filelist->setIconSize(On ? QSize(Edge, Edge) : QSize());
    filelist->setGridSize(
        On ? QSize(Edge + GridPadding, Edge + TextHeight + GridTextMargin + GridPadding) : QSize());
    if (On) {
        RequestThumbnails();
        return;
    }
    Thumbnails->Cancel();
    for (int I = 0; I < filelist->count(); ++I) {
        filelist->item(I)->setIcon(QIcon());
        filelist->item(I)->setToolTip(QString());
    }
}

// Results of the rows that were listed before are not wanted any more; the new rows are asked
// for once the list is filled.
void TForm1::FileListChanged() {
    if (!ThumbnailGridOn()) return;
    Thumbnails->Cancel();
    if (ThumbnailRequestQueued) return;
    ThumbnailRequestQueued = true;
    QMetaObject::invokeMethod(
        Thumbnails->Context(),
        [this] {
            ThumbnailRequestQueued = false;
            Guarded([this] { RequestThumbnails(); });
        },
        Qt::QueuedConnection);
}

// Every row gets a stand-in, and a request, in row order: the first screen comes first.
void TForm1::RequestThumbnails() {
    if (!ThumbnailGridOn()) return;
    const QIcon Waiting = ThumbnailPlaceholder(int(Thumbnails->Size()));
    std::vector<ThumbnailRequest> Requests;
    ThumbnailRows.clear();
    // The workers read a pack's entries through a copy of where the lists are.
    const auto Pack = Packs.Inside() ? std::make_shared<const PackBrowser>(Packs) : nullptr;
    for (int I = 0; I < filelist->count(); ++I) {
        QListWidgetItem* Row = filelist->item(I);
        Row->setIcon(Waiting);
        Row->setToolTip(QString());
        ThumbnailRows.insert(RowKey(Row), I);
        Requests.push_back({RowKey(Row), ThumbnailSourceOf(Row, Pack)});
    }
    Thumbnails->Request(std::move(Requests));
}

// A file of the folder on view; or of the pack shown, known to the cache by the pack's URI with the
// entry's path as its fragment ("file:///art/pack.zip#sub/a.ans") and by the pack's time.
ThumbnailSource TForm1::ThumbnailSourceOf(const QListWidgetItem* Row,
                                          const std::shared_ptr<const PackBrowser>& Pack) const {
    const std::string Name = RowKey(Row).toStdString();
    if (!Pack) {
        const std::string Path = Absolute(WithTrailingSeparator(CurrentDir) + Name);
        return {FileUri(Path), 0, Path, {}};
    }
    const std::string PackPath = Absolute(Pack->PackFile());
    const QByteArray Inside = QByteArray::fromStdString(Pack->PathInPack(Name));
    struct stat Info {};
    const qint64 MTime = ::stat(PackPath.c_str(), &Info) == 0 ? qint64(Info.st_mtime) : 0;
    return {FileUri(PackPath) + "#" + QUrl::toPercentEncoding(Inside, "/"), MTime, Name,
            [Pack, Name] { return Pack->Read(Name); }};
}

void TForm1::ShowThumbnail(const ThumbnailResult& Result) {
    const auto Found = ThumbnailRows.constFind(Result.Key);
    if (Found == ThumbnailRows.constEnd()) return;
    QListWidgetItem* Row = filelist->item(*Found);
    if (!Row || RowKey(Row) != Result.Key) return;
    if (Result.Image.isNull()) {
        Row->setIcon(ThumbnailFailed(int(Thumbnails->Size())));
        Row->setToolTip("Cannot be drawn: " + Result.Failure);
        return;
    }
    Row->setIcon(QIcon(QPixmap::fromImage(Result.Image)));
}
