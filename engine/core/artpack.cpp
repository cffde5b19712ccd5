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

// Libarchive's words in a message: " (Truncated ZIP file header)", or nothing.
std::string InParentheses(const std::string& Reason) {
    return Reason.empty() ? "" : " (" + Reason + ")";
}

std::string EntryCount(size_t Count) {
    return std::to_string(Count) + (Count == 1 ? " entry" : " entries");
}

// One pass over an archive: libarchive reads forward only. LocalHeaders reads a ZIP by the headers
// before its entries alone, never by its directory at the end.
class Reader {
public:
    Reader(const std::string& Name, bool LocalHeaders) : Name(Name), Handle(archive_read_new()) {
        if (!Handle) throw ArchiveError(Name + ": out of memory");
        archive_read_support_filter_all(Handle);
        if (LocalHeaders)
            archive_read_support_format_zip_streamable(Handle);
        else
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
        Take(Header, Entry);
        return true;
    }

    // The next header for a walk that goes on past damage where libarchive can.
    enum class Step { Entry, End, Passed, Broken };
    Step NextReadable(ArchiveEntry& Entry) {
        archive_entry* Read = nullptr;
        const int Result = archive_read_next_header(Handle, &Read);
        if (Result == ARCHIVE_EOF) return Step::End;
        if (Result == ARCHIVE_OK || Result == ARCHIVE_WARN) {
            Take(Read, Entry);
            return Step::Entry;
        }
        if (Result != ARCHIVE_RETRY && Result != ARCHIVE_FAILED) return Step::Broken;
        // This header is lost and the next can be tried; only when reading has moved on since
        // the last one lost, so that no archive holds the walk in one place.
        const int64_t At = archive_read_header_position(Handle);
        if (At <= LastPassed) return Step::Broken;
        LastPassed = At;
        return Step::Passed;
    }

    // Goes past the rest of the current entry's data; false when it is damaged or cut short.
    bool SkipData() {
        const int Result = archive_read_data_skip(Handle);
        return Result == ARCHIVE_OK || Result == ARCHIVE_WARN;
    }

