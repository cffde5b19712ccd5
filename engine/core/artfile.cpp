/*
 * Answers what a name leads to, and reads bytes from a descriptor or from memory through the same
 * two calls. Read goes on from a current position, the descriptor's own offset or Position, while
 * ReadAt leaves that position alone, so the two can be mixed. Failed opens and reads throw
 * FileError with their errno; the end of the bytes is told by the return value instead.
 */
#include "artfile.h"
#include "fileerror.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsRegularFile(const std::string& FileName) {
    struct stat Info {};
    return ::stat(FileName.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

bool IsFolder(const std::string& Name) {
    struct stat Info {};
    return !Name.empty() && ::stat(Name.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool NameExists(const std::string& FileName) {
    struct stat Info {};
    return !FileName.empty() && ::stat(FileName.c_str(), &Info) == 0;
}

ReadOnlyFile::ReadOnlyFile(std::string FileName) : Name(std::move(FileName)) {
    // Non-blocking, so that a name swapped for a FIFO after the caller's check cannot hang here;
    // it has no effect on regular files.
    do {
        Fd = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (Fd < 0 && errno == EINTR);
    if (Fd < 0) throw FileError("open", Name, errno);
    struct stat Info {};
    if (::fstat(Fd, &Info) != 0) {
        // Saved first, because close may set errno itself and the exception would then give the
        // wrong reason. The destructor does not run when a constructor throws, so the descriptor
        // is closed here.
        const int Error = errno;
        ::close(Fd);
        throw FileError("open", Name, Error);
    }
    Regular = S_ISREG(Info.st_mode);
    Folder = S_ISDIR(Info.st_mode);
    FileSize = Info.st_size;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (Fd >= 0) ::close(Fd);
}

size_t ReadOnlyFile::Read(uint8_t* Buffer, size_t Count) {
    for (;;) {
        const ssize_t Got = ::read(Fd, Buffer, Count);
        if (Got >= 0) return size_t(Got);
        if (errno != EINTR) throw FileError("read", Name, errno);
    }
}

bool ReadOnlyFile::ReadAt(int64_t Offset, uint8_t* Buffer, size_t Count) {
    size_t Done = 0;
    // pread may return fewer bytes than asked for, so it is repeated from where it stopped. When
    // the file ends early, the bytes already read stay in Buffer.
    while (Done < Count) {
        const ssize_t Got = ::pread(Fd, Buffer + Done, Count - Done, off_t(Offset + Done));
        if (Got < 0) {
            if (errno == EINTR) continue;
            throw FileError("read", Name, errno);
        }
        if (Got == 0) return false;
        Done += size_t(Got);
    }
    return true;
}

std::string ReadWholeFile(const std::string& FileName) {
    ReadOnlyFile File(FileName);
    if (!File.IsRegular()) throw FileError("read", FileName, File.IsFolder() ? EISDIR : EINVAL);
    std::string Bytes;
    uint8_t Block[65536];
    while (const size_t Got = File.Read(Block, sizeof Block))
        Bytes.append(reinterpret_cast<const char*>(Block), Got);
    return Bytes;
}

size_t MemoryBytes::Read(uint8_t* Buffer, size_t Count) {
    const size_t Got = std::min(Count, Bytes.size() - Position);
    if (Got > 0) std::memcpy(Buffer, Bytes.data() + Position, Got);
    Position += Got;
    return Got;
}

bool MemoryBytes::ReadAt(int64_t Offset, uint8_t* Buffer, size_t Count) {
    // Offset is checked first, so the subtraction cannot wrap: with 10 bytes and Offset 8, a Count
    // of 2 passes and 3 fails.
    if (Offset < 0 || uint64_t(Offset) > Bytes.size() || Count > Bytes.size() - size_t(Offset))
        return false;
    if (Count > 0) std::memcpy(Buffer, Bytes.data() + Offset, Count);
    return true;
}
