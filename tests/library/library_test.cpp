// The library on disk: adding folders and packs, adding them again, what is searched and found,
// and the library file itself when it is damaged, foreign, newer or cannot be written.
#include "../common/readrights.h"
#include "library_fixture.h"
#include "librarydb.h"
#include "librarylocation.h"
#include "scanner.h"
#include "search.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace LibraryTest;
using TestPacks::MakeZip;
namespace fs = std::filesystem;

namespace {

// A small collection: two packs, one inside a folder, and loose files.
void MakeCollection(const fs::path& Root) {
    Write(
        Root / "acid-0496.zip",
        Text(MakeZip({{"FILE_ID.DIZ", "ACiD Productions April 1996"},
                      {"lj-dark.ans", WithSauce("\x1b[1mDARK\x1b[0m side",
                                                {"Dark Side", "Lord Jazz", "ACiD Productions",
                                                 "19960412", "IBM VGA", 0x05})},
                      {"rm-moon.ans", WithSauce("moonlight", {"Moon", "RaD Man", "ACiD Productions",
                                                              "19960420", "IBM VGA50"})}})));
    Write(Root / "ice/ice-9601.zip",
          Text(MakeZip({{"ice-logo.bin", std::string("L\x0f"
                                                     "O\x0f"
                                                     "GO\x0f",
                                                     6)},
                        {"tw-cold.ans", WithSauce("cold", {"Cold", "Tempus", "iCE", "19970101",
                                                           "Amiga Topaz 1+"})}})));
    Write(Root / "loose/elite.asc",
          WithSauce("elite words", {"Elite", "Lord Jazz", "", "20011231"}));
    Write(Root / "loose/photo.png", "png");
}

std::vector<std::string> Found(LibraryDb& Db, const std::string& Query) {
    std::vector<std::string> Names;
    for (const auto& Hit : SearchLibrary(Db, ParseQuery(Query), 100).Hits)
        Names.push_back(Hit.Name);
    return Names;
}

using Names = std::vector<std::string>;

class Library : public testing::Test {
protected:
    void SetUp() override { MakeCollection(Dir / "art"); }
    std::string Art() const { return (Dir / "art").string(); }
    std::string DbPath() const { return (Dir / "db/library.sqlite").string(); }