    bool IsZip() const {
        return (archive_format(Handle) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP;
    }
    // Libarchive's words on what failed last, or nothing.
    std::string Why() const {
        const char* Text = archive_error_string(Handle);
        return Text ? Text : "";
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
    int64_t LastPassed = -1; // where the last header passed over began

    void Take(archive_entry* Header, ArchiveEntry& Entry) {
        const char* Path = archive_entry_pathname(Header);
        Entry.Name = Path ? Path : "";
        Entry.Folder = archive_entry_filetype(Header) == AE_IFDIR;
        Entry.Size = archive_entry_size_is_set(Header)
                         ? std::optional<int64_t>(archive_entry_size(Header))
                         : std::nullopt;
        Encrypted = archive_entry_is_encrypted(Header);
    }
    std::string Reason() const { return InParentheses(Why()); }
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

// The reader on an archive's bytes in memory, or else on its file.
void OpenSource(Reader& R, const std::shared_ptr<const std::vector<uint8_t>>& Bytes,
                const std::string& FileName) {
    if (Bytes)
        R.OpenMemory(*Bytes);
    else
        R.OpenFile(FileName);
}

// Visits Entry with a reader of its data that may be called once: the data streams past.
bool VisitEntry(const Archive::Visitor& Visit, Reader& R, const ArchiveEntry& Entry,
                const std::string& DisplayName) {
    bool Read = false;
    const Archive::ReadBytes ReadEntryBytes = [&]() {
        if (Read) throw ArchiveError(DisplayName + ": " + Entry.Name + " was read already");
        Read = true;
        return R.ReadData(Entry);
    };
    return Visit(Entry, ReadEntryBytes);
}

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

void Archive::ForEachEntry(const Visitor& Visit) const {
    Reader R(DisplayName, ByLocalHeaders);
    OpenSource(R, Bytes, FileName);
    ArchiveEntry Entry;
    while (R.Next(Entry))
        if (!VisitEntry(Visit, R, Entry, DisplayName)) return;
}

// How a walk through the entries that can be read ended.
struct Archive::WalkEnd {
    size_t Before = 0; // entries visited before the first damage
    size_t After = 0;  // and after it
    bool Damaged = false;
    bool LastCutShort = false; // the data of the last entry visited could not be gone through
    bool Zip = false;
    std::string Reason; // libarchive's words on the first damage
};

Archive::WalkEnd Archive::Walk(const Visitor& Visit) const {
    Reader R(DisplayName, ByLocalHeaders);
    OpenSource(R, Bytes, FileName);
    WalkEnd End;
    const auto Damage = [&] {
        if (End.Damaged) return;
        End.Damaged = true;
        End.Reason = R.Why();
    };
    ArchiveEntry Entry;
    for (bool More = true; More;) {
        switch (R.NextReadable(Entry)) {
        case Reader::Step::End: More = false; break;
        case Reader::Step::Broken:
            Damage();
            More = false;
            break;
        case Reader::Step::Passed: Damage(); break;
        case Reader::Step::Entry: {
            size_t& Count = End.Damaged ? End.After : End.Before;
            ++Count;
            if (!VisitEntry(Visit, R, Entry, DisplayName)) {
                More = false;
            } else if (!R.SkipData()) {
                --Count;
                Damage();
                End.LastCutShort = true;
                More = false;
            }
            break;
        }
        }
    }
    End.Zip = R.IsZip();
    return End;
}

std::string Archive::ForEachListedEntry(const Visitor& Visit) const {
    const WalkEnd End = Walk(Visit);
    if (!End.Damaged) return {};
    return DisplayName + " is damaged or truncated" + InParentheses(End.Reason);
}

ArchiveListing Archive::List() {
    const auto Into = [](std::vector<ArchiveEntry>& Found) {
        return [&Found](const ArchiveEntry& Entry, const ReadBytes&) {
            Found.push_back(Entry);
            return true;
        };
    };
    ArchiveListing Listing;
    const WalkEnd End = Walk(Into(Listing.Entries));
    if (End.LastCutShort) Listing.Entries.pop_back();
    if (!End.Damaged) return Listing;
    bool FoundPast = End.After > 0;
    // A ZIP's directory at its end can be damaged while the entries before it are whole.
    if (End.Zip && !ByLocalHeaders) {
        Archive Local = *this;
        Local.ByLocalHeaders = true;
        std::vector<ArchiveEntry> Found;
        try {
            if (Local.Walk(Into(Found)).LastCutShort) Found.pop_back();
        } catch (const ArchiveError&) {
            Found.clear();
        }
        if (Found.size() > Listing.Entries.size()) {
            ByLocalHeaders = true;
            Listing.Entries = std::move(Found);
            FoundPast = true;
        }
    }
    if (Listing.Entries.empty())
        throw ArchiveError(DisplayName + " is damaged or truncated" + InParentheses(End.Reason));
    Listing.Damage = DisplayName + ": the pack is damaged" +
                     (End.Before ? " after " + EntryCount(End.Before) : "") +
                     (End.Reason.empty() ? "" : ": " + End.Reason) +
                     (FoundPast ? "; the entries that could be read are listed"
                                : "; the entries before it are listed");
    return Listing;
}

std::vector<ArchiveEntry> Archive::Entries() const {
    std::vector<ArchiveEntry> List;
    const WalkEnd End = Walk([&](const ArchiveEntry& Entry, const ReadBytes&) {
        List.push_back(Entry);
        return true;
    });
    if (End.Damaged)
        throw ArchiveError(DisplayName + " is damaged or truncated" + InParentheses(End.Reason));
    return List;
}

std::vector<uint8_t> Archive::ReadEntry(size_t Index) const {
    std::optional<std::vector<uint8_t>> Data;
    size_t Current = 0;
    const WalkEnd End = Walk([&](const ArchiveEntry&, const ReadBytes& Read) {
        if (Current++ < Index) return true;
        Data = Read();
        return false;
    });
    if (Data) return *std::move(Data);
    if (End.Damaged)
        throw ArchiveError(DisplayName + " is damaged or truncated" + InParentheses(End.Reason));
    throw ArchiveError(DisplayName + " has no entry " + std::to_string(Index + 1));
}
