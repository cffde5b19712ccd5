// Saving the settings file: a link is followed to the file it leads to, and a save that fails says
// which file and why, and leaves the file as it was, with nothing beside it.
#include "../common/readrights.h"
#include "../core/tempfolder.h"
#include "artfile.h"
#include "settingsfile.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace {

// Checks how SaveSettings treats the file system: links, access modes and what is left behind.
// Both tests save a font size, then compare the file's whole text and use EntriesIn to see that
// the folder holds the settings file alone. The count opens the folder anew on each call and
// includes names starting with a dot, so a hidden leftover would be counted too.
size_t EntriesIn(const std::string& Folder) {
    const auto Entries = std::filesystem::directory_iterator(Folder);
    return size_t(std::distance(begin(Entries), end(Entries)));
}

TEST(SettingsWriting, ALinkIsFollowedAndStaysALink) {
    TempFolder Folder;
    std::filesystem::create_directory(Folder.Path("kept"));
    const std::string Target = Folder.Write("kept/settings.ini", "[main]\nscroll_speed=5\n");
    const std::string Link = Folder.Path("settings.ini");
    // The target is relative, so it is resolved from the folder holding the link, not from the
    // current one.
    std::filesystem::create_symlink("kept/settings.ini", Link);
    SaveSettings({Link, Link}, {.FontSize = 20});
    // A save that put a new file in place of the link would fail here, even with the right text.
    EXPECT_TRUE(std::filesystem::is_symlink(Link));
    EXPECT_EQ(ReadWholeFile(Target), "[main]\nscroll_speed=5\n\n[font]\nsize=20\n");
    EXPECT_EQ(EntriesIn(Folder.Path("kept")), 1u) << "a temporary file was left";
}

TEST(SettingsWriting, AFailedSaveNamesTheFileAndLeavesItAsItWas) {
    const std::string Old = "[font]\nsize=12\n";
    const struct {
        const char* What;
        mode_t FolderMode, FileMode;
        const char* Reason;
    } Cases[] = {
        {"a file that may not be written", 0777, 0444, "is not writable"},
        {"a folder that may not be written", 0555, 0666, "Permission denied"},
    };
    // In the first case the folder would allow the file to be replaced, yet the file's own mode
    // 0444 must stop the save. In the second the file is writable and the folder is what refuses.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        TempFolder Folder;
        const std::string Name = Folder.Write("settings.ini", Old);
        ASSERT_EQ(::chmod(Name.c_str(), C.FileMode), 0);
        ASSERT_EQ(::chmod(Folder.Path("").c_str(), C.FolderMode), 0);
        try {
            // It lives inside the try block, so it is destroyed before the handler and the chmod
            // below run.
            const WithoutReadRights Unprivileged; // root writes whatever the modes say
            SaveSettings({Name, Name}, {.FontSize = 20});
            ADD_FAILURE() << "saved";
        } catch (const std::runtime_error& Error) {
            const std::string Message = Error.what();
            // rfind from position 0 matches at the start only, so this asks whether the message
            // begins with that text.
            EXPECT_EQ(Message.rfind("Cannot write \"" + Name + "\": ", 0), 0u) << Message;
            EXPECT_NE(Message.find(C.Reason), std::string::npos) << Message;
        }
        // Under mode 0555 an ordinary user could not delete the file in the folder afterwards.
        ASSERT_EQ(::chmod(Folder.Path("").c_str(), 0700), 0);
        EXPECT_EQ(ReadWholeFile(Name), Old);
        EXPECT_EQ(EntriesIn(Folder.Path("")), 1u) << "a temporary file was left";
    }
}

} // namespace
