// The library's search field in the real window, as typed: from each key press (the field's text
// changed) to the file list's rows painted, for each prefix of a few searches, without groups and
// grouped by year and by artist. The count of a search with more results than are shown comes
// afterwards on a thread of its own and is not in these times.
// Usage: bench_librarywindow LIBRARY   (SLOW=1 in the environment lists the key presses over 40 ms)
#include "browser.h"
#include "librarysearch.h"
#include "mainwindow.h"
#include "settingsfile.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const Searches[] = {"dragon", "author:lord", "group:acid year:1996", "moon fire",
                                "\"dark side\""};

// Milliseconds from the text set to the rows painted.
double KeyToRows(MainWindow& Form, const QString& Text) {
    QElapsedTimer Clock;
    Clock.start();
    Form.librarySearch->field()->setText(Text);
    for (int Pass = 0; Pass < 3; ++Pass)
        QApplication::processEvents();
    Form.browser->fileList()->viewport()->repaint();
    return double(Clock.nsecsElapsed()) / 1e6;
}

void Type(MainWindow& Form, const char* How, int Grouping) {
    Form.librarySearch->grouping()->setCurrentIndex(Grouping);
    std::vector<double> Times;
    for (const std::string Search : Searches) {
        Form.librarySearch->field()->clear();
        QApplication::processEvents();
        for (size_t Length = 1; Length <= Search.size(); ++Length) {
            const std::string Typed = Search.substr(0, Length);
            Times.push_back(KeyToRows(Form, QString::fromStdString(Typed)));
            if (std::getenv("SLOW") && Times.back() > 40)
                std::printf("  %s %.1f ms\n", Typed.c_str(), Times.back());
        }
    }
    std::sort(Times.begin(), Times.end());
    std::printf("%-12s %3zu key presses   median %6.2f ms   p90 %6.2f ms   longest %6.2f ms\n", How,
                Times.size(), Times[Times.size() / 2], Times[Times.size() * 9 / 10], Times.back());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_librarywindow LIBRARY\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    char Settings[] = "/tmp/bench_librarywindow-XXXXXX";
    const int Fd = ::mkstemp(Settings);
    std::ofstream(Settings) << "[main]\nlibrary=" << argv[1] << "\n";
    SetSettingsFileLocation(Settings);
    MainWindow Form;
    Form.start();
    Form.show();
    QApplication::processEvents();
    Form.librarySearch->focusField();
    QApplication::processEvents();
    if (!Form.librarySearch->library()) {
        std::fprintf(stderr, "bench_librarywindow: the library %s cannot be used\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", argv[1]);
    for (int Round = 0; Round < 2; ++Round) { // the first round reads the library from disk
        Type(Form, "no groups", 0);
        Type(Form, "by year", 1);
        Type(Form, "by artist", 3);
    }
    ::close(Fd);
    ::unlink(Settings);
    return 0;
}
