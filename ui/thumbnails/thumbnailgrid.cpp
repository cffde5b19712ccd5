// The grid of thumbnails over the file list: its look, the requests in row order and the results
// landing on their rows.
#include "thumbnailgrid.h"
#include "errorreport.h"
#include "icons.h"
#include "listrow.h"
#include "nametext.h"

#include <QStyle>
#include <QUrl>

#include <sys/stat.h>

namespace {

constexpr int GridPadding = 8;    // around each cell's picture
constexpr int GridTextLines = 2;  // the names below them, wrapped
constexpr int GridTextMargin = 8; // the item's own margins around its text

std::string Absolute(const std::string& Path) {
    return Path.starts_with('/') ? Path : WithTrailingSeparator(WorkingFolder()) + Path;
}

} // namespace

ThumbnailGrid::ThumbnailGrid(QWidget* Owner, QListWidget* Files_, const OnView& Shown_,
                             const PackBrowser& Packs_)
    : Files(Files_), Shown(Shown_), Packs(Packs_) {
    Entry = new QAction("Thumbnails", Owner);
    Entry->setObjectName("thumbnailsAction");
    Entry->setCheckable(true);
    Entry->setShortcut(QKeySequence("Ctrl+T"));
    Entry->setShortcutContext(Qt::WindowShortcut);
    Owner->addAction(Entry); // the key works with the focus anywhere in the window
    Thumbnails =
        std::make_unique<Thumbnailer>([this](const ThumbnailResult& Result) { show(Result); });
    // The watches end with the thumbnailer, before the list goes.
    QObject* Watch = Thumbnails->Context();
    QObject::connect(Entry, &QAction::toggled, Watch,
                     [this](bool On) { Guarded([this, On] { setOn(On); }); });
    // The list itself is watched rather than each place that fills it: entering a folder or a
    // pack, and refilling after a file went missing, all come through here.
    const QAbstractItemModel* Model = Files->model();
    QObject::connect(Model, &QAbstractItemModel::modelReset, Watch, [this] { listChanged(); });
    QObject::connect(Model, &QAbstractItemModel::rowsInserted, Watch, [this] { listChanged(); });
    QObject::connect(Model, &QAbstractItemModel::rowsRemoved, Watch, [this] { listChanged(); });
}

ThumbnailGrid::~ThumbnailGrid() = default;

int ThumbnailGrid::widthFor(int Columns) const {
    const int Cell = int(Thumbnails->Size()) + GridPadding;
    return Columns * Cell + 2 * Files->frameWidth() + 2 * Files->spacing() +
           Files->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + GridPadding;
}

void ThumbnailGrid::setOn(bool On) {
    const int Edge = int(Thumbnails->Size());
    const int TextHeight = GridTextLines * Files->fontMetrics().lineSpacing();
    Files->setViewMode(On ? QListView::IconMode : QListView::ListMode);
    // Every property the mode would change is set, so that turning the grid off gives the list
    // back exactly as it was. The fixed grid makes the cells uniform; the view's uniform-sizes
    // hint is left off, as it would size every name's box from one row's and cut wrapped names.
    Files->setMovement(QListView::Static);
    Files->setFlow(On ? QListView::LeftToRight : QListView::TopToBottom);
    Files->setWrapping(On);
    Files->setResizeMode(On ? QListView::Adjust : QListView::Fixed);
    Files->setWordWrap(On);
    Files->setIconSize(On ? QSize(Edge, Edge) : QSize());
    Files->setGridSize(
        On ? QSize(Edge + GridPadding, Edge + TextHeight + GridTextMargin + GridPadding) : QSize());
    if (On) {
        requestAll();
        return;
    }
    Thumbnails->Cancel();
    for (int I = 0; I < Files->count(); ++I) {
        Files->item(I)->setIcon(QIcon());
        Files->item(I)->setToolTip(RowTip(Files->item(I)));
    }
}

// Results of the rows that were listed before are not wanted any more; the new rows are asked
// for once the list is filled.
void ThumbnailGrid::listChanged() {
    if (!on()) return;
    Thumbnails->Cancel();
    if (RequestQueued) return;
    RequestQueued = true;
    QMetaObject::invokeMethod(
        Thumbnails->Context(),
        [this] {
            RequestQueued = false;
            Guarded([this] { requestAll(); });
        },
        Qt::QueuedConnection);
}

// Every row gets a stand-in, and a request, in row order: the first screen comes first.
void ThumbnailGrid::requestAll() {
    if (!on()) return;
    const QIcon Waiting = ThumbnailPlaceholder(int(Thumbnails->Size()));
    std::vector<ThumbnailRequest> Requests;
    Rows.clear();
    // The workers read a pack's entries through a copy of where the lists are.
    const auto Pack =
        Packs.Inside() && !OtherRows ? std::make_shared<const PackBrowser>(Packs) : nullptr;
    for (int I = 0; I < Files->count(); ++I) {
        QListWidgetItem* Row = Files->item(I);
        Row->setToolTip(RowTip(Row));
        std::optional<ThumbnailSource> Source =
            OtherRows ? OtherRows(Row) : std::optional(sourceOf(Row, Pack));
        if (!Source) continue;
        Row->setIcon(Waiting);
        Rows.insert(RowKey(Row), I);
        Requests.push_back({RowKey(Row), std::move(*Source)});
    }
    Thumbnails->Request(std::move(Requests));
}

// A file of the folder on view; or of the pack shown, known to the cache by the pack's URI with the
// entry's path as its fragment ("file:///art/pack.zip#sub/a.ans") and by the pack's time.
ThumbnailSource ThumbnailGrid::sourceOf(const QListWidgetItem* Row,
                                        const std::shared_ptr<const PackBrowser>& Pack) const {
    const std::string Name = RowKey(Row).toStdString();
    if (!Pack) {
        const std::string Path = Absolute(WithTrailingSeparator(Shown.Folder) + Name);
        return {FileUri(Path), 0, Path, {}};
    }
    const std::string PackPath = Absolute(Pack->PackFile());
    const QByteArray Inside = QByteArray::fromStdString(Pack->PathInPack(Name));
    struct stat Info {};
    const qint64 MTime = ::stat(PackPath.c_str(), &Info) == 0 ? qint64(Info.st_mtime) : 0;
    return {FileUri(PackPath) + "#" + QUrl::toPercentEncoding(Inside, "/"), MTime, Name,
            [Pack, Name] { return Pack->Read(Name); }};
}

void ThumbnailGrid::show(const ThumbnailResult& Result) {
    const auto Found = Rows.constFind(Result.Key);
    if (Found == Rows.constEnd()) return;
    QListWidgetItem* Row = Files->item(*Found);
    if (!Row || RowKey(Row) != Result.Key) return;
    if (Result.Image.isNull()) {
        Row->setIcon(ThumbnailFailed(int(Thumbnails->Size())));
        const QString Tip = RowTip(Row);
        Row->setToolTip((Tip.isEmpty() ? Tip : Tip + "\n") + "Cannot be drawn: " + Result.Failure);
        return;
    }
    Row->setIcon(QIcon(QPixmap::fromImage(Result.Image)));
}
