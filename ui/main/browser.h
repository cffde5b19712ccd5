// The folder list and the file list, the left pane of the window. The folder list holds the
// folders and packs of the folder shown (a pack opens as a folder, packs inside packs too); the
// file list holds the files of the kinds the viewer opens, as names or as a grid of thumbnails.
// The file list's menu (SAUCE Data, Thumbnails), next and previous file. It shows the folder in
// OnView, which the window holds, and reports the file chosen.
#pragma once

#include "onview.h"
#include "packbrowser.h"
#include "thumbnailgrid.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>

#include <functional>
#include <memory>
#include <string>

class Browser : public QWidget {
public:
    // The lists show Shown.Folder, laid out for a pane Height pixels high.
    Browser(QWidget* Parent, OnView& Shown, int Height);
    ~Browser() override;

    // After the window's first layout: the folder list at its designed height.
    void settleSplitter();
    // Both lists filled again from the folder (or the pack) shown.
    void refill();
    // The lists show Target, a folder on disk (a pack is left).
    void enterFolder(const std::string& Target);
    // The lists show the top of the pack.
    void openPack(const std::string& FileName);
    // The file list's row of the file, when it holds it: next and previous go on from there.
    void selectListedFile(const std::string& FileName);

    // The chosen row of each list acted on, as a double click or Enter does.
    void enterChosenFolder();
    void openChosenFile();
    // The row Step rows away from the current one, opened; with no current row, the next is the
    // first and the previous the last. Nothing happens past either end.
    void openNeighbour(int Step);
    // The file list's chosen file on disk; empty when no row is chosen.
    std::string chosenFile() const;
    // The name of the file list's chosen row; empty when no row is chosen.
    std::string chosenName() const;

    const PackBrowser& packs() const { return Packs; }

    // The file list as a grid of thumbnails.
    ThumbnailGrid& thumbnailGrid() const { return *Grid; }

    // What the browser reports: a file on disk chosen, a file of the pack shown chosen (its name
    // in the list), and the folder shown, for the status bar.
    std::function<void(const std::string&)> OnOpenFile;
    std::function<void(const std::string&)> OnOpenEntry;
    std::function<void(const QString&)> OnFolderShown;

    QListWidget* folderList() const { return Folders; }
    QListWidget* fileList() const { return Files; }
    QAction* sauceDataAction() const { return SauceData; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void fillFolderList(const std::string& Dir);
    void fillFileList(const std::string& Dir);
    std::string chosenPath(const QListWidget* List) const;
    void moveInPack(const std::string& Name);
    void moveThroughPacks(const std::function<void()>& Step);
    void showPackFolder();

    OnView& Shown;
    PackBrowser Packs;
    QSplitter* Splitter = nullptr;
    QListWidget* Folders = nullptr;
    QListWidget* Files = nullptr;
    QAction* SauceData = nullptr;
    std::unique_ptr<ThumbnailGrid> Grid; // its workers end before the lists go
};
