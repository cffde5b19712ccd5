// Counting what a search of the library finds, in all and in each group, on a thread of its own
// with a connection of its own: a count reads every piece found, and the window shows the first
// of them without waiting for it. Only the latest count matters: a new one stops the one under
// way. Answers come back on the thread that made the counter, with the number of their count.
#pragma once

#include "search.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class LibraryDb;
class SqliteDb;

class LibraryCounting {
public:
    struct Answer {
        uint64_t Number = 0;
        int64_t Total = 0;
        std::vector<GroupCount> Groups; // with a grouping
        bool Failed = false;            // the library could not be opened or read
    };

    explicit LibraryCounting(std::function<void(const Answer&)> Deliver);
    // Stops the count under way and waits for the thread.
    ~LibraryCounting();
    LibraryCounting(const LibraryCounting&) = delete;
    LibraryCounting& operator=(const LibraryCounting&) = delete;

    // Counts what Query finds in the library at Path, in each group of Grouping too, in place of
    // any count asked for before; the number its answer will carry.
    uint64_t count(const std::string& Path, const LibraryQuery& Query, LibraryGrouping Grouping);
    // The next count opens the library afresh (a new file was started in its place).
    void reopen();

private:
    struct Request {
        uint64_t Number;
        std::string Path;
        LibraryQuery Query;
        LibraryGrouping Grouping;
    };
    void work();
    Answer counted(const Request& Asked);
    void setCounting(SqliteDb* Connection);

    std::function<void(const Answer&)> Deliver;
    QObject Landing;
    std::mutex Lock;
    std::condition_variable Wake;
    std::optional<Request> Next; // under Lock, as the three below
    bool Stopping = false;
    bool Reopen = false;
    SqliteDb* Counting = nullptr; // the connection while it counts
    uint64_t Numbers = 0;
    std::unique_ptr<LibraryDb> Db; // the worker's own
    std::thread Worker;            // from the first count
};
