// The real window drawing a piece of art in a 1 920 × 1 080 view: the time from opening the file
// to the first painted view; the longest frame while it auto-scrolls, while it pages down through
// the whole piece, after a palette change, after Apply, after a zoom step in and out and after Fit
// width (each of those also times reading the file again, which they do); and the process's peak
// memory.
// Usage: bench_viewerdrawing FILE SIZE
#include "fileopening.h"
#include "mainwindow.h"
#include "settingsfile.h"
#include "viewsettings.h"
#include "viewzoom.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSplitter>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

namespace {

double Milliseconds(const QElapsedTimer& Clock) {
    return double(Clock.nsecsElapsed()) / 1e6;
}

// One step, then the view painted at once; its time in milliseconds.
double Frame(MainWindow& Form, const std::function<void()>& Step) {
    QElapsedTimer Clock;
    Clock.start();
    Step();
    Form.artView->viewFrame()->viewport()->repaint();
    return Milliseconds(Clock);
}

// The longest of the frames that move the view by Pixels until the end or Count frames.
double LongestScroll(MainWindow& Form, int Pixels, int Count) {
    QScrollBar* Bar = Form.artView->viewFrame()->verticalScrollBar();
    double Longest = 0;
    for (int I = 0; I < Count && Bar->value() < Bar->maximum(); ++I)
        Longest = std::max(Longest, Frame(Form, [&] { Bar->setValue(Bar->value() + Pixels); }));
    return Longest;
}

long PeakMiB() {
    rusage Usage{};
    ::getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_viewerdrawing FILE SIZE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    char Settings[] = "/tmp/bench_viewerdrawing-XXXXXX";
    const int Fd = ::mkstemp(Settings);
    std::ofstream(Settings) << "[font]\nsize=" << argv[2] << "\nname=Px IBM VGA8\n";
    SetSettingsFileLocation(Settings);
    MainWindow Form;
    Form.start();
    Form.show();
    Form.setFixedSize(1920 + Form.browser->width() + 30, 1080 + Form.controlBar->height() + 30);
    QApplication::processEvents();

    QElapsedTimer Clock;
    Clock.start();
    Form.opening->loadFile(argv[1]);
    Form.artView->viewFrame()->viewport()->repaint();
    const double Open = Milliseconds(Clock);
    const QSize View = Form.artView->viewFrame()->viewport()->size();
    const double Scrolling = LongestScroll(Form, 2, 600);
    const double Paging = LongestScroll(Form, View.height(), 1 << 30);
    Form.artView->viewFrame()->verticalScrollBar()->setValue(0);
    const double Palette = Frame(
        Form, [&] { Form.viewSettings->choosePalette(Form.artView->entries().DefaultPalette); });
    const double Apply = Frame(Form, [&] { Form.viewSettings->applySize(); });
    Form.artView->viewFrame()->verticalScrollBar()->setValue(Form.AnsiBox->DrawingSize().height() /
                                                             2);
    const double ZoomIn = Frame(Form, [&] { Form.zoom->zoomIn(); });
    const double ZoomOut = Frame(Form, [&] { Form.zoom->zoomOut(); });
    const double Fit = Frame(Form, [&] { Form.zoom->fitWidth(); });
    const int Fitted = Form.controlBar->sizeField()->value();

    std::printf("view %dx%d, drawing %dx%d at size %s\n", View.width(), View.height(),
                Form.AnsiBox->DrawingSize().width(), Form.AnsiBox->DrawingSize().height(), argv[2]);
    std::printf("open to first painted view: %.1f ms\n", Open);
    std::printf("longest frame, auto-scroll (2 px, 600 frames): %.2f ms\n", Scrolling);
    std::printf("longest frame, paging down the whole piece: %.2f ms\n", Paging);
    std::printf("palette change (reads the file again): %.1f ms\n", Palette);
    std::printf("Apply (reads the file again): %.1f ms\n", Apply);
    std::printf("zoom in, zoom out (read the file again): %.1f ms, %.1f ms\n", ZoomIn, ZoomOut);
    std::printf("Fit width (to size %d): %.1f ms\n", Fitted, Fit);
    std::printf("peak memory: %ld MiB\n", PeakMiB());
    ::close(Fd);
    ::unlink(Settings);
    return 0;
}
