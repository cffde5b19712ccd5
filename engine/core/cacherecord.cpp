/*
 * Keeps computed results on disk, one record to a file, together with stamps of the source files
 * they were made from. Writing encodes a record in memory, appends a checksum and hands the bytes
 * to a file replacement. Reading takes the file whole, checks the checksum before anything else,
 * and then gives up at the first field that differs from what the caller asked for. Encoder and
 * decoder must go through the fields in the same order, since nothing in the bytes tags them. A
 * failed read yields an empty optional rather than an error, so a damaged record looks like an
 * absent one.
 */
#include "cacherecord.h"
#include "filereplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char Magic[8] = {'Q', 'M', 'C', 'A', 'C', 'H', 'E', '1'};
// Records are small: a larger file is not one of them.
constexpr int64_t MaxRecordBytes = int64_t(64) << 20;

// FNV-1a in 64 bits: XOR comes before the multiplication, which wraps by design. Both the checksum
// and the file names rest on it, so a change here orphans every stored record.
uint64_t Fnv1a(const uint8_t* Data, size_t Count, uint64_t Hash = 14695981039346656037ull) {
    for (size_t I = 0; I < Count; ++I)
        Hash = (Hash ^ Data[I]) * 1099511628211ull;
    return Hash;
}

// Makes Folder and the folders above it, as far as they are missing.
void MakeFolders(const std::string& Folder) {
    // The search starts at 1 to step over a leading slash: "/a/b" makes "/a", then "/a/b". Results
    // of mkdir are ignored because folders that exist already fail too.
    for (size_t Slash = Folder.find('/', 1);; Slash = Folder.find('/', Slash + 1)) {
        ::mkdir(Folder.substr(0, Slash).c_str(), 0700);
        if (Slash == std::string::npos) break;
    }
}

} // namespace

