// The real window's thumbnail grid over a folder: with the cache cold, the time until the first
// screen of the grid shows its thumbnails and until every row does; then, with the cache warm, the
// time until every row does again. Meanwhile a 10 ms timer keeps time: its largest gap between two
// ticks is the longest the event loop was kept from running (the window stood still).
// Usage: bench_thumbnailgrid FOLDER   (thumbnails go to $XDG_CACHE_HOME/thumbnails: empty it first)
#include "mainwindow.h"
#include "settingsfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSplitter>
#include <QThread>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Pass {
    qint64 FirstScreen = -1; // ms
    qint64 All = -1;
    qint64 LongestGap = 0;
    int FirstScreenRows = 0;
    int Drawn = 0;
};

// The rows the grid's viewport shows at once.
int FirstScreenRows(const QListWidget* List) {
    const QSize Cell = List->gridSize();
    const int Columns = std::max(1, List->viewport()->width() / Cell.width());
    const int Lines = int(std::ceil(double(List->viewport()->height()) / Cell.height()));
    return std::min(List->count(), Columns * Lines);
}

// Turns the grid on and runs the event loop until every row has its thumbnail.
Pass GridOn(MainWindow& Form) {
    Pass P;
    const int Count = Form.browser->fileList()->count();
    const int DrawnBefore = Form.browser->thumbnailGrid().thumbnails().DrawnCount();
    std::vector<bool> Done(size_t(Count), false);
    int Left = Count, FirstLeft = 0;
    QEventLoop Loop;
    QElapsedTimer Clock, SinceTick;
    QTimer Beat;
    Beat.setInterval(10);
    QObject::connect(&Beat, &QTimer::timeout,
                     [&] { P.LongestGap = std::max(P.LongestGap, SinceTick.restart()); });
    Clock.start();
    SinceTick.start();
    Beat.start();
    Form.browser->thumbnailGrid().entry()->trigger(); // the stand-ins and the requests, at once
    P.FirstScreenRows = FirstLeft = FirstScreenRows(Form.browser->fileList());
    // From here on every change of a row's icon is its thumbnail arriving.
    const auto Arrivals =
        QObject::connect(Form.browser->fileList()->model(), &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& From, const QModelIndex& To) {
                             for (int Row = From.row(); Row <= To.row(); ++Row) {
                                 if (Done[size_t(Row)]) continue;
                                 Done[size_t(Row)] = true;
                                 if (Row < P.FirstScreenRows && --FirstLeft == 0)
                                     P.FirstScreen = Clock.elapsed();
                                 if (--Left == 0) Loop.quit();
                             }
                         });
    if (Left > 0) Loop.exec();
    P.All = Clock.elapsed();
    QObject::disconnect(Arrivals);
    QThread::msleep(50); // a worker counts its thumbnail just after sending it
    P.Drawn = Form.browser->thumbnailGrid().thumbnails().DrawnCount() - DrawnBefore;
    return P;
}

void Print(const char* Name, const Pass& P, int Count) {
    std::printf("%s: first screen (%d thumbnails) %lld ms, all %d %lld ms, longest event-loop gap "
                "%lld ms (timer period 10 ms), drawn %d\n",
                Name, P.FirstScreenRows, P.FirstScreen, Count, P.All, P.LongestGap, P.Drawn);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_thumbnailgrid FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (::chdir(argv[1]) != 0) return 2;
    SetSettingsFileLocation(std::string(argv[1]) + "/no-settings.ini"); // the defaults
    MainWindow Form;
    Form.start();
    Form.resize(1280, 800);
    Form.show();
    Form.findChild<QSplitter*>("paneSplitter")
        ->setSizes({660, 615}); // a left pane wide enough for a grid of several columns
    QApplication::processEvents();
    const int Count = Form.browser->fileList()->count();
    Print("cold cache", GridOn(Form), Count);
    Form.browser->thumbnailGrid().entry()->trigger(); // back to names
    QApplication::processEvents();
    Print("warm cache", GridOn(Form), Count);
    return 0;
}
