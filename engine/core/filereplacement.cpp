#include "filereplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <random>

namespace {

// A name beside Name that no other writer picks at the same moment.
std::string TemporaryName(const std::string& Name, int Attempt) {
    thread_local std::mt19937_64 Random(
        uint64_t(::getpid()) ^
        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string Result = Name;
    Result += ".";
    for (int I = 0; I < 8; ++I)
        Result += Letters[(Random() + uint64_t(Attempt)) % (sizeof Letters - 1)];
    Result += ".tmp";
    return Result;
}

// Writes every byte, again after an interruption; false with errno set (0 when nothing more could
// be written: a full disk).
bool WriteAll(int Handle, const char* Bytes, size_t Count) {
    while (Count > 0) {
        errno = 0;
        const ssize_t Written = ::write(Handle, Bytes, Count);
        if (Written < 0 && errno == EINTR) continue;
        if (Written <= 0) return false;
        Bytes += Written;
        Count -= size_t(Written);
    }
    return true;
}

} // namespace

FileReplacement::FileReplacement(std::string FileName, Replacement How)
    : Name(std::move(FileName)), Sync(How == Replacement::Synced) {
    if (How == Replacement::InPlace) {
        struct stat There {};
        InPlace = ::lstat(Name.c_str(), &There) != 0 || S_ISREG(There.st_mode);
        if (InPlace) return; // nothing is opened before Commit
    }
    // The permissions a new file gets (0666 less the umask), or those of the file replaced.
    struct stat Old {};
    const bool Replaces = ::stat(Name.c_str(), &Old) == 0 && S_ISREG(Old.st_mode);
    for (int Attempt = 0; Attempt < 100 && Handle < 0; ++Attempt) {
        Temporary = TemporaryName(Name, Attempt);
        Handle = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Handle < 0 && errno != EEXIST) break;
    }
    if (Handle < 0) {
        Temporary.clear();
        Error = std::strerror(errno);
        return;
    }
    if (Replaces) ::fchmod(Handle, Old.st_mode & 07777);
}

FileReplacement::~FileReplacement() {
    if (Handle >= 0) ::close(Handle);
    if (!Temporary.empty()) ::unlink(Temporary.c_str());
}

bool FileReplacement::Fail() {
    if (Error.empty()) Error = errno ? std::strerror(errno) : "the disk is full";
    return false;
}

bool FileReplacement::Write(const void* Data, size_t Count) {
    if (Failed()) return false;
    if (InPlace) {
        try {
            Kept.append(static_cast<const char*>(Data), Count);
        } catch (const std::bad_alloc&) {
            Error = "out of memory";
            return false;
        }
        return true;
    }
    if (Handle < 0) return false;
    if (!WriteAll(Handle, static_cast<const char*>(Data), Count)) return Fail();
    return true;
}

bool FileReplacement::Commit() {
    if (Failed()) return false;
    if (InPlace) return CommitInPlace();
    if (Handle < 0) return false;
    const int Closing = Handle;
    Handle = -1;
    // A file system that cannot sync (EINVAL) has nothing to wait for.
    if (Sync && ::fdatasync(Closing) != 0 && errno != EINVAL) {
        Fail();
        ::close(Closing);
        return false;
    }
    errno = 0;
    if (::close(Closing) != 0) return Fail();
    if (::rename(Temporary.c_str(), Name.c_str()) != 0) return Fail();
    Temporary.clear();
    return true;
}

bool FileReplacement::CommitInPlace() {
    // Not through a link, and without waiting for a reader should a pipe have taken the regular
    // file's place since the constructor looked.
    const int Out =
        ::open(Name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (Out < 0) return Fail();
    struct stat Info {};
    if (::fstat(Out, &Info) == 0 && !S_ISREG(Info.st_mode)) {
        ::close(Out);
        Error = "not a regular file";
        return false;
    }
    const bool Written = ::ftruncate(Out, 0) == 0 && WriteAll(Out, Kept.data(), Kept.size());
    const int Reason = errno;
    const bool Closed = ::close(Out) == 0;
    if (!Written) errno = Reason;
    return (Written && Closed) || Fail();
}