FileStamp StampOf(const std::string& Path) {
    FileStamp Stamp{Path};
    struct stat Info {};
    // A file that cannot be examined keeps a stamp of its path alone.
    if (::stat(Path.c_str(), &Info) != 0) return Stamp;
    // Whole nanoseconds: 2 s and 5 ns become 2000000005.
    Stamp.Modified = int64_t(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec;
    // The change time also moves when a program sets the modification time back.
    Stamp.Changed = int64_t(Info.st_ctim.tv_sec) * 1000000000 + Info.st_ctim.tv_nsec;
    Stamp.Size = int64_t(Info.st_size);
    Stamp.Inode = int64_t(Info.st_ino);
    return Stamp;
}

bool StampsHold(const std::vector<FileStamp>& Stamps) {
    for (const FileStamp& Stamp : Stamps)
        if (StampOf(Stamp.Path) != Stamp) return false;
    return true;
}

void RecordWriter::Fixed(uint64_t V, int Count) {
    // Lowest byte first, whatever the machine: 0x0102 in two bytes is stored as 02 01.
    for (int I = 0; I < Count; ++I)
        Bytes.push_back(uint8_t(V >> (8 * I)));
}

void RecordWriter::Text(std::string_view S) {
    U32(uint32_t(S.size()));
    Raw(S.data(), S.size());
}

void RecordWriter::Raw(const void* Data, size_t Count) {
    const auto* From = static_cast<const uint8_t*>(Data);
    Bytes.insert(Bytes.end(), From, From + Count);
}

uint64_t RecordReader::Fixed(int Count) {
    const uint8_t* From = Raw(size_t(Count));
    uint64_t V = 0;
    if (From)
        for (int I = 0; I < Count; ++I)
            V |= uint64_t(From[I]) << (8 * I);
    return V;
}

std::string RecordReader::Text() {
    const uint32_t Count = U32();
    const uint8_t* From = Raw(Count);
    return From ? std::string(reinterpret_cast<const char*>(From), Count) : std::string();
}

const uint8_t* RecordReader::Raw(size_t Count) {
    // Comparing with what is left, rather than adding Count to At, cannot overflow on a huge
    // count. Bad stays set, so after one failure later numbers read as 0 and texts as empty, and
    // callers may check once after several reads.
    if (Bad || Count > Bytes.size() - At) {
        Bad = true;
        return nullptr;
    }
    const uint8_t* From = Bytes.data() + At;
    At += Count;
    return From;
}

std::vector<uint8_t> EncodeRecord(const CacheRecord& Record, std::string_view Version) {
    RecordWriter W;
    W.Raw(Magic, sizeof Magic);
    W.U32(uint32_t(Record.Kind));
    W.Text(Version);
    W.Text(Record.Key);
    W.U32(uint32_t(Record.Sources.size()));
    for (const FileStamp& Stamp : Record.Sources) {
        W.Text(Stamp.Path);
        W.I64(Stamp.Modified);
        W.I64(Stamp.Changed);
        W.I64(Stamp.Size);
        W.I64(Stamp.Inode);
    }
    W.I64(int64_t(Record.Contents.size()));
    W.Raw(Record.Contents.data(), Record.Contents.size());
    // The sum covers all bytes before it and is computed before its own eight are appended.
    W.I64(int64_t(Fnv1a(W.Bytes.data(), W.Bytes.size())));
    return std::move(W.Bytes);
}

std::optional<CacheRecord> DecodeRecord(std::span<const uint8_t> Bytes, RecordKind Kind,
                                        std::string_view Version, std::string_view Key) {
    // At least 16 bytes, so that the subtraction below cannot wrap.
    if (Bytes.size() < sizeof Magic + 8) return std::nullopt;
    const size_t Body = Bytes.size() - 8;
    RecordReader Sum(Bytes.subspan(Body));
    if (uint64_t(Sum.I64()) != Fnv1a(Bytes.data(), Body)) return std::nullopt;
    RecordReader R(Bytes.first(Body));
    const uint8_t* Start = R.Raw(sizeof Magic);
    if (!Start || std::memcmp(Start, Magic, sizeof Magic) != 0) return std::nullopt;
    CacheRecord Record;
    Record.Kind = RecordKind(R.U32());
    if (Record.Kind != Kind || R.Text() != Version) return std::nullopt;
    Record.Key = R.Text();
    if (R.Failed() || Record.Key != Key) return std::nullopt;
    const uint32_t Sources = R.U32();
    // The count comes from the file; stopping at the first failed read keeps a wrong one from
    // looping on.
    for (uint32_t I = 0; I < Sources && !R.Failed(); ++I) {
        FileStamp Stamp{R.Text()};
        Stamp.Modified = R.I64();
        Stamp.Changed = R.I64();
        Stamp.Size = R.I64();
        Stamp.Inode = R.I64();
        Record.Sources.push_back(std::move(Stamp));
    }
    const int64_t Count = R.I64();
    // A negative count must go before the cast to size_t turns it into a huge one.
    if (R.Failed() || Count < 0) return std::nullopt;
    const uint8_t* Contents = R.Raw(size_t(Count));
    if (!Contents || !R.AtEnd()) return std::nullopt;
    Record.Contents.assign(Contents, Contents + Count);
    return Record;
}

std::string CacheFolder(std::string_view Kind) {
    std::string Folder;
    const char* Cache = std::getenv("XDG_CACHE_HOME");
    if (Cache && Cache[0] == '/') {
        Folder = Cache;
    } else {
        const char* Home = std::getenv("HOME");
        if (!Home || Home[0] != '/') return {};
        Folder = Home;
        Folder += "/.cache";
    }
    Folder += "/quillomarde/";
    Folder += Kind;
    return Folder;
}

std::string RecordFileName(const std::string& Folder, std::string_view Key) {
    // Keys with equal hashes share a file name; the key stored inside the record tells them apart
    // when it is decoded.
    const uint64_t Hash = Fnv1a(reinterpret_cast<const uint8_t*>(Key.data()), Key.size());
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Name = Folder;
    Name += '/';
    for (int Shift = 60; Shift >= 0; Shift -= 4)
        Name += Digits[(Hash >> Shift) & 15];
    return Name;
}

std::string CachedRecordFileName(std::string_view Folder, std::string_view Key) {
    const std::string Place = CacheFolder(Folder);
    return Place.empty() ? std::string() : RecordFileName(Place, Key);
}

std::optional<CacheRecord> TrustedRecord(std::string_view Folder, RecordKind Kind,
                                         std::string_view Version, std::string_view Key) {
    const std::string FileName = CachedRecordFileName(Folder, Key);
    if (FileName.empty()) return std::nullopt;
    std::optional<CacheRecord> Record = ReadRecord(FileName, Kind, Version, Key);
    // One changed source is enough to discard the record.
    if (!Record || !StampsHold(Record->Sources)) return std::nullopt;
    return Record;
}

std::optional<CacheRecord> ReadRecord(const std::string& FileName, RecordKind Kind,
                                      std::string_view Version, std::string_view Key) {
    const int Handle = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (Handle < 0) return std::nullopt;
    struct stat Info {};
    std::vector<uint8_t> Bytes;
    if (::fstat(Handle, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size <= MaxRecordBytes) {
        Bytes.resize(size_t(Info.st_size));
        size_t Done = 0;
        while (Done < Bytes.size()) {
            const ssize_t Got = ::read(Handle, Bytes.data() + Done, Bytes.size() - Done);
            if (Got < 0 && errno == EINTR) continue;
            // Zero means the file became shorter since fstat; the buffer is then cut to what
            // arrived.
            if (Got <= 0) break;
            Done += size_t(Got);
        }
        Bytes.resize(Done);
    }
    ::close(Handle);
    return DecodeRecord(Bytes, Kind, Version, Key);
}

bool WriteRecord(const std::string& FileName, const CacheRecord& Record, std::string_view Version) {
    const size_t Slash = FileName.rfind('/');
    // A bare name, or one directly under the root, has no folder to make.
    if (Slash != std::string::npos && Slash > 0) MakeFolders(FileName.substr(0, Slash));
    const std::vector<uint8_t> Bytes = EncodeRecord(Record, Version);
    FileReplacement File(FileName);
    return File.Write(Bytes.data(), Bytes.size()) && File.Commit();
}