    TempFolder Dir;
};

TEST_F(Library, SearchesByFieldsWordsAndNames) {
    LibraryDb Db(DbPath());
    const AddReport Report = AddToLibrary(Db, {Art()});
    EXPECT_EQ(Report.Files, 4u);
    EXPECT_EQ(Report.Read, 4u);
    EXPECT_EQ(Report.Pieces, 7u);
    EXPECT_TRUE(Report.Problems.empty());

    const std::pair<const char*, Names> Cases[] = {
        {"author:\"lord jazz\"", {"elite.asc", "lj-dark.ans"}},
        {"author:lord", {"elite.asc", "lj-dark.ans"}},
        {"group:acid", {"lj-dark.ans", "rm-moon.ans"}},
        {"april", {"FILE_ID.DIZ"}}, // the words of the pack's FILE_ID.DIZ
        {"group:acid year:1996 dark", {"lj-dark.ans"}},
        {"year:1997-2001", {"tw-cold.ans", "elite.asc"}},
        {"font:\"IBM VGA\"", {"lj-dark.ans", "rm-moon.ans"}},
        {"font:amiga", {"tw-cold.ans"}},
        {"format:bin", {"ice-logo.bin"}},
        {"format:png", {"photo.png"}},
        {"\"dark side\"", {"lj-dark.ans"}},
        {"moonl", {"rm-moon.ans"}},                    // a word of the art, as a prefix
        {"LOGO", {"ice-logo.bin"}},                    // a binary text file's characters
        {"ice-9601", {"ice-logo.bin", "tw-cold.ans"}}, // the pack's name
        {"title:elite", {"elite.asc"}},
        {"nothing-like-this", {}},
        {"author:\"x' OR 1=1 --\"", {}},
        {"'); DROP TABLE pieces; --", {}},
        {"", {}},
    };
    for (const auto& [Query, Wanted] : Cases) {
        Names Got = Found(Db, Query);
        Names Sorted = Wanted;
        std::sort(Got.begin(), Got.end());
        std::sort(Sorted.begin(), Sorted.end());
        EXPECT_EQ(Got, Sorted) << Query;
    }
    EXPECT_EQ(StatsOf(Db).Pieces, 7);
}

TEST_F(Library, GroupedByYearGroupAndAuthor) {
    LibraryDb Db(DbPath());
    AddToLibrary(Db, {Art()});
    const LibraryQuery Text = ParseQuery("format:a"); // the ANSI and ASCII pieces
    const auto Years = CountByGroup(Db, Text, LibraryGrouping::Year);
    ASSERT_EQ(Years.size(), 4u);
    EXPECT_EQ(Years[0].Key, "1996");
    EXPECT_EQ(Years[0].Count, 2);
    EXPECT_EQ(Years[3].Key, ""); // FILE_ID.DIZ has no record: last
    const auto Authors = CountByGroup(Db, Text, LibraryGrouping::Author);
    EXPECT_EQ(Authors[0].Key, "Lord Jazz");
    EXPECT_EQ(Authors[0].Count, 2);
    const auto Hits = SearchLibrary(Db, Text, 100, LibraryGrouping::Group).Hits;
    ASSERT_EQ(Hits.size(), 5u);
    EXPECT_EQ(Hits[0].Group, "ACiD Productions");
    EXPECT_EQ(Hits[2].Group, "iCE");
    EXPECT_EQ(ShownPlace(Hits[2]), Art() + "/ice/ice-9601.zip \u203A tw-cold.ans");
}

TEST_F(Library, AddedAgainReadsOnlyWhatChangedAndForgetsWhatIsGone) {
    LibraryDb Db(DbPath());
    AddToLibrary(Db, {Art()});
    const AddReport Same = AddToLibrary(Db, {Art() + "/"});
    EXPECT_EQ(Same.Read, 0u);
    EXPECT_EQ(Same.Unchanged, 4u);
    EXPECT_EQ(Same.Removed, 0u);

    fs::rename(Dir / "art/ice/ice-9601.zip", Dir / "art/loose/moved.zip"); // moved
    fs::remove(Dir / "art/acid-0496.zip");                                 // deleted
    Write(Dir / "art/loose/elite.asc", WithSauce("elite", {"Elite", "Somebody Else"}));
    const AddReport Changed = AddToLibrary(Db, {Art()});
    EXPECT_EQ(Changed.Read, 2u);
    EXPECT_EQ(Changed.Unchanged, 1u);
    EXPECT_EQ(Changed.Removed, 2u);
    EXPECT_EQ(Found(Db, "group:acid"), Names{});
    EXPECT_EQ(Found(Db, "author:lord"), Names{});
    const auto Cold = SearchLibrary(Db, ParseQuery("cold"), 10).Hits;
    ASSERT_EQ(Cold.size(), 1u);
    EXPECT_EQ(Cold[0].Path, Art() + "/loose/moved.zip");
    EXPECT_EQ(StatsOf(Db).Pieces, 4);
}

TEST_F(Library, AddingAFolderLeavesTheOthersAlone) {
    Write(Dir / "other/x.ans", "other words");
    LibraryDb Db(DbPath());
    AddToLibrary(Db, {Art(), (Dir / "other").string()});
    const AddReport Loose = AddToLibrary(Db, {Art() + "/loose"});
    EXPECT_EQ(Loose.Unchanged, 2u);
    EXPECT_EQ(Loose.Removed, 0u);
    EXPECT_EQ(StatsOf(Db).Pieces, 8);
}

TEST_F(Library, PacksThatCannotBeReadAreReportedEachTime) {
    Write(Dir / "art/broken.zip", TestPacks::Noise(500, 9));
    LibraryDb Db(DbPath());
    for (int Time = 0; Time < 2; ++Time) {
        const AddReport Report = AddToLibrary(Db, {Art()});
        ASSERT_EQ(Report.Problems.size(), 1u);
        EXPECT_NE(Report.Problems[0].find("broken.zip"), std::string::npos);
        EXPECT_EQ(Report.Pieces + Report.Unchanged, Time == 0 ? 7u : 5u);
    }
}

TEST_F(Library, ACancelledAddKeepsWhatItWroteAndTheNextOneGoesOn) {
    for (int I = 0; I < 60; ++I)
        Write(Dir / "art/many" / ("p" + std::to_string(I) + ".ans"), "piece " + std::to_string(I));
    LibraryDb Db(DbPath());
    std::atomic<bool> Cancel{false};
    AddOptions Options;
    Options.Threads = 1;
    Options.Cancel = &Cancel;
    size_t Seen = 0;
    Options.Progress = [&](const AddProgress&) {
        if (++Seen == 10) Cancel = true;
    };
    const AddReport Cut = AddToLibrary(Db, {Art()}, Options);
    EXPECT_TRUE(Cut.Cancelled);
    EXPECT_GE(Cut.Read, 10u);
    EXPECT_LT(Cut.Read, 64u);
    EXPECT_EQ(StatsOf(Db).Files, int64_t(Cut.Read));

    const AddReport Rest = AddToLibrary(Db, {Art()});
    EXPECT_EQ(Rest.Unchanged, Cut.Read);
    EXPECT_EQ(Rest.Read + Rest.Unchanged, 64u);
    EXPECT_EQ(StatsOf(Db).Files, 64);
}

// The files a library has committed, as another connection sees them; 0 before its tables exist.
int64_t Committed(const std::string& Path) {
    try {
        SqliteDb Db(Path, false);
        Statement Count(Db, "SELECT count(*) FROM sources");
        return Count.Step() ? Count.Integer(0) : 0;
    } catch (const SqlError&) {
        return 0;
    }
}

// The program killed in the middle of an add: the library opens, keeps what was committed, and the
// next add completes it.
TEST_F(Library, AKilledAddLeavesALibraryThatOpens) {
    for (int I = 0; I < 400; ++I)
        Write(Dir / "art/packs" / ("p" + std::to_string(I) + ".zip"),
              Text(MakeZip({{"a.ans", WithSauce("alpha " + TestPacks::Noise(20000, I), {"A"})},
                            {"b.ans", "beta"}})));
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        LibraryDb Db(DbPath());
        AddToLibrary(Db, {Art()});
        _exit(0);
    }
    // Killed as soon as a first batch is committed.
    for (int Wait = 0; Wait < 1000 && Committed(DbPath()) == 0; ++Wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(Child, SIGKILL);
    int Status = 0;
    waitpid(Child, &Status, 0);

    LibraryDb Db(DbPath());
    EXPECT_TRUE(Db.Notice().empty()) << Db.Notice();
    const int64_t Kept = StatsOf(Db).Files;
    EXPECT_GT(Kept, 0);
    const AddReport Rest = AddToLibrary(Db, {Art()});
    EXPECT_EQ(Rest.Unchanged, size_t(Kept));
    EXPECT_EQ(StatsOf(Db).Files, 404);
    EXPECT_EQ(StatsOf(Db).Pieces, 807);
}

// What is found at the library's path when it is opened.
struct FileCase {
    const char* Name;
    void (*Make)(const std::string& Path);
    const char* Why; // in the notice
};

void Garbage(const std::string& Path) {
    Write(Path, TestPacks::Noise(5000, 4));
}

void Foreign(const std::string& Path) {
    SqliteDb Db(Path, true);
    Db.Exec("CREATE TABLE cookies(name TEXT); INSERT INTO cookies VALUES ('x')");
}

// A library whose tables' pages were overwritten.
void Damaged(const std::string& Path) {
    {
        LibraryDb Db(Path);
        Db.Sql().Exec("PRAGMA journal_mode = DELETE");
        Statement Insert(Db.Sql(), "INSERT INTO sources(path, size, modified_ns, is_pack) "
                                   "VALUES (?1, 1, 1, 0)");
        Transaction Rows(Db.Sql());
        for (int I = 0; I < 2000; ++I)
            Insert.Bind(1, "/some/long/path/to/a/file/number/" + std::to_string(I)).Run();
        Rows.Commit();
    }
    std::fstream File(Path, std::ios::in | std::ios::out | std::ios::binary);
    File.seekp(4096 * 3);
    const std::string Noise = TestPacks::Noise(4096 * 4, 5);
    File.write(Noise.data(), std::streamsize(Noise.size()));
}

const FileCase FileCases[] = {
    {"Garbage", Garbage, "it is damaged"},
    {"AnotherProgramsDatabase", Foreign, "it is a database of another program"},
    {"DamagedPages", Damaged, "it is damaged"},
};

class LibraryFile : public testing::TestWithParam<FileCase> {};

TEST_P(LibraryFile, IsSetAsideAndANewLibraryStarted) {
    TempFolder Dir;
    const std::string Path = (Dir / "library.sqlite").string();
    GetParam().Make(Path);
    const uintmax_t Size = fs::file_size(Path);
    LibraryDb Db(Path);
    Db.CheckWhole(); // damage in the pages is found by reading them all
    EXPECT_NE(Db.Notice().find(Path), std::string::npos);
    EXPECT_NE(Db.Notice().find(GetParam().Why), std::string::npos) << Db.Notice();
    std::vector<fs::path> SetAside;
    for (const auto& Entry : fs::directory_iterator(Dir.Path))
        if (Entry.path().filename().string().rfind("library.sqlite.set-aside-", 0) == 0)
            SetAside.push_back(Entry.path());
    ASSERT_EQ(SetAside.size(), 1u);
    EXPECT_EQ(fs::file_size(SetAside[0]), Size);
    EXPECT_NE(Db.Notice().find(SetAside[0].string()), std::string::npos);
    EXPECT_EQ(StatsOf(Db).Pieces, 0);
    const LibraryDb Again(Path);
    EXPECT_TRUE(Again.Notice().empty());
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryFile, testing::ValuesIn(FileCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Opening reads only the first pages: damage further in is found when a search reads it, and the
// library is then set aside as when it is opened.
TEST(LibraryFile, DamageFoundInUseStartsANewLibrary) {
    TempFolder Dir;
    const std::string Path = (Dir / "library.sqlite").string();
    Damaged(Path);
    LibraryDb Db(Path);
    ASSERT_TRUE(Db.Notice().empty());
    try {
        StatsOf(Db);
        ADD_FAILURE() << "the damage was not found";
    } catch (const SqlError& E) {
        EXPECT_TRUE(LibraryDb::IsDamage(E)) << E.what();
        Db.StartAgain("it is damaged");
    }
    EXPECT_NE(Db.Notice().find(".set-aside-"), std::string::npos);
    EXPECT_EQ(StatsOf(Db).Files, 0);
}

TEST(LibraryFile, OfANewerVersionIsLeftAlone) {
    TempFolder Dir;
    const std::string Path = (Dir / "library.sqlite").string();
    { LibraryDb(Path).Sql().Exec("PRAGMA user_version = 99"); }
    EXPECT_THROW(LibraryDb{Path}, LibraryError);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path), fs::directory_iterator()), 1);
}

