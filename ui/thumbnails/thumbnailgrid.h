// The file list as a grid of thumbnails (the "Thumbnails" entry of the file list's menu, Ctrl+T).
// Every row gets a stand-in at once and its thumbnail as the background workers make it; turning
// the grid off gives the list back exactly as it was. The list is watched, so that rows listed anew
// (a folder or pack entered, the lists refilled) are asked for again.
#pragma once

#include "onview.h"
#include "packbrowser.h"
#include "thumbnailer.h"

#include <QAction>
#include <QHash>
#include <QListWidget>

#include <functional>
#include <memory>
#include <optional>

class ThumbnailGrid {
public:
    // The rows of Files name files of Shown.Folder, or of the folder Packs shows when it is inside
    // a pack. Owner holds the entry, so that its key works anywhere in Owner's window.
    ThumbnailGrid(QWidget* Owner, QListWidget* Files, const OnView& Shown,
                  const PackBrowser& Packs);
    // Ends the workers; the list must still be there.
    ~ThumbnailGrid();

    // The checkable entry that turns the grid on and off.
    QAction* entry() const { return Entry; }
    bool on() const { return Entry->isChecked(); }
    // How thumbnails are drawn from now on.
    void setDrawing(const DrawingSetup& Drawing) { Thumbnails->SetDrawing(Drawing); }
    Thumbnailer& thumbnails() const { return *Thumbnails; }
    // The width of the list that shows Columns columns of the grid beside its scroll bar.
    int widthFor(int Columns) const;

    // Where the pictures of rows that are not files of the folder (the library's results) come
    // from, while the list shows them; a row it gives nothing for (a heading) gets no picture.
    // Row keys must then be unique. Null: the rows are the folder's files again.
    using RowSource = std::function<std::optional<ThumbnailSource>(const QListWidgetItem*)>;
    void setRowSource(RowSource Source) { OtherRows = std::move(Source); }

private:
    void setOn(bool On);
    void listChanged();
    void requestAll();
    void show(const ThumbnailResult& Result);
    ThumbnailSource sourceOf(const QListWidgetItem* Row,
                             const std::shared_ptr<const PackBrowser>& Pack) const;

    QListWidget* Files;
    const OnView& Shown;
    const PackBrowser& Packs;
    QAction* Entry = nullptr;
    std::unique_ptr<Thumbnailer> Thumbnails;
    QHash<QByteArray, int> Rows; // the rows asked for, by name
    bool RequestQueued = false;
    RowSource OtherRows;
};
