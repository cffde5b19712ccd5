// What a run over many files says on standard error: a line for each file that failed and, on a
// terminal, a progress line that ends at the total. Safe to call from every worker.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

class BatchReport {
public:
    explicit BatchReport(size_t Total);

    // One file done: Input is how its failure names it, Shown how the progress line does.
    void Done(const std::string& Input, const std::string& Shown, const std::string& Failure);
    // What -r did, in one line.
    void Summary(size_t Skipped) const;
    // Ends the progress line before the files not done here are reported by another run.
    void LeaveOff();

    bool AnyFailed() const;

private:
    using Clock = std::chrono::steady_clock;
    mutable std::mutex Mutex;
    size_t Total;
    size_t Finished = 0;
    size_t Failed = 0;
    bool Terminal;
    bool LineOpen = false;
    Clock::time_point Start = Clock::now();
};
