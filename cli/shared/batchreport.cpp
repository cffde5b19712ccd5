// The failures and the progress line of a run over many files, on standard error.
#include "batchreport.h"

#include <unistd.h>

#include <cstdio>

// An Earlier.Total of 0 means there was no earlier run. With Earlier at 40 of 100 and 60 files
// left, the count starts at 40 and the first file done shows as 41/100.
BatchReport::BatchReport(size_t Total, BatchProgress Earlier)
    : Total(Earlier.Total > 0 ? Earlier.Total : Total), EarlierDone(Earlier.Done),
      Reported(Earlier.Done), Terminal(::isatty(STDERR_FILENO)) {}

void BatchReport::Done(const std::string& Input, const std::string& Shown,
                       const std::string& Failure) {
    // Held through the printing as well as the counting, so that lines from several workers do not
    // mix.
    std::lock_guard Lock(Mutex);
    ++Reported;
    // Wipes the progress line, so a failure message starts on an empty line.
    if (Terminal) std::fprintf(stderr, "\r\033[K");
    if (!Failure.empty()) {
        ++Failed;
        std::fprintf(stderr, "quillomarde-render: %s: %s\n", Input.c_str(), Failure.c_str());
    }
    if (Terminal) {
        // The rate leaves out the earlier run's files: 50 reported, 40 of them earlier, in 2
        // seconds gives 5.0 files/s.
        const double Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
        std::fprintf(stderr, "[%zu/%zu, %.1f files/s] %s%s", Reported, Total,
                     Seconds > 0 ? double(Reported - EarlierDone) / Seconds : 0.0, Shown.c_str(),
                     Reported == Total ? "\n" : "");
    }
    std::fflush(stderr);
}

void BatchReport::Summary(size_t Skipped) const {
    std::lock_guard Lock(Mutex);
    std::fprintf(stderr, "quillomarde-render: %zu written, %zu failed, %zu skipped (not art)\n",
                 Reported - Failed, Failed, Skipped);
}

size_t BatchReport::Finished() const {
    std::lock_guard Lock(Mutex);
    return Reported;
}

bool BatchReport::AnyFailed() const {
    std::lock_guard Lock(Mutex);
    return Failed > 0;
}
