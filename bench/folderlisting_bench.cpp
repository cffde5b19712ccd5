// Filling both lists for a folder of 20 000 files (and 200 sub-folders), as entering it does.
#include "mainwindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

void FillListsFor20000Files(benchmark::State& State) {
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString() + "/";
    const char* Extensions[] = {".ans", ".ASC", ".diz", ".txt", ".png", ".jpg", ".nfo", ".bin"};
    for (int I = 0; I < 20000; ++I)
        std::ofstream(Folder + "piece" + std::to_string(I * 7919 % 20000) + Extensions[I % 8]);
    for (int I = 0; I < 200; ++I)
        QDir(Dir.path()).mkdir(QString("Folder %1").arg(I));
    MainWindow Form;
    Form.Shown.Folder = Folder;
    for (auto _ : State)
        Form.browser->refill();
    State.counters["files_listed"] = Form.browser->fileList()->count();
    State.counters["folders_listed"] = Form.browser->folderList()->count();
}
BENCHMARK(FillListsFor20000Files)->Unit(benchmark::kMillisecond);

} // namespace
