// (Named artpack, not archive: <archive.h> is libarchive's.)
// Art packs: the entries of an archive (ZIP, RAR, 7z, LHA/LZH, ARJ, tar and its compressed forms,
// and whatever else libarchive reads), read into memory one at a time. Nothing is ever unpacked to
// disk, and an entry's name is only data: it is never used as a path to write.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// An archive that cannot be read: damaged, truncated, protected by a password, an entry too large.
// The message is for the user.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest entry read into memory.
constexpr int64_t MaxArchiveEntryBytes = int64_t(64) << 20;

struct ArchiveEntry {
    std::string Name; // as stored: bytes, in no particular encoding, possibly with "../" or "/"
    bool Folder = false;
    std::optional<int64_t> Size; // uncompressed, when the archive says
};

// What can be listed of an archive that may be damaged.
struct ArchiveListing {
    std::vector<ArchiveEntry> Entries;
    // What could not be listed, for the user: "x.zip: the pack is damaged after 2 entries: <why>;
    // the entries before it are listed". Empty when the whole archive was listed.
    std::string Damage;
};

// Between a pack and what is inside it, and between packs inside packs, in a place shown to people:
// "/art/pack.zip › sub/inner.zip › file.ans".
inline constexpr const char* PackSeparator = " \u203A ";

// An entry's name as path components, split at "/" and "\\", with the empty ones, "." and ".."
// dropped: no name an archive holds ("../x", "/etc/x", "a/../../x", "C:\\x") can lead outside the
// folder it is put under.
std::vector<std::string> EntryPathParts(const std::string& Name);

class Archive {
public:
    // An archive on disk. Throws ArchiveError when it is not a regular file that can be opened.
    static Archive FromFile(const std::string& FileName);
    // An archive in memory, such as an entry of another archive; Name is for messages.
    static Archive FromBytes(std::vector<uint8_t> Bytes, const std::string& Name);

    // The entries that can be read, in the archive's order: those before damage, and those after
    // it where the format lets reading go on (a tar's damaged header is passed over). An entry
    // whose data is cut short is not listed. A ZIP whose directory is damaged is listed from the
    // headers of its entries when they give more, and is read that way from then on, by every
    // function here. Throws ArchiveError only when nothing can be listed.
    ArchiveListing List();
    // Every entry, all or nothing: throws ArchiveError when the archive is not one or is damaged.
    std::vector<ArchiveEntry> Entries() const;
    // The bytes of entry Index of List() or Entries(). Throws ArchiveError.
    std::vector<uint8_t> ReadEntry(size_t Index) const;

    // Goes through the archive once: Visit is given each entry and a function that reads its
    // bytes (it may be called once, during the visit, or not at all). Visit returns false to stop.
    // Throws ArchiveError at the first damage.
    using ReadBytes = std::function<std::vector<uint8_t>()>;
    using Visitor = std::function<bool(const ArchiveEntry&, const ReadBytes&)>;
    void ForEachEntry(const Visitor& Visit) const;
    // The same through the entries List() lists, and no further: damage ends the visits, and what
    // it was is returned, for the user ("x.zip is damaged or truncated (why)"); "" when the whole
    // archive was gone through. Throws ArchiveError when the archive cannot be opened or an entry's
    // bytes cannot be read.
    std::string ForEachListedEntry(const Visitor& Visit) const;

    const std::string& Name() const { return DisplayName; }

private:
    Archive() = default;
    struct WalkEnd;
    WalkEnd Walk(const Visitor& Visit) const;

    std::string DisplayName;
    std::string FileName;                              // an archive on disk
    std::shared_ptr<const std::vector<uint8_t>> Bytes; // or one in memory
    bool ByLocalHeaders = false;                       // a ZIP read without its directory
};
