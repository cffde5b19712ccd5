// Filling both lists for a folder of 20 000 files (and 200 sub-folders), as entering it does.
#include "unit1.h"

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
    TForm1 Form;
    for (auto _ : State) {
        Form.FillDirList(Folder);
        Form.FillFileList(Folder);
    }
    State.counters["files_listed"] = Form.filelist->count();
    State.counters["folders_listed"] = Form.dirlist->count();
}
BENCHMARK(FillListsFor20000Files)->Unit(benchmark::kMillisecond);

} // namespace