TEST(LibraryFile, ALocationThatCannotBeWrittenIsReported) {
    TempFolder Dir;
    fs::create_directories(Dir / "locked");
    fs::permissions(Dir / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    WithoutReadRights NotRoot;
    for (const std::string& Path :
         {(Dir / "locked/library.sqlite").string(), (Dir / "locked/sub/library.sqlite").string()}) {
        try {
            LibraryDb Db(Path);
            ADD_FAILURE() << Path << " opened";
        } catch (const LibraryError& E) {
            EXPECT_NE(std::string(E.what()).find((Dir / "locked").string()), std::string::npos)
                << E.what();
        }
    }
}

TEST(LibraryFile, DefaultPathFollowsXdgDataHome) {
    const char* Old = std::getenv("XDG_DATA_HOME");
    const std::string Saved = Old ? Old : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(DefaultLibraryPath(), "/data/home/quillomarde/library.sqlite");
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", getenv("HOME") ? getenv("HOME") : "/root", 1);
    EXPECT_EQ(DefaultLibraryPath(),
              std::string(getenv("HOME")) + "/.local/share/quillomarde/library.sqlite");
    if (Old)
        setenv("XDG_DATA_HOME", Saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The library a settings file names, as the window and quillomarde-library both find it.
TEST(LibraryFile, ANameInTheSettingsCountsFromTheSettingsFilesFolder) {
    const struct {
        const char* Settings;
        const char* Named;
        std::string Expected;
    } Cases[] = {
        {"/etc/q/settings.ini", "art.sqlite", "/etc/q/art.sqlite"},
        {"/etc/q/settings.ini", "sub/art.sqlite", "/etc/q/sub/art.sqlite"},
        {"/etc/q/settings.ini", "/data/art.sqlite", "/data/art.sqlite"},
        {"/settings.ini", "art.sqlite", "/art.sqlite"},
        {"settings.ini", "art.sqlite", "art.sqlite"},
        {"conf/settings.ini", "art.sqlite", "conf/art.sqlite"},
        {"/etc/q/settings.ini", "", DefaultLibraryPath()},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(LibraryFileNamed(C.Settings, C.Named), C.Expected)
            << C.Settings << " naming " << C.Named;
}

} // namespace
