#include "artpack.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One pass over an archive: libarchive reads forward only.
class Reader {
public:
    explicit Reader(const std::string& Name) : Name(Name), Handle(archive_read_new()) {
        if (!Handle) throw ArchiveError(Name + ": out of memory");
        archive_read_support_filter_all(Handle);
        archive_read_support_format_all(Handle);
    }
    ~Reader() {
        archive_read_free(Handle);
        if (Fd >= 0) ::close(Fd);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void OpenFile(const std::string& FileName) {
        // Non-blocking, so that a FIFO in the file's place cannot hang the open.
        do {
            Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        } while (Fd < 0 && errno == EINTR);
        if (Fd < 0) throw ArchiveError(Name + ": " + std::strerror(errno));
        struct stat Info {};
        if (::fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode))
            throw ArchiveError(Name + ": not a regular file");
        Check(archive_read_open_fd(Handle, Fd, 65536), "is not an archive that can be read");
    }
    void OpenMemory(const std::vector<uint8_t>& Bytes) {
        Check(archive_read_open_memory(Handle, Bytes.data(), Bytes.size()),
              "is not an archive that can be read");
    }

    // The next entry's header; false at the end.
    bool Next(ArchiveEntry& Entry) {
        archive_entry* Header = nullptr;
        const int Result = archive_read_next_header(Handle, &Header);
        if (Result == ARCHIVE_EOF) return false;
        if (Result < ARCHIVE_WARN) Fail("is damaged or truncated");
        const char* Path = archive_entry_pathname(Header);
        Entry.Name = Path ? Path : "";
        Entry.Folder = archive_entry_filetype(Header) == AE_IFDIR;
        Entry.Size = archive_entry_size_is_set(Header)
                         ? std::optional<int64_t>(archive_entry_size(Header))
                         : std::nullopt;
        Encrypted = archive_entry_is_encrypted(Header);
        return true;
    }

    // The current entry's bytes, at most MaxArchiveEntryBytes whatever its header says.
    std::vector<uint8_t> ReadData(const ArchiveEntry& Entry) {
        const std::string Where = Name + ": " + Entry.Name;
        if (Encrypted) throw ArchiveError(Where + " is protected by a password");
        if (Entry.Size && *Entry.Size > MaxArchiveEntryBytes) throw TooLarge(Where);
        std::vector<uint8_t> Data;
        if (Entry.Size && *Entry.Size > 0) Data.reserve(size_t(*Entry.Size));
        std::array<uint8_t, 65536> Block;
        for (;;) {
            const la_ssize_t Got = archive_read_data(Handle, Block.data(), Block.size());
            if (Got == 0) return Data;
            if (Got < 0) {
                if (archive_read_has_encrypted_entries(Handle) > 0)
                    throw ArchiveError(Where + " is protected by a password");
                throw ArchiveError(Where + " is damaged or truncated" + Reason());
            }
            if (int64_t(Data.size()) + Got > MaxArchiveEntryBytes) throw TooLarge(Where);
            Data.insert(Data.end(), Block.begin(), Block.begin() + Got);
        }
    }

private:
    std::string Name;
    archive* Handle;
    int Fd = -1;
    bool Encrypted = false;

    std::string Reason() const {
        const char* Text = archive_error_string(Handle);
        return Text ? std::string(" (") + Text + ")" : "";
    }
    [[noreturn]] void Fail(const std::string& What) const {
        throw ArchiveError(Name + " " + What + Reason());
    }
    void Check(int Result, const std::string& What) const {
        if (Result < ARCHIVE_WARN) Fail(What);
    }
    static ArchiveError TooLarge(const std::string& Where) {
        return ArchiveError(Where + " is larger than " +
                            std::to_string(MaxArchiveEntryBytes >> 20) + " MiB");
    }
};

} // namespace

std::vector<std::string> EntryPathParts(const std::string& Name) {
    std::vector<std::string> Parts;
    std::string Part;
    for (size_t I = 0; I <= Name.size(); ++I) {
        if (I == Name.size() || Name[I] == '/' || Name[I] == '\\') {
            if (!Part.empty() && Part != "." && Part != "..") Parts.push_back(Part);
            Part.clear();
        } else {
            Part += Name[I];
        }
    }
    return Parts;
}

Archive Archive::FromFile(const std::string& FileName) {
    Archive A;
    A.DisplayName = FileName;
    A.FileName = FileName;
    return A;
}

Archive Archive::FromBytes(std::vector<uint8_t> Bytes, const std::string& Name) {
    Archive A;
    A.DisplayName = Name;
    A.Bytes = std::make_shared<const std::vector<uint8_t>>(std::move(Bytes));
    return A;
}

void Archive::ForEachEntry(
    const std::function<bool(const ArchiveEntry&, const ReadBytes&)>& Visit) const {
    Reader R(DisplayName);
    if (Bytes)
        R.OpenMemory(*Bytes);
    else
        R.OpenFile(FileName);
    ArchiveEntry Entry;
    while (R.Next(Entry)) {
        bool Read = false;
        const ReadBytes ReadEntryBytes = [&]() {
            if (Read) throw ArchiveError(DisplayName + ": " + Entry.Name + " was read already");
            Read = true;
            return R.ReadData(Entry);
        };
        if (!Visit(Entry, ReadEntryBytes)) return;
    }
}

std::vector<ArchiveEntry> Archive::Entries() const {
    std::vector<ArchiveEntry> List;
    ForEachEntry([&](const ArchiveEntry& Entry, const ReadBytes&) {
        List.push_back(Entry);
        return true;
    });
    return List;
}

std::vector<uint8_t> Archive::ReadEntry(size_t Index) const {
    std::optional<std::vector<uint8_t>> Data;
    size_t Current = 0;
    ForEachEntry([&](const ArchiveEntry&, const ReadBytes& Read) {
        if (Current++ < Index) return true;
        Data = Read();
        return false;
    });
    if (!Data) throw ArchiveError(DisplayName + " has no entry " + std::to_string(Index + 1));
    return *std::move(Data);
}
