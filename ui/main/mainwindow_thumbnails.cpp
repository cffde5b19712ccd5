// The file list as a grid of thumbnails: the entry that turns it on and off, the requests made
// whenever the list is filled, and the thumbnails landing on their rows as they come.
#include "errorreport.h"
#include "icons.h"
#include "mainwindow.h"
#include "paths.h"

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

void MainWindow::CreateThumbnailGrid() {
    thumbnailsAction = new QAction("Thumbnails", this);
    thumbnailsAction->setObjectName("thumbnailsAction");
    thumbnailsAction->setCheckable(true);
    thumbnailsAction->setShortcut(QKeySequence("Ctrl+T"));
    thumbnailsAction->setShortcutContext(Qt::WindowShortcut);
    fileListMenu->addAction(thumbnailsAction);
    addAction(thumbnailsAction); // the key works with the focus anywhere in the window
    connect(thumbnailsAction, &QAction::toggled, this,
            [this](bool On) { Guarded([this, On] { setThumbnailGrid(On); }); });
    Thumbnails = std::make_unique<Thumbnailer>(
        [this](const ThumbnailResult& Result) { ShowThumbnail(Result); });
    // The list itself is watched rather than each place that fills it: entering a folder or a
    // pack, and refilling after a file went missing, all come through here. The watch ends with
    // the thumbnailer, before the window's widgets go.
    const QAbstractItemModel* Rows = fileList->model();
    QObject* Watch = Thumbnails->Context();
    connect(Rows, &QAbstractItemModel::modelReset, Watch, [this] { FileListChanged(); });
    connect(Rows, &QAbstractItemModel::rowsInserted, Watch, [this] { FileListChanged(); });
    connect(Rows, &QAbstractItemModel::rowsRemoved, Watch, [this] { FileListChanged(); });
}

bool MainWindow::thumbnailGridOn() const {
    return thumbnailsAction->isChecked();
}

void MainWindow::setThumbnailGrid(bool On) {
    const int Edge = int(Thumbnails->Size());
    const int TextHeight = GridTextLines * fileList->fontMetrics().lineSpacing();
    fileList->setViewMode(On ? QListView::IconMode : QListView::ListMode);
    // Every property the mode would change is set, so that turning the grid off gives the list
    // back exactly as it was. The fixed grid makes the cells uniform; the view's uniform-sizes
    // hint is left off, as it would size every name's box from one row's and cut wrapped names.
    fileList->setMovement(QListView::Static);
    fileList->setFlow(On ? QListView::LeftToRight : QListView::TopToBottom);
    fileList->setWrapping(On);
    fileList->setResizeMode(On ? QListView::Adjust : QListView::Fixed);
    fileList->setWordWrap(On);
    fileList->setIconSize(On ? QSize(Edge, Edge) : QSize());
    fileList->setGridSize(
        On ? QSize(Edge + GridPadding, Edge + TextHeight + GridTextMargin + GridPadding) : QSize());
    if (On) {
        RequestThumbnails();
        return;
    }
    Thumbnails->Cancel();
    for (int I = 0; I < fileList->count(); ++I) {
        fileList->item(I)->setIcon(QIcon());
        fileList->item(I)->setToolTip(QString());
    }
}

// Results of the rows that were listed before are not wanted any more; the new rows are asked
// for once the list is filled.
void MainWindow::FileListChanged() {
    if (!thumbnailGridOn()) return;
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
void MainWindow::RequestThumbnails() {
    if (!thumbnailGridOn()) return;
    const QIcon Waiting = ThumbnailPlaceholder(int(Thumbnails->Size()));
    std::vector<ThumbnailRequest> Requests;
    ThumbnailRows.clear();
    // The workers read a pack's entries through a copy of where the lists are.
    const auto Pack = Packs.Inside() ? std::make_shared<const PackBrowser>(Packs) : nullptr;
    for (int I = 0; I < fileList->count(); ++I) {
        QListWidgetItem* Row = fileList->item(I);
        Row->setIcon(Waiting);
        Row->setToolTip(QString());
        ThumbnailRows.insert(RowKey(Row), I);
        Requests.push_back({RowKey(Row), ThumbnailSourceOf(Row, Pack)});
    }
    Thumbnails->Request(std::move(Requests));
}

// A file of the folder on view; or of the pack shown, known to the cache by the pack's URI with the
// entry's path as its fragment ("file:///art/pack.zip#sub/a.ans") and by the pack's time.
ThumbnailSource
MainWindow::ThumbnailSourceOf(const QListWidgetItem* Row,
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

void MainWindow::ShowThumbnail(const ThumbnailResult& Result) {
    const auto Found = ThumbnailRows.constFind(Result.Key);
    if (Found == ThumbnailRows.constEnd()) return;
    QListWidgetItem* Row = fileList->item(*Found);
    if (!Row || RowKey(Row) != Result.Key) return;
    if (Result.Image.isNull()) {
        Row->setIcon(ThumbnailFailed(int(Thumbnails->Size())));
        Row->setToolTip("Cannot be drawn: " + Result.Failure);
        return;
    }
    Row->setIcon(QIcon(QPixmap::fromImage(Result.Image)));
}
