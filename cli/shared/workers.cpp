// How many workers a run has, and running them.
#include "workers.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

int CoresToRunOn() {
    cpu_set_t Set;
    CPU_ZERO(&Set);
    if (::sched_getaffinity(0, sizeof(Set), &Set) == 0) return std::max(1, CPU_COUNT(&Set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

} // namespace

int WorkerCount(int Asked, size_t Jobs) {
    const size_t Most = std::max<size_t>(1, Jobs);
    return int(std::clamp<size_t>(size_t(Asked > 0 ? Asked : CoresToRunOn()), 1, Most));
}

void RunWorkers(int Count, const std::function<void()>& Work) {
    std::vector<std::thread> Threads;
    try {
        for (int W = 1; W < Count; ++W)
            Threads.emplace_back(Work);
    } catch (const std::system_error&) {
        // No more threads to be had: the files are shared among those there are.
    }
    Work();
    for (std::thread& T : Threads)
        T.join();
}
