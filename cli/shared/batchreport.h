// What a run over many files says on standard error: a line for each file that failed and, on a
// terminal, a progress line that ends at the total. Safe to call from every worker.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

// How far a run over many files had got when it handed the rest over: the progress line goes on
// from there.
struct BatchProgress {
    size_t Done = 0;
    size_t Total = 0;
};

class BatchReport {
public:
    // Total files; for the rest of a run that handed them over, that run's total, of which it
    // reported Earlier.Done.
    explicit BatchReport(size_t Total, BatchProgress Earlier = {});

    // One file done: Input is how its failure names it, Shown how the progress line does.
    void Done(const std::string& Input, const std::string& Shown, const std::string& Failure);
    // What -r did, in one line.
    void Summary(size_t Skipped) const;

    bool AnyFailed() const;
    // The files reported so far, with those of the run that handed these over.
    size_t Finished() const;

private:
    using Clock = std::chrono::steady_clock;
    mutable std::mutex Mutex;
    size_t Total;
    size_t EarlierDone;
    size_t Reported;
    size_t Failed = 0;
    bool Terminal;
    Clock::time_point Start = Clock::now();
};
