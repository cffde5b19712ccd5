// Archives built in memory with libarchive's writer, for the tests of packs.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TestPacks {

struct Item {
    std::string Name;
    std::string Data;
    bool Folder = false;
};

using Bytes = std::vector<uint8_t>;

inline la_ssize_t Append(archive*, void* Out, const void* Buffer, size_t Length) {
    auto* Data = static_cast<const uint8_t*>(Buffer);
    static_cast<Bytes*>(Out)->insert(static_cast<Bytes*>(Out)->end(), Data, Data + Length);
    return la_ssize_t(Length);
}

// An archive of Format (ARCHIVE_FORMAT_...) through Filter (ARCHIVE_FILTER_...), with libarchive
// writer Options ("zip:encryption=zipcrypt") and a passphrase when given.
inline Bytes MakeArchive(int Format, int Filter, const std::vector<Item>& Items,
                         const char* Options = nullptr, const char* Passphrase = nullptr) {
    Bytes Out;
    archive* A = archive_write_new();
    EXPECT_EQ(archive_write_set_format(A, Format), ARCHIVE_OK);
    EXPECT_EQ(archive_write_add_filter(A, Filter), ARCHIVE_OK);
    if (Options) {
        EXPECT_EQ(archive_write_set_options(A, Options), ARCHIVE_OK);
    }
    if (Passphrase) {
        EXPECT_EQ(archive_write_set_passphrase(A, Passphrase), ARCHIVE_OK);
    }
    archive_write_set_bytes_in_last_block(A, 1);
    EXPECT_EQ(archive_write_open(A, &Out, nullptr, Append, nullptr), ARCHIVE_OK);
    for (const Item& I : Items) {
        archive_entry* E = archive_entry_new();
        archive_entry_set_pathname(E, I.Name.c_str());
        archive_entry_set_filetype(E, I.Folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(E, 0644);
        archive_entry_set_size(E, la_int64_t(I.Data.size()));
        EXPECT_EQ(archive_write_header(A, E), ARCHIVE_OK) << archive_error_string(A);
        if (!I.Data.empty()) {
            EXPECT_EQ(archive_write_data(A, I.Data.data(), I.Data.size()),
                      la_ssize_t(I.Data.size()));
        }
        archive_entry_free(E);
    }
    EXPECT_EQ(archive_write_close(A), ARCHIVE_OK);
    archive_write_free(A);
    return Out;
}

inline Bytes MakeZip(const std::vector<Item>& Items) {
    return MakeArchive(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE, Items);
}

// Bytes that do not compress, so that an entry's data is long enough to cut or damage.
inline std::string Noise(size_t Size, unsigned Seed) {
    std::string Out;
    for (size_t I = 0; I < Size; ++I) {
        Seed = Seed * 1103515245u + 12345u;
        Out += char(Seed >> 16);
    }
    return Out;
}

// Where the records of a ZIP that begin "PK" Kind begin: 3 for the header before each entry's
// data, 1 for each entry of the directory at the end.
inline std::vector<size_t> ZipRecords(const Bytes& Zip, uint8_t Kind) {
    std::vector<size_t> At;
    for (size_t I = 0; I + 4 <= Zip.size(); ++I)
        if (Zip[I] == 'P' && Zip[I + 1] == 'K' && Zip[I + 2] == Kind && Zip[I + 3] == Kind + 1)
            At.push_back(I);
    return At;
}

} // namespace TestPacks
