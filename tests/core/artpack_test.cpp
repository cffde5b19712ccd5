// Art packs: listing and reading the entries of archives built here with libarchive's writer, an
// archive inside an archive, the readable part of damaged archives listed, and archives that are
// damaged, protected or too large failing with ArchiveError.
#include "artpack.h"
#include "filekinds.h"
#include "packmaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace TestPacks;

Bytes AsBytes(const std::string& Text) {
    return Bytes(Text.begin(), Text.end());
}

// Every entry's bytes, read in one pass.
std::vector<Bytes> ReadAll(const Archive& A) {
    std::vector<Bytes> All;
    A.ForEachEntry([&](const ArchiveEntry& Entry, const Archive::ReadBytes& Read) {
        if (!Entry.Folder) All.push_back(Read());
        return true;
    });
    return All;
}

const std::vector<Item> Pack = {
    {"group/", "", true},
    {"group/art.ans", "\x1B[1;31mred\x1B[0m"},
    {"group/sub/logo.xb", std::string("XBIN\x1A\x01\x00\x01\x00\x10\x00"
                                      "A\x07",
                                      13)},
    {"empty.nfo", ""},
};

struct FormatCase {
    const char* Name;
    int Format;
    int Filter;
};

class ArchiveFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(ArchiveFormats, ListsAndReadsEveryEntry) {
    const Archive A =
        Archive::FromBytes(MakeArchive(GetParam().Format, GetParam().Filter, Pack), "pack");
    // 7z keeps empty files and folders after the others: the order is the archive's own.
    const std::vector<ArchiveEntry> Entries = A.Entries();
    ASSERT_EQ(Entries.size(), Pack.size());
    for (size_t I = 0; I < Entries.size(); ++I) {
        SCOPED_TRACE(Entries[I].Name);
        const auto Wanted = std::find_if(Pack.begin(), Pack.end(),
                                         [&](const Item& P) { return P.Name == Entries[I].Name; });
        ASSERT_NE(Wanted, Pack.end());
        EXPECT_EQ(Entries[I].Folder, Wanted->Folder);
        if (Wanted->Folder) continue;
        if (Entries[I].Size) {
            EXPECT_EQ(*Entries[I].Size, int64_t(Wanted->Data.size()));
        }
        EXPECT_EQ(A.ReadEntry(I), AsBytes(Wanted->Data));
    }
    EXPECT_EQ(ReadAll(A).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveFormats,
    testing::Values(FormatCase{"Zip", ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE},
                    FormatCase{"SevenZip", ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE},
                    FormatCase{"Tar", ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_NONE},
                    FormatCase{"TarGz", ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_GZIP},
                    FormatCase{"TarBz2", ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_BZIP2},
                    FormatCase{"TarXz", ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_XZ}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Archive, ReadsAnArchiveInsideAnArchiveFromMemory) {
    const Bytes Inner =
        MakeArchive(ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE, {{"in.ans", "inner"}});
    const Bytes Outer =
        MakeArchive(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE,
                    {{"a.ans", "outer"}, {"more.7z", {Inner.begin(), Inner.end()}}});
    const Archive A = Archive::FromBytes(Outer, "outer.zip");
    ASSERT_EQ(A.Entries().at(1).Name, "more.7z");
    const Archive Nested = Archive::FromBytes(A.ReadEntry(1), "outer.zip/more.7z");
    ASSERT_EQ(Nested.Entries().size(), 1u);
    EXPECT_EQ(Nested.Entries()[0].Name, "in.ans");
    EXPECT_EQ(Nested.ReadEntry(0), AsBytes("inner"));
}

TEST(Archive, ReadsFromDiskWithoutUnpacking) {
    const std::string Name = testing::TempDir() + "/quillomarde-archive-test.zip";
    const Bytes Zip = MakeArchive(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE, Pack);
    FILE* F = std::fopen(Name.c_str(), "wb");
    ASSERT_TRUE(F);
    std::fwrite(Zip.data(), 1, Zip.size(), F);
    std::fclose(F);
    const Archive A = Archive::FromFile(Name);
    EXPECT_EQ(A.Entries().size(), Pack.size());
    EXPECT_EQ(A.ReadEntry(1), AsBytes(Pack[1].Data));
    std::remove(Name.c_str());
    EXPECT_THROW(Archive::FromFile(Name).Entries(), ArchiveError);
    EXPECT_THROW(Archive::FromFile(testing::TempDir()).Entries(), ArchiveError);
}

// Listing and reading everything; each case must end in ArchiveError, never a crash or a hang.
void ExpectArchiveError(const Bytes& Data, const std::string& Why) {
    SCOPED_TRACE(Why);
    try {
        const Archive A = Archive::FromBytes(Data, "bad.zip");
        (void)A.Entries();
        (void)ReadAll(A);
        ADD_FAILURE() << "read without an error";
    } catch (const ArchiveError& Error) {
        EXPECT_NE(std::string(Error.what()).find("bad.zip"), std::string::npos) << Error.what();
    }
}

TEST(Archive, DamagedTruncatedOrProtectedArchivesFailWithAReason) {
    const std::string Art(5000, 'x');
    const Bytes Zip = MakeArchive(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE, {{"a.ans", Art}});
    const Bytes TarGz =
        MakeArchive(ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_GZIP, {{"a.ans", Art + "y"}});
    ExpectArchiveError(AsBytes("this is not an archive at all"), "not an archive");
    EXPECT_TRUE(Archive::FromBytes({}, "empty.zip").Entries().empty());
    for (const size_t Keep : {Zip.size() / 2, size_t(60), size_t(30)})
        ExpectArchiveError(Bytes(Zip.begin(), Zip.begin() + long(Keep)),
                           "zip cut to " + std::to_string(Keep));
    ExpectArchiveError(Bytes(TarGz.begin(), TarGz.begin() + long(TarGz.size() / 2)),
                       "tar.gz cut in half");
    Bytes Flipped = TarGz;
    for (size_t I = 20; I < Flipped.size() - 10; I += 7)
        Flipped[I] ^= 0x5A;
    ExpectArchiveError(Flipped, "tar.gz with damaged bytes");
    ExpectArchiveError(MakeArchive(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE, {{"a.ans", Art}},
                                   "zip:encryption=zipcrypt", "secret"),
                       "password");
}

// Four entries, the first three long enough to cut in.
const std::vector<Item> Four = {
    {"one.ans", Noise(3000, 1)},
    {"two.ans", Noise(3000, 2)},
    {"three.ans", Noise(3000, 3)},
    {"four.ans", "x"},
};

Bytes Cut(const Bytes& Data, size_t Size) {
    return Bytes(Data.begin(), Data.begin() + long(Size));
}

struct DamageCase {
    std::string Why;
    Bytes Data;
    std::vector<std::string> Listed;
    std::string Said; // how the damage note begins after "pack.zip: the pack is damaged"
    bool FoundPast;   // entries after the damage are listed too
};

std::vector<DamageCase> DamageCases() {
    const Bytes Zip = MakeZip(Four);
    const std::vector<size_t> Local = ZipRecords(Zip, 3);
    const size_t Directory = ZipRecords(Zip, 1).front();
    Bytes BadDirectory = Zip;
    for (size_t I = Directory + 4; I < BadDirectory.size() - 22; I += 3)
        BadDirectory[I] ^= 0x5A;
    Bytes BadSecondHeader = Zip;
    BadSecondHeader[Local[1]] = 'X';
    const Bytes Tar = MakeArchive(ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_NONE, Four);
    Bytes BadTarHeader = Tar;
    const size_t SecondTarHeader = 512 + 3072;   // after the first header and its data's blocks
    BadTarHeader[SecondTarHeader + 148] ^= 0x41; // its checksum
    return {
        {"zip cut in the second entry's data",
         Cut(Zip, (Local[1] + Local[2]) / 2),
         {"one.ans"},
         " after 1 entry: ",
         false},
        {"zip cut in the third entry's header",
         Cut(Zip, Local[2] + 10),
         {"one.ans", "two.ans"},
         " after 2 entries: ",
         false},
        {"zip with a damaged directory",
         BadDirectory,
         {"one.ans", "two.ans", "three.ans", "four.ans"},
         ": ",
         true},
        {"zip with the second entry's header damaged",
         BadSecondHeader,
         {"one.ans", "three.ans", "four.ans"},
         " after 1 entry: ",
         true},
        {"tar with the second header damaged",
         BadTarHeader,
         {"one.ans", "three.ans", "four.ans"},
         " after 1 entry: ",
         true},
        {"tar cut in the second entry's data",
         Cut(Tar, SecondTarHeader + 1536),
         {"one.ans"},
         " after 1 entry: ",
         false},
    };
}

// Each damaged pack lists the entries that can be read, from memory and from disk alike, reads
// each of them whole by its place in the list, and says what could not be read.
TEST(Archive, ADamagedPackListsTheEntriesThatCanBeRead) {
    const std::string OnDisk = testing::TempDir() + "/quillomarde-damaged-test.zip";
    for (const DamageCase& Case : DamageCases()) {
        SCOPED_TRACE(Case.Why);
        FILE* F = std::fopen(OnDisk.c_str(), "wb");
        ASSERT_TRUE(F);
        std::fwrite(Case.Data.data(), 1, Case.Data.size(), F);
        std::fclose(F);
        for (Archive A : {Archive::FromBytes(Case.Data, "pack.zip"), Archive::FromFile(OnDisk)}) {
            const ArchiveListing Listing = A.List();
            std::vector<std::string> Names;
            for (const ArchiveEntry& Entry : Listing.Entries)
                Names.push_back(Entry.Name);
            EXPECT_EQ(Names, Case.Listed);
            const std::string Begins = A.Name() + ": the pack is damaged" + Case.Said;
            const std::string Ends = Case.FoundPast ? "; the entries that could be read are listed"
                                                    : "; the entries before it are listed";
            EXPECT_EQ(Listing.Damage.rfind(Begins, 0), 0u) << Listing.Damage;
            ASSERT_GT(Listing.Damage.size(), Begins.size() + Ends.size()) << "no reason given";
            EXPECT_EQ(Listing.Damage.substr(Listing.Damage.size() - Ends.size()), Ends);
            for (size_t I = 0; I < Names.size(); ++I) {
                const auto Wanted = std::find_if(Four.begin(), Four.end(),
                                                 [&](const Item& P) { return P.Name == Names[I]; });
                EXPECT_EQ(A.ReadEntry(I), AsBytes(Wanted->Data)) << Names[I];
            }
            EXPECT_THROW(A.ReadEntry(Names.size()), ArchiveError);
        }
        EXPECT_THROW((void)Archive::FromBytes(Case.Data, "pack.zip").Entries(), ArchiveError);
    }
    std::remove(OnDisk.c_str());
}

// Only a pack of which nothing can be read fails to list, with the message it has always had.
TEST(Archive, APackOfWhichNothingCanBeReadFailsToList) {
    const Bytes One = MakeZip({{"a.ans", Noise(3000, 4)}});
    const Bytes SevenZip = MakeArchive(ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE, Four);
    for (const auto& [Why, Data] : std::vector<std::pair<std::string, Bytes>>{
             {"not an archive", AsBytes("this is not an archive at all")},
             {"its only entry cut short", Cut(One, One.size() / 2)},
             {"7z cut in half", Cut(SevenZip, SevenZip.size() / 2)},
         }) {
        try {
            Archive A = Archive::FromBytes(Data, "bad.zip");
            (void)A.List();
            ADD_FAILURE() << Why << ": listed";
        } catch (const ArchiveError& Error) {
            const std::string What = Error.what();
            EXPECT_TRUE(What.rfind("bad.zip is damaged or truncated", 0) == 0 ||
                        What.rfind("bad.zip is not an archive that can be read (", 0) == 0)
                << Why << ": " << What;
        }
    }
    Archive Whole = Archive::FromBytes(MakeZip(Four), "whole.zip");
    const ArchiveListing Listing = Whole.List();
    EXPECT_EQ(Listing.Entries.size(), Four.size());
    EXPECT_EQ(Listing.Damage, "");
}

TEST(Archive, RefusesAnEntryLargerThanTheLimit) {
    const std::string Huge(size_t(MaxArchiveEntryBytes) + 1, '\0');
    const Archive A = Archive::FromBytes(
        MakeArchive(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE, {{"huge.ans", Huge}}), "big.zip");
    ASSERT_EQ(A.Entries().at(0).Size, int64_t(Huge.size()));
    try {
        (void)A.ReadEntry(0);
        ADD_FAILURE() << "read an entry over the limit";
    } catch (const ArchiveError& Error) {
        EXPECT_NE(std::string(Error.what()).find("larger than 64 MiB"), std::string::npos);
    }
}

TEST(FileKinds, PacksAreKnownByNameAndNothingElseToTheFileList) {
    for (const char* Name : {"x.zip", "X.RAR", "a/b.7z", "p.lha", "p.LZH", "p.arj", "p.tar",
                             "p.tar.gz", "P.TAR.BZ2", "p.tar.xz", "p.tgz"}) {
        EXPECT_TRUE(IsPack(Name)) << Name;
        EXPECT_EQ(FileListKind(Name), FileKind::Nothing) << Name;
        EXPECT_EQ(OpenDialogKind(Name), FileKind::Nothing) << Name;
    }
    for (const char* Name : {"art.ans", "x.gz", "zip", ".zip.ans", "tar.gz/x.ans", "x.bin"})
        EXPECT_FALSE(IsPack(Name)) << Name;
    EXPECT_EQ(FileListMask().find("zip"), std::string::npos);
}

// Entry names as the renderer writes them under its output folder and the viewer lists them:
// nothing in a name leads above the pack's top.
TEST(Archive, EntryNamesBecomeComponentsThatStayInside) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> Cases = {
        {"group/art.ans", {"group", "art.ans"}},
        {"../../etc/passwd", {"etc", "passwd"}},
        {"/abs/x.ans", {"abs", "x.ans"}},
        {"a/./b/../c.ans", {"a", "b", "c.ans"}},
        {"C:\\art\\x.ans", {"C:", "art", "x.ans"}},
        {"..", {}},
        {"", {}},
        {"...ans", {"...ans"}},
    };
    for (const auto& [Name, Parts] : Cases)
        EXPECT_EQ(EntryPathParts(Name), Parts) << Name;
}

} // namespace
