// The worker that adds to the library, its progress in the status bar, and what it found.
#include "libraryadding.h"
#include "errorreport.h"
#include "librarydb.h"
#include "librarylocation.h"
#include "librarysearch.h"
#include "nametext.h"
#include "prompts.h"
#include "textdialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>

namespace {

constexpr int ReportShownMs = 30000;

QString Counted(size_t Count, const char* One, const char* Many) {
    return CountText(int64_t(Count)) + " " + (Count == 1 ? One : Many);
}

} // namespace

// What the worker and the window share: the cancel flag, and the latest progress, handed over
// at most once per turn of the window's event loop.
struct LibraryAdding::Job {
    std::string Root;
    std::atomic<bool> Cancel = false;
    std::atomic<bool> ProgressPosted = false;
    mutable std::mutex Lock;
    AddProgress Latest; // under Lock
};

struct LibraryAdding::Outcome {
    std::string Root;
    AddReport Report;
    std::string Unusable; // the library could not be opened
    std::string Failure;  // writing failed part way
    std::string Notice;   // a damaged library was set aside
};

QString AddedText(const AddReport& Report) {
    QString Text = (Report.Cancelled ? "Cancelled: added " : "Added ") +
                   Counted(Report.Pieces, "piece", "pieces") + " from " +
                   Counted(Report.Read, "file", "files") + "; " +
                   CountText(int64_t(Report.Unchanged)) + " unchanged, " +
                   CountText(int64_t(Report.Removed)) + " removed";
    if (!Report.Problems.empty())
        Text += "; " + CountText(int64_t(Report.Problems.size())) + " could not be read";
    return Text;
}

LibraryAdding::LibraryAdding(QWidget& Owner_, QStatusBar& Status, TextDialog& Dialog_)
    : Owner(Owner_), Dialog(Dialog_) {
    Progress = new QProgressBar;
    Progress->setObjectName("libraryProgress");
    Progress->setMaximumHeight(Status.height() - 2);
    Progress->setFixedWidth(180);
    CancelButton = new QPushButton("Cancel");
    CancelButton->setObjectName("cancelAddButton");
    CancelButton->setMaximumHeight(Status.height());
    CancelButton->setFocusPolicy(Qt::NoFocus);
    // What the last add did stays a while on the right, beside the folder or the count of
    // results rather than over them.
    Added = new QLabel;
    Added->setObjectName("libraryAddedLabel");
    Status.addPermanentWidget(Added);
    Status.addPermanentWidget(Progress);
    Status.addPermanentWidget(CancelButton);
    Added->hide();
    Progress->hide();
    CancelButton->hide();
    Shown.setSingleShot(true);
    Shown.setInterval(ReportShownMs);
    QObject::connect(&Shown, &QTimer::timeout, Added, &QWidget::hide);
    QObject::connect(CancelButton, &QPushButton::clicked, &Landing, [this] { cancel(); });
}

LibraryAdding::~LibraryAdding() {
    stop();
}

