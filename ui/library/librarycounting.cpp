/*
 * Runs library counts one at a time on a worker thread, which waits for a request, counts over its
 * own connection and posts the answer back to the thread Landing belongs to. Callers and worker
 * share the pending request, the flags and the pointer to the busy connection, all under Lock; Db
 * is touched by the worker alone.
 */
#include "librarycounting.h"
#include "librarydb.h"

#include <numeric>

LibraryCounting::LibraryCounting(std::function<void(const Answer&)> Deliver_)
    : Deliver(std::move(Deliver_)) {}

LibraryCounting::~LibraryCounting() {
    {
        const std::lock_guard<std::mutex> Hold(Lock);
        Stopping = true;
        if (Counting) Counting->Interrupt();
    }
    Wake.notify_one();
    // Joined before any member goes, since the worker uses them; answers still queued are dropped
    // with Landing.
    if (Worker.joinable()) Worker.join();
}

uint64_t LibraryCounting::count(const std::string& Path, const LibraryQuery& Query,
                                LibraryGrouping Grouping) {
    uint64_t Number = 0;
    {
        const std::lock_guard<std::mutex> Hold(Lock);
        Number = ++Numbers;
        // Overwrites a request not yet taken, so after quick counts 1 and 2 only 2 may be
        // answered.
        Next = Request{Number, Path, Query, Grouping};
        // The count under way is not wanted any more: its statement stops at once.
        if (Counting) Counting->Interrupt();
    }
    if (!Worker.joinable()) Worker = std::thread([this] { work(); });
    Wake.notify_one();
    return Number;
}

void LibraryCounting::reopen() {
    const std::lock_guard<std::mutex> Hold(Lock);
    Reopen = true;
}

void LibraryCounting::setCounting(SqliteDb* Connection) {
    const std::lock_guard<std::mutex> Hold(Lock);
    Counting = Connection;
}

void LibraryCounting::work() {
    for (;;) {
        Request Asked;
        {
            std::unique_lock<std::mutex> Hold(Lock);
            // The predicate also catches a request stored before the thread began waiting.
            Wake.wait(Hold, [this] { return Stopping || Next; });
            if (Stopping) break;
            Asked = *std::move(Next);
            Next.reset();
            if (std::exchange(Reopen, false)) Db.reset();
        }
        const Answer Counted = counted(Asked);
        QMetaObject::invokeMethod(
            &Landing, [this, Counted] { Deliver(Counted); }, Qt::QueuedConnection);
    }
    Db.reset();
}

LibraryCounting::Answer LibraryCounting::counted(const Request& Asked) {
    Answer Counted;
    Counted.Number = Asked.Number;
    try {
        if (!Db || Db->Path() != Asked.Path) Db = std::make_unique<LibraryDb>(Asked.Path);
        setCounting(&Db->Sql());
        if (Asked.Grouping == LibraryGrouping::None) {
            Counted.Total = CountPieces(*Db, Asked.Query);
        } else {
            Counted.Groups = CountByGroup(*Db, Asked.Query, Asked.Grouping);
            // Summing the groups saves a second query: counts of 3 and 5 give 8.
            Counted.Total = std::accumulate(
                Counted.Groups.begin(), Counted.Groups.end(), int64_t(0),
                [](int64_t Sum, const GroupCount& Group) { return Sum + Group.Count; });
        }
    } catch (const std::exception&) {
        Counted.Failed = true; // stopped for a newer count, or the library cannot be read
    }
    // Reached after a failure too, so Counting is null whenever Db is replaced or closed.
    setCounting(nullptr);
    return Counted;
}
