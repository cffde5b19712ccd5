#include "filereplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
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

} // namespace

FileReplacement::FileReplacement(std::string FileName) : Name(std::move(FileName)) {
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
    if (Failed() || Handle < 0) return false;
    const auto* Bytes = static_cast<const char*>(Data);
    while (Count > 0) {
        errno = 0;
        const ssize_t Written = ::write(Handle, Bytes, Count);
        if (Written < 0 && errno == EINTR) continue;
        if (Written <= 0) return Fail();
        Bytes += Written;
        Count -= size_t(Written);
    }
    return true;
}

bool FileReplacement::Commit() {
    if (Failed() || Handle < 0) return false;
    const int Closing = Handle;
    Handle = -1;
    errno = 0;
    if (::close(Closing) != 0) return Fail();
    if (::rename(Temporary.c_str(), Name.c_str()) != 0) return Fail();
    Temporary.clear();
    return true;
}