void LibraryAdding::add(const std::string& Root) {
    if (Current) {
        Prompts().ShowMessage(&Owner, "The library is still adding \"" + ToQString(Current->Root) +
                                          "\". Add another folder once it has ended, or cancel "
                                          "it.");
        return;
    }
    auto Started = std::make_shared<Job>();
    Started->Root = Root;
    Current = Started;
    Added->hide();
    Progress->setRange(0, 0); // busy until the first files are found
    Progress->setFormat("%v of %m files");
    Progress->setToolTip("Adding " + ToQString(Root) + " to the library");
    Progress->show();
    CancelButton->setEnabled(true);
    CancelButton->show();
    Worker = std::thread([this, Started, Path = LibraryLocation()] {
        Outcome Result;
        Result.Root = Started->Root;
        try {
            LibraryDb Library(Path);
            Library.CheckWhole(); // damage found now sets the library aside before the add
            Result.Notice = Library.Notice();
            AddOptions Options;
            Options.Cancel = &Started->Cancel;
            Options.Progress = [this, Started](const AddProgress& Now) {
                {
                    const std::lock_guard<std::mutex> Hold(Started->Lock);
                    Started->Latest = Now;
                }
                if (Started->ProgressPosted.exchange(true)) return;
                QMetaObject::invokeMethod(
                    &Landing,
                    [this, Started] {
                        Started->ProgressPosted = false;
                        if (Started == Current) showProgress(*Started);
                    },
                    Qt::QueuedConnection);
            };
            try {
                Result.Report = AddToLibrary(Library, {Started->Root}, Options);
            } catch (const SqlError& Error) {
                // Damage found while writing: the library is set aside, as when it is opened.
                if (!LibraryDb::IsDamage(Error)) throw;
                Library.StartAgain(std::string("it is damaged (") + Error.what() + ")");
                Result.Failure = Error.what();
            }
            Result.Notice = Library.Notice();
        } catch (const LibraryError& Error) {
            Result.Unusable = Error.what();
        } catch (const std::exception& Error) {
            Result.Failure = Error.what();
        }
        QMetaObject::invokeMethod(
            &Landing, [this, Started, Result] { ended(Started, Result); }, Qt::QueuedConnection);
    });
}

void LibraryAdding::showProgress(const Job& Running) {
    AddProgress Now;
    {
        const std::lock_guard<std::mutex> Hold(Running.Lock);
        Now = Running.Latest;
    }
    const auto Bounded = [](size_t N) { return int(std::min<size_t>(N, INT_MAX)); };
    Progress->setRange(0, Bounded(Now.Total));
    Progress->setValue(Bounded(Now.Done));
    Progress->setToolTip("Adding " + ToQString(Running.Root) +
                         " to the library: " + ToQString(Now.Current));
}

void LibraryAdding::cancel() {
    if (!Current) return;
    Current->Cancel = true;
    CancelButton->setEnabled(false);
}

void LibraryAdding::stop() {
    if (Current) Current->Cancel = true;
    if (Worker.joinable()) Worker.join();
    Current.reset(); // the news still on its way is for no one
    Progress->hide();
    CancelButton->hide();
}

void LibraryAdding::ended(const std::shared_ptr<Job>& Finished, const Outcome& Result) {
    if (Finished != Current) return;
    Guarded([this, &Result] {
        stop();
        report(Result);
    });
}

// What the add did, in the status bar; what went wrong, in a message, and what could not be read,
// in the text dialog (or a message, when the dialog is in use).
void LibraryAdding::report(const Outcome& Result) {
    if (!Result.Notice.empty())
        Prompts().ShowMessage(&Owner, QString::fromStdString(Result.Notice));
    if (!Result.Unusable.empty()) {
        Prompts().ShowMessage(&Owner, QString::fromStdString(Result.Unusable) +
                                          "\n\nNothing was added; viewing goes on as before.");
        return;
    }
    if (OnLibraryChanged) OnLibraryChanged(!Result.Notice.empty());
    if (!Result.Failure.empty()) {
        Prompts().ShowMessage(
            &Owner, "Adding to the library stopped: " + QString::fromStdString(Result.Failure) +
                        "\n\nWhat was added before it stays.");
        return;
    }
    const AddReport& Report = Result.Report;
    Added->setText(AddedText(Report));
    Added->setToolTip("Added " + ToQString(Result.Root) + " to the library");
    Added->show();
    Shown.start();
    if (Report.Problems.empty()) return;
    QStringList Lines;
    for (const std::string& Line : Report.Problems)
        Lines << ToQString(Line);
    const QString Summary = Counted(Report.Problems.size(), "file or pack", "files and packs") +
                            " could not be read; the rest was added:";
    if (!Dialog.isVisible()) {
        Dialog.showReadOnly("Not added to the library", Lines, Summary);
        return;
    }
    constexpr int Listed = 10;
    QStringList Shown = Lines.mid(0, Listed);
    if (Lines.size() > Listed) Shown << "… and " + CountText(Lines.size() - Listed) + " more";
    Prompts().ShowMessage(&Owner, Summary + "\n\n" + Shown.join('\n'));
}
