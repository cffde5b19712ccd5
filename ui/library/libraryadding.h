// Adding a folder, or a pack, to the collection library ("Add to Library" of the folder list's
// menu): AddToLibrary on a worker thread with a connection of its own, the window free meanwhile.
// The status bar shows its progress and a Cancel button, then what was added; the files and packs
// that could not be read are listed in the text dialog. One add runs at a time; closing the window
// cancels it and waits for the worker. It touches the status bar it is given (its progress bar,
// Cancel button and report are placed there) and the text dialog, and tells the window through
// OnLibraryChanged when the library changed.
#pragma once

#include "scanner.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;
class TextDialog;

class LibraryAdding {
public:
    // Owner: the window its messages belong to.
    LibraryAdding(QWidget& Owner, QStatusBar& Status, TextDialog& Dialog);
    // Cancels a running add and waits for it.
    ~LibraryAdding();
    LibraryAdding(const LibraryAdding&) = delete;
    LibraryAdding& operator=(const LibraryAdding&) = delete;

    // Adds Root (a folder or a file on disk); refused, with a message, while an add runs.
    void add(const std::string& Root);
    bool running() const { return static_cast<bool>(Current); }
    // The Cancel button: the add stops soon; what it wrote stays.
    void cancel();
    // Cancels a running add and waits for its worker; what it found is not reported.
    void stop();

    QProgressBar* progressBar() const { return Progress; }
    QPushButton* cancelButton() const { return CancelButton; }
    // What the last add did, for a while after it ended.
    QLabel* addedLabel() const { return Added; }

    // The library changed (pieces added or removed); AfterNotice: a message said something first.
    std::function<void(bool AfterNotice)> OnLibraryChanged;

private:
    struct Job;
    struct Outcome;
    void showProgress(const Job& Running);
    void ended(const std::shared_ptr<Job>& Finished, const Outcome& Result);
    void report(const Outcome& Result);

    QWidget& Owner;
    TextDialog& Dialog;
    QProgressBar* Progress = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* Added = nullptr;
    QTimer Shown;    // how long Added stays
    QObject Landing; // where the worker's news is delivered, on the window's thread
    std::shared_ptr<Job> Current;
    std::thread Worker;
};

// What an add did, for the status bar: "Added 1 234 pieces from 56 files; 7 unchanged, 2 removed".
QString AddedText(const AddReport& Report);
