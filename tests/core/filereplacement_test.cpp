// A file's content replaced by a new file renamed over its name, or in place: written into the
// file itself, which whoever holds it open reads back through its own handle.
#include "core_fixture.h"
#include "filereplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

// The whole file as a reader that opened it before reads it through its own handle.
std::string ReadHeld(int Handle) {
    std::string Bytes;
    char Buffer[4096];
    for (ssize_t Count; (Count = ::pread(Handle, Buffer, sizeof Buffer, off_t(Bytes.size()))) > 0;)
        Bytes.append(Buffer, size_t(Count));
    return Bytes;
}

bool IsRegular(const std::string& Name) {
    struct stat Info {};
    return ::lstat(Name.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

TEST(FileReplacementTest, InPlaceWritesIntoTheHeldFileOnlyOnCommit) {
    const std::string Old = "an older and longer content";
    enum class Before { Held, Missing, Pipe };
    const struct {
        const char* What;
        Replacement How;
        Before There;
        std::string HeldAfter; // what a handle opened before reads after Commit, when one is
    } Cases[] = {
        {"renamed over a held file", Replacement::Renamed, Before::Held, Old},
        {"synced, renamed over a held file", Replacement::Synced, Before::Held, Old},
        {"in place, a held file", Replacement::InPlace, Before::Held, "new bytes"},
        {"in place, no file yet", Replacement::InPlace, Before::Missing, ""},
        {"in place, a pipe: renamed over", Replacement::InPlace, Before::Pipe, ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        TempFolder Folder;
        const std::string Name = Folder.Path("out");
        int Held = -1;
        if (C.There == Before::Held) {
            Folder.Write("out", Old);
            Held = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(Held, 0);
        } else if (C.There == Before::Pipe) {
            ASSERT_EQ(::mkfifo(Name.c_str(), 0600), 0);
        }
        { // never committed: the file is as it was
            FileReplacement Unfinished(Name, C.How);
            EXPECT_TRUE(Unfinished.Write("partial", 7));
        }
        if (Held >= 0) {
            EXPECT_EQ(ReadHeld(Held), Old);
        }
        EXPECT_EQ(IsRegular(Name), C.There == Before::Held);

        FileReplacement File(Name, C.How);
        EXPECT_TRUE(File.Write("new ", 4));
        EXPECT_TRUE(File.Write("bytes", 5));
        ASSERT_TRUE(File.Commit()) << File.Reason();
        EXPECT_TRUE(IsRegular(Name));
        EXPECT_EQ(ReadAll(Name), "new bytes");
        if (Held >= 0) {
            EXPECT_EQ(ReadHeld(Held), C.HeldAfter);
            ::close(Held);
        }
        const auto Entries = std::filesystem::directory_iterator(Folder.Path(""));
        EXPECT_EQ(std::distance(begin(Entries), end(Entries)), 1) << "a temporary file was left";
    }
}

TEST(FileReplacementTest, InPlaceInAFolderThatIsNotThereFailsOnCommit) {
    TempFolder Folder;
    FileReplacement File(Folder.Path("no/such/folder/out"), Replacement::InPlace);
    EXPECT_TRUE(File.Write("x", 1));
    EXPECT_FALSE(File.Commit());
    EXPECT_NE(File.Reason(), "");
}

} // namespace
