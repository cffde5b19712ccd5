/*
 * Brings the library in line with the files under the given roots. Run lists the wanted files,
 * sets aside those whose size and modification time are as stored, and has the rest read by worker
 * threads while the calling thread alone writes to the library. The readers take files from Work
 * by a shared counter and hand over records through a bounded queue, which ends once each reader
 * has reported itself done. Sources no longer found are removed last, and not at all after a
 * cancellation.
 */
#include "scanner.h"

#include "filekinds.h"
#include "librarydb.h"
#include "librarywriter.h"
#include "piecereading.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

struct FoundFile {
    std::string Path;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
};

// Sources wait here for the writer; the readers wait when it is full, so memory stays bounded.
class SourceQueue {
public:
    void Push(SourceRecord Source) {
        std::unique_lock Lock(Mutex);
        // Closed lets a push through even when the queue is full, so no reader stays waiting once
        // the writer stops taking.
        Room.wait(Lock, [&] { return Items.size() < Capacity || Closed; });
        Items.push_back(std::move(Source));
        Ready.notify_one();
    }
    // Nothing once every reader has finished and the queue is empty.
    std::optional<SourceRecord> Pop() {
        std::unique_lock Lock(Mutex);
        // An empty queue alone is not the end, as a reader may still be busy with a file; with no
        // readers left it is.
        Ready.wait(Lock, [&] { return !Items.empty() || Readers == 0; });
        if (Items.empty()) return std::nullopt;
        SourceRecord Source = std::move(Items.front());
        Items.pop_front();
        Room.notify_one();
        return Source;
    }
    // Takes no lock, so it must be called before the reader threads start.
    void SetReaders(unsigned Count) { Readers = Count; }
    void ReaderDone() {
        std::lock_guard Lock(Mutex);
        --Readers;
        Ready.notify_all();
    }
    // Lets readers waiting for room go on (and drop what they read).
    void Close() {
        std::lock_guard Lock(Mutex);
        Closed = true;
        Room.notify_all();
    }

private:
    static constexpr size_t Capacity = 64;
    std::mutex Mutex;
    std::condition_variable Ready, Room;
    std::deque<SourceRecord> Items;
    unsigned Readers = 0;
    bool Closed = false;
};

