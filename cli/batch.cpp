#include "batch.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Job {
    std::string Input;
    QString Output;
    std::string Failure; // set before drawing when the job cannot run
};

std::vector<Job> PlanJobs(const RenderOptions& Options) {
    std::vector<Job> Jobs;
    if (!Options.OutputFile.empty()) {
        Jobs.push_back({Options.Inputs.front(), QString::fromStdString(Options.OutputFile), {}});
        return Jobs;
    }
    const QDir Folder(QString::fromStdString(Options.OutputFolder));
    std::set<QString> Names;
    for (const std::string& Input : Options.Inputs) {
        const QString Name = QFileInfo(QString::fromStdString(Input)).fileName() + ".png";
        Job J{Input, Folder.filePath(Name), {}};
        if (!Names.insert(Name).second)
            J.Failure = "has the same file name as an earlier input; " + Name.toStdString() +
                        " is not overwritten";
        Jobs.push_back(J);
    }
    return Jobs;
}

// Failures and, on a terminal, a progress line on standard error.
class Reporter {
public:
    explicit Reporter(size_t Total) : Total(Total), Terminal(::isatty(STDERR_FILENO)) {}

    void Done(const Job& J, const std::string& Failure) {
        std::lock_guard Lock(Mutex);
        ++Finished;
        if (Terminal) std::fprintf(stderr, "\r\033[K");
        if (!Failure.empty())
            std::fprintf(stderr, "quillomarde-render: %s: %s\n", J.Input.c_str(), Failure.c_str());
        if (Terminal && Finished < Total)
            std::fprintf(stderr, "[%zu/%zu] %s", Finished, Total, J.Input.c_str());
        std::fflush(stderr);
    }

private:
    std::mutex Mutex;
    size_t Total;
    size_t Finished = 0;
    bool Terminal;
};

} // namespace

int RenderBatch(const RenderOptions& Options, const DrawingSetup& Setup) {
    std::vector<Job> Jobs = PlanJobs(Options);
    if (!Options.OutputFolder.empty() &&
        !QDir().mkpath(QString::fromStdString(Options.OutputFolder))) {
        std::fprintf(stderr, "quillomarde-render: cannot create the folder %s\n",
                     Options.OutputFolder.c_str());
        return 1;
    }
    const int Workers = std::clamp(Options.Jobs > 0 ? Options.Jobs : QThread::idealThreadCount(), 1,
                                   int(Jobs.size()));
    Reporter Report(Jobs.size());
    std::atomic<size_t> Next{0};
    std::atomic<bool> AnyFailed{false};
    auto Work = [&] {
        ArtRenderer Renderer(Setup);
        for (size_t I = Next++; I < Jobs.size(); I = Next++) {
            const Job& J = Jobs[I];
            std::string Failure = J.Failure;
            if (Failure.empty()) Failure = Renderer.RenderToPng(J.Input, J.Output).value_or("");
            if (!Failure.empty()) AnyFailed = true;
            Report.Done(J, Failure);
        }
    };
    std::vector<std::thread> Threads;
    for (int W = 1; W < Workers; ++W)
        Threads.emplace_back(Work);
    Work();
    for (std::thread& T : Threads)
        T.join();
    return AnyFailed ? 1 : 0;
}
