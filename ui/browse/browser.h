// The folder list and the file list, the left pane of the window. The folder list holds the
// folders and packs of the folder shown (a pack opens as a folder, packs inside packs too); the
// file list holds the files of the kinds the viewer opens, as names or as a grid of thumbnails.
// The file list's menu (SAUCE Data, Thumbnails), the folder list's (Add to Library), next and
// previous file. It shows the folder in OnView, which the window holds, and reports the file
// chosen. The file list can also be lent to rows that are not files of the folder (the library's
// results).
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
    // Bar placed above both lists (the library's search field).
    void placeAbove(QWidget* Bar);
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
    // The file list's row chosen and opened.
    void openRow(int Row);
    // The file list's chosen file on disk; empty when no row is chosen.
    std::string chosenFile() const;
    // The name of the file list's chosen row; empty when no row is chosen.
    std::string chosenName() const;

    // The file list lent to rows of someone else's (the library's results), which the lender fills
    // after this call: Open opens one of them, as a double click or Enter would, and next and
    // previous walk them; rows that cannot be selected (headings) are passed over. The folder list
    // is dimmed meanwhile. Refilling the lists, and so entering a folder or a pack, ends the loan
    // and calls Ended first.
    void lendFileList(std::function<void(const QListWidgetItem*)> Open,
                      std::function<void()> Ended);
    bool fileListLent() const { return static_cast<bool>(LentOpen); }
    // What the lists show, for people: the folder, or the folder of the pack.
    QString shownFolder() const;

    const PackBrowser& packs() const { return Packs; }

    // The file list as a grid of thumbnails.
    ThumbnailGrid& thumbnailGrid() const { return *Grid; }

    // What the browser reports: a file on disk chosen, a file of the pack shown chosen (its name
    // in the list), and the folder shown, for the status bar.
    std::function<void(const std::string&)> OnOpenFile;
    std::function<void(const std::string&)> OnOpenEntry;
    std::function<void(const QString&)> OnFolderShown;
    // "Add to Library" of the folder list's menu: the folder or pack on disk right-clicked, or the
    // one the lists show (the pack on disk, inside one).
    std::function<void(const std::string&)> OnAddToLibrary;

    QListWidget* folderList() const { return Folders; }
    QListWidget* fileList() const { return Files; }
    QAction* sauceDataAction() const { return SauceData; }
    QAction* addToLibraryAction() const { return AddToLibrary; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void fillFolderList(const std::string& Dir);
    void fillFileList(const std::string& Dir);
    std::string chosenPath(const QListWidget* List) const;
    void moveInPack(const std::string& Name);
    void moveThroughPacks(const std::function<void()>& Step);
    void showPackFolder();
    void endLoan();
    std::string addTargetAt(QPoint At) const;

    OnView& Shown;
    PackBrowser Packs;
    QSplitter* Splitter = nullptr;
    QListWidget* Folders = nullptr;
    QListWidget* Files = nullptr;
    QAction* SauceData = nullptr;
    QAction* AddToLibrary = nullptr;
    std::string AddTarget; // what the folder list's menu was opened on
    std::function<void(const QListWidgetItem*)> LentOpen;
    std::function<void()> LoanEnded;
    std::unique_ptr<ThumbnailGrid> Grid; // its workers end before the lists go
};
