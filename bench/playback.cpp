// Play in the real window (a 1 280 × 800 view): the cost of each frame (a tick of the player and
// the view painted at once) at each speed, and how soon input is handled while the player's own
// timer runs (how late a precise 5 ms probe timer fires); and what starting and stopping cost.
// Usage: bench_playback FILE [SECONDS]   (SECONDS of each timed run, 20 unless given)
#include "artplayer.h"
#include "fileopening.h"
#include "mainwindow.h"
#include "settingsfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

double Milliseconds(qint64 Nanoseconds) {
    return double(Nanoseconds) / 1e6;
}

struct Spread {
    double Median = 0, P99 = 0, Longest = 0;
    size_t Count = 0;
};

Spread SpreadOf(std::vector<double> Times) {
    if (Times.empty()) return {};
    std::sort(Times.begin(), Times.end());
    return {Times[Times.size() / 2], Times[Times.size() * 99 / 100], Times.back(), Times.size()};
}

void Print(const char* What, const Spread& S) {
    std::printf("%-44s %7zu   median %6.2f ms   p99 %6.2f ms   longest %6.2f ms\n", What, S.Count,
                S.Median, S.P99, S.Longest);
}

// Frames as the player's timer makes them, 16 ms apart, each timed with the view painted.
Spread FrameCosts(MainWindow& Form, int Speed, double Seconds) {
    ArtPlayer& Player = *Form.player;
    Player.setSpeed(Speed);
    Player.play();
    Player.timer()->stop(); // ticks by hand, at the timer's pace
    std::vector<double> Frames;
    QElapsedTimer Run, Tick;
    Run.start();
    while (Player.playing() && Run.elapsed() < Seconds * 1000) {
        Tick.start();
        Player.tick();
        Form.artView->viewFrame()->viewport()->repaint();
        Frames.push_back(Milliseconds(Tick.nsecsElapsed()));
        QApplication::processEvents();
        const qint64 Left = 16 - Tick.elapsed();
        if (Left > 0) QThread::msleep(uint64_t(Left));
    }
    Player.stop();
    return SpreadOf(Frames);
}

// The player's own timer in the event loop, and a precise probe timer due every 5 ms: how late
// each of its ticks came, which is how long input would have waited for the loop.
Spread InputDelays(MainWindow& Form, int Speed, double Seconds) {
    ArtPlayer& Player = *Form.player;
    Player.setSpeed(Speed);
    Player.play();
    std::vector<double> Delays;
    QElapsedTimer Run;
    Run.start();
    QTimer Probe;
    Probe.setTimerType(Qt::PreciseTimer);
    Probe.setInterval(5);
    qint64 Last = 0;
    QObject::connect(&Probe, &QTimer::timeout, [&] {
        const qint64 Now = Run.nsecsElapsed();
        if (Last > 0) Delays.push_back(std::max(0.0, Milliseconds(Now - Last) - 5));
        Last = Now;
    });
    Probe.start();
    while (Player.playing() && Run.elapsed() < Seconds * 1000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    Probe.stop();
    Player.stop();
    return SpreadOf(Delays);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_playback FILE [SECONDS]\n");
        return 2;
    }
    const double Seconds = argc > 2 ? std::atof(argv[2]) : 20;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    char Settings[] = "/tmp/bench_playback-XXXXXX";
    const int Fd = ::mkstemp(Settings);
    std::ofstream(Settings) << "[font]\nsize=18\n";
    SetSettingsFileLocation(Settings);
    MainWindow Form;
    Form.start();
    Form.show();
    Form.setFixedSize(1280 + Form.browser->width() + 30, 800 + Form.controlBar->height() + 30);
    QApplication::processEvents();
    Form.opening->loadFile(argv[1]);
    QApplication::processEvents();

    std::printf("%s, %.0f s a run\n", argv[1], Seconds);
    QElapsedTimer Start;
    Start.start();
    Form.player->play(); // the file read and loaded whole for its width and look, the view emptied
    Form.artView->viewFrame()->viewport()->repaint();
    std::printf("%-44s %.2f ms\n", "Play pressed, to the empty view painted",
                Milliseconds(Start.nsecsElapsed()));
    Start.start();
    Form.player->stop(); // the rest read at once, the still picture painted
    Form.artView->viewFrame()->viewport()->repaint();
    std::printf("%-44s %.2f ms\n", "Esc at the start, to the still picture",
                Milliseconds(Start.nsecsElapsed()));
    for (const int Speed : {2400, 115200, 0}) {
        const QString Name = ArtPlayer::SpeedName(Speed);
        Print(("frames at " + Name).toUtf8().constData(), FrameCosts(Form, Speed, Seconds));
    }
    for (const int Speed : {115200, 0}) {
        const QString Name = ArtPlayer::SpeedName(Speed);
        Print(("input delay at " + Name).toUtf8().constData(), InputDelays(Form, Speed, Seconds));
    }
    ::close(Fd);
    ::unlink(Settings);
    return 0;
}
