// Records of the renderer's cache on disk ($XDG_CACHE_HOME/quillomarde/): what a record was made
// for (its key), the files it was made from (each with its modification time and size, checked
// with one stat each), the program version that made it and its contents, closed by a checksum.
// A record that is damaged, cut short, of another kind, another version or another key is not
// read: it is made again and written over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A file as a record saw it: missing (Size -1), or its modification and change times, size and
// inode. A file written again within the clock's tick keeps its modification time; replaced
// through a rename, as editors and the viewer's settings do, it is another inode.
struct FileStamp {
    std::string Path;
    int64_t Modified = 0; // nanoseconds since the epoch
    int64_t Changed = 0;
    int64_t Size = -1;
    int64_t Inode = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& Path);
// Whether every file is as the record saw it.
bool StampsHold(const std::vector<FileStamp>& Stamps);

enum class RecordKind : uint32_t { Glyphs = 1, Setup = 2 };

struct CacheRecord {
    RecordKind Kind = RecordKind::Glyphs;
    std::string Key;
    std::vector<FileStamp> Sources;
    std::vector<uint8_t> Contents;
};

std::vector<uint8_t> EncodeRecord(const CacheRecord& Record, std::string_view Version);
// The record in Bytes, when it is whole, of Kind, Version and Key; nothing otherwise. The
// sources are not checked here.
std::optional<CacheRecord> DecodeRecord(std::span<const uint8_t> Bytes, RecordKind Kind,
                                        std::string_view Version, std::string_view Key);

// The folder of the cache's records of a kind ("glyphs"): $XDG_CACHE_HOME/quillomarde/<Kind>, or
// ~/.cache/... when the variable is unset, empty or not an absolute path; empty when neither
// gives a folder.
std::string CacheFolder(std::string_view Kind);
// The record's file in Folder: named by a hash of its key.
std::string RecordFileName(const std::string& Folder, std::string_view Key);

// Reads the record of Key from its file; nothing when there is none to trust.
std::optional<CacheRecord> ReadRecord(const std::string& FileName, RecordKind Kind,
                                      std::string_view Version, std::string_view Key);
// The file of Key among the cache's records of a kind ("glyphs", "setup"); empty when there is
// no cache folder.
std::string CachedRecordFileName(std::string_view Folder, std::string_view Key);
// The record of Key among those of a kind, when there is one to trust and every file it was made
// from is as it was (StampsHold).
std::optional<CacheRecord> TrustedRecord(std::string_view Folder, RecordKind Kind,
                                         std::string_view Version, std::string_view Key);
// Writes the record to its file through a temporary file renamed into place, its folder made
// when missing; a cache that cannot be written is left as it was (false).
bool WriteRecord(const std::string& FileName, const CacheRecord& Record, std::string_view Version);

// Little-endian fields, for records' contents.
class RecordWriter {
public:
    void U8(uint8_t V) { Bytes.push_back(V); }
    void U16(uint16_t V) { Fixed(V, 2); }
    void U32(uint32_t V) { Fixed(V, 4); }
    void I64(int64_t V) { Fixed(uint64_t(V), 8); }
    void Text(std::string_view S);
    void Raw(const void* Data, size_t Count);
    std::vector<uint8_t> Bytes;

private:
    void Fixed(uint64_t V, int Count);
};

// Reads what RecordWriter wrote; past the end, or on a field that cannot be, it stays failed and
// gives zeros.
class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> Bytes) : Bytes(Bytes) {}
    uint8_t U8() { return uint8_t(Fixed(1)); }
    uint16_t U16() { return uint16_t(Fixed(2)); }
    uint32_t U32() { return uint32_t(Fixed(4)); }
    int64_t I64() { return int64_t(Fixed(8)); }
    std::string Text();
    // Count bytes in place; null (and failed) when fewer are left.
    const uint8_t* Raw(size_t Count);
    bool Failed() const { return Bad; }
    bool AtEnd() const { return At == Bytes.size(); }

private:
    uint64_t Fixed(int Count);
    std::span<const uint8_t> Bytes;
    size_t At = 0;
    bool Bad = false;
};