std::optional<FoundFile> Stat(const std::string& Path) {
    struct stat Info {};
    if (::stat(Path.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return std::nullopt;
    return FoundFile{Path, int64_t(Info.st_size),
                     int64_t(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec};
}

bool Wanted(const std::string& Path) {
    return IsPack(Path) || FileListKind(Path) != FileKind::Nothing;
}

// Known sources are looked up by the exact text of their path, so one folder has to come out in
// one spelling: links and dots are resolved and /art/ becomes /art, while / stays.
std::string Normalised(const std::string& Root) {
    std::error_code Error;
    fs::path Path = fs::weakly_canonical(fs::absolute(Root), Error);
    if (Error) Path = fs::absolute(Root).lexically_normal();
    std::string Text = Path.string();
    while (Text.size() > 1 && Text.back() == '/')
        Text.pop_back();
    return Text;
}

// Every file of a kind the library holds at or under Root; folders that cannot be read are
// passed over.
void Walk(const std::string& Root, std::vector<FoundFile>& Found, AddReport& Report,
          const std::atomic<bool>* Cancel) {
    std::error_code Error;
    if (fs::is_regular_file(Root, Error)) {
        if (const auto File = Stat(Root); File && Wanted(Root)) Found.push_back(*File);
        return;
    }
    if (!fs::is_directory(Root, Error)) {
        Report.Problems.push_back(Root + ": not a folder or a file that can be read");
        return;
    }
    fs::recursive_directory_iterator It(Root, fs::directory_options::skip_permission_denied, Error);
    if (Error) {
        Report.Problems.push_back(Root + ": " + Error.message());
        return;
    }
    for (; It != fs::recursive_directory_iterator(); It.increment(Error)) {
        if (Error || (Cancel && *Cancel)) break;
        const std::string Path = It->path().string();
        if (!Wanted(Path) || !It->is_regular_file(Error)) continue;
        if (const auto File = Stat(Path)) Found.push_back(*File);
    }
}

// An exception leaving a reader thread would end the program, so it becomes a record without
// pieces that carries the reason and the file's stamp, and is written like any other.
SourceRecord ReadSafely(const FoundFile& File) {
    try {
        return ReadSource(File.Path, File.Size, File.ModifiedNs);
    } catch (const std::exception& E) {
        SourceRecord Source;
        Source.Path = File.Path;
        Source.Size = File.Size;
        Source.ModifiedNs = File.ModifiedNs;
        Source.IsPack = IsPack(File.Path);
        Source.Problems.push_back(File.Path + ": " + E.what());
        return Source;
    }
}

// Good for one Run, as Next, Work and Report are not reset. Report belongs to the calling thread;
// the readers share Work, which no longer changes once they start, the atomics and the queue.
class Adding {
public:
    Adding(LibraryDb& Library, const AddOptions& Options) : Writer(Library), Options(Options) {}

    AddReport Run(const std::vector<std::string>& Roots) {
        std::vector<std::string> Normal;
        for (const auto& Root : Roots)
            Normal.push_back(Normalised(Root));
        std::vector<FoundFile> Found;
        for (const auto& Root : Normal)
            Walk(Root, Found, Report, Options.Cancel);
        // Read (and so numbered) in the order of their paths.
        std::sort(Found.begin(), Found.end(),
                  [](const FoundFile& A, const FoundFile& B) { return A.Path < B.Path; });
        Report.Files = Found.size();
        auto Known = Writer.SourcesUnder(Normal);
        std::unordered_set<std::string> Seen;
        for (const FoundFile& File : Found) {
            Seen.insert(File.Path);
            const auto It = Known.find(File.Path);
            if (It != Known.end() && It->second.Size == File.Size &&
                It->second.ModifiedNs == File.ModifiedNs) {
                ++Report.Unchanged;
                // The file is not read again, so the problems stored for it are reported from the
                // library.
                AddProblems(It->second.Problems);
            } else {
                Work.push_back(File);
            }
        }
        ReadAndWrite(Found.size());
        // Walk and the readers may have stopped early, so a source missing from Seen may still be
        // on disk and must not be removed.
        if (Cancelled()) {
            Report.Cancelled = true;
            return Report;
        }
        Transaction Removal(Writer.Sql());
        for (const auto& [Path, Stamp] : Known) {
            if (Seen.count(Path)) continue;
            Writer.Remove(Stamp.Id);
            ++Report.Removed;
        }
        Removal.Commit();
        return Report;
    }

private:
    bool Cancelled() const { return Options.Cancel && *Options.Cancel; }

    void AddProblems(const std::string& Lines) {
        size_t Start = 0;
        while (Start < Lines.size()) {
            const size_t End = std::min(Lines.find('\n', Start), Lines.size());
            Report.Problems.push_back(Lines.substr(Start, End - Start));
            Start = End + 1;
        }
    }

    void ReadAndWrite(size_t Total) {
        unsigned Count = Options.Threads ? Options.Threads : std::thread::hardware_concurrency();
        // hardware_concurrency may return 0, and readers beyond the number of files would be idle:
        // 8 cores with 3 files give 3 readers, and no files still give 1.
        Count = std::max(1u, std::min<unsigned>(Count, unsigned(std::max<size_t>(Work.size(), 1))));
        Queue.SetReaders(Count);
        std::vector<std::thread> Readers;
        for (unsigned I = 0; I < Count; ++I)
            Readers.emplace_back([this] { ReadWork(); });
        try {
            WriteAll(Total);
        } catch (...) {
            // A reader may be waiting for room that nobody will make, so it has to be let go
            // before the join; and the threads are joined before the exception goes on, as
            // destroying a joinable thread ends the program.
            Stop = true;
            Queue.Close();
            for (auto& Reader : Readers)
                Reader.join();
            throw;
        }
        for (auto& Reader : Readers)
            Reader.join();
    }

    void ReadWork() {
        for (size_t I = Next++; I < Work.size() && !Stop && !Cancelled(); I = Next++)
            Queue.Push(ReadSafely(Work[I]));
        // Reached on stopping and cancelling too; without it Pop would wait forever.
        Queue.ReaderDone();
    }

    // Commits at least twice a second, so that an interruption loses little.
    void WriteAll(size_t Total) {
        using Clock = std::chrono::steady_clock;
        // Unchanged files count as done: of 100 found with 90 unchanged, the first call of
        // Progress says 91.
        AddProgress Progress{Report.Unchanged, Total, {}};
        std::optional<Transaction> Batch;
        auto Started = Clock::now();
        while (auto Source = Queue.Pop()) {
            if (Cancelled()) {
                // Goes on popping until the readers are done, dropping what comes; the open batch
                // is still committed after the loop.
                Queue.Close();
                continue;
            }
            if (!Batch) {
                Batch.emplace(Writer.Sql());
                Started = Clock::now();
            }
            Writer.Put(*Source);
            ++Report.Read;
            Report.Pieces += Source->Pieces.size();
            Report.Problems.insert(Report.Problems.end(), Source->Problems.begin(),
                                   Source->Problems.end());
            // Checked after a source is written, so a batch holds at least one, and the wait
            // before its first source does not count.
            if (Clock::now() - Started > std::chrono::milliseconds(400)) {
                Batch->Commit();
                Batch.reset();
            }
            ++Progress.Done;
            Progress.Current = Source->Path;
            if (Options.Progress) Options.Progress(Progress);
        }
        if (Batch) Batch->Commit();
    }

    LibraryWriter Writer;
    const AddOptions& Options;
    AddReport Report;
    std::vector<FoundFile> Work;
    // Each reader takes one index past the end before it finishes: 3 readers and 3 files leave
    // this at 6.
    std::atomic<size_t> Next{0};
    std::atomic<bool> Stop{false};
    SourceQueue Queue;
};

} // namespace

AddReport AddToLibrary(LibraryDb& Library, const std::vector<std::string>& Roots,
                       const AddOptions& Options) {
    return Adding(Library, Options).Run(Roots);
}
