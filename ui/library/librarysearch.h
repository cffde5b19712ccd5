// The collection library's search, above the lists: a field and, beside it, the grouping of the
// results (none, year, group, artist). Each change of the text searches the library, opened on
// first use, and the file list shows what it found (at most MaxShown pieces, under a heading with
// its count for each group); the status bar says how many. Enter or a double click opens a piece
// from disk or from inside its packs, N and P walk the results, and Escape, or emptying the field,
// gives the lists back to the folder they showed. A library that cannot be used is told once, and
// viewing goes on without it.
#pragma once

#include "librarycounting.h"
#include "librarylocation.h"
#include "onview.h"
#include "search.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class LibraryDb;
class MainWindow;
class PackCache;
class QComboBox;
class QLineEdit;
class QListWidgetItem;
class SqlError;

class LibrarySearch : public QWidget {
public:
    explicit LibrarySearch(MainWindow& Window);
    ~LibrarySearch() override;

    static constexpr size_t MaxShown = 1000;

    QLineEdit* field() const { return Field; }
    QComboBox* grouping() const { return Grouping; }
    // Ctrl+F: the field focused, its text selected.
    void focusField();
    // Whether the file list shows results.
    bool showing() const { return Showing; }
    // The piece of the file list's chosen row; null when none is chosen or no results are shown.
    const LibraryHit* chosenPiece() const;
    // Whether the file on disk that holds the piece is still there; when not, the user is told.
    bool stillThere(const LibraryHit& Piece);
    // A piece inside packs, read into memory; null, once reported, when it cannot be read.
    EntryBytes readPiece(const LibraryHit& Piece);
    // The library changed (an add ended; Restarted: in a new file, the old one set aside): a
    // library that could not be used is tried again, and the results shown are found again.
    void libraryChanged(bool Restarted);
    // The library's connection, opened on first use; null when it cannot be used (the user is told
    // the first time).
    LibraryDb* library();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void search();
    void counted(const LibraryCounting::Answer& Counted);
    void showResults(std::vector<LibraryHit> Found);
    void fillRows();
    void showCounts(int64_t Total, const std::unordered_map<std::string, int64_t>& Groups);
    void lendFileList();
    void leave();
    void loanEnded();
    void open(const QListWidgetItem* Row);
    void openFromField();
    void tellOnce(const QString& Text);
    void setAside(const SqlError& Damage);
    LibraryGrouping groupingChosen() const;

    MainWindow& Window;
    QLineEdit* Field = nullptr;
    QComboBox* Grouping = nullptr;
    QTimer Typed; // coalesces the changes of the text into one search
    std::unique_ptr<LibraryDb> Db;
    bool Unusable = false; // the library could not be opened
    bool Told = false;     // the user was told of a failure
    bool Showing = false;
    std::vector<LibraryHit> Hits;             // the pieces shown, in the order of their rows
    std::shared_ptr<PackCache> Packs;         // the packs of the pieces shown, opened once
    std::string FolderBefore;                 // the folder the lists showed before the results
    std::unique_ptr<LibraryCounting> Counter; // how many there are, when not all are shown
    uint64_t CountAsked = 0;                  // the count whose answer is awaited; 0: none
};

// A count for people, its thousands apart: "45 312".
QString CountText(int64_t Count);
