// Where the settings are: the user's file, the defaults beside the program until it exists, a
// build's own file, a file named; and the first save, which copies the defaults.
#include "../core/tempfolder.h"
#include "artfile.h"
#include "settingsfile.h"
#include "settingslocation.h"

#include <cstdlib>

namespace {

// Checks the choice of settings file in two parts, then the saving that follows from it.
// ChooseSettingsPlace is given findings already made, so its table needs no files on disk;
// UserSettingsFile is tried by changing the environment. The last tests pass a SettingsPlace to
// SaveSettings: the text comes from Read, the result goes to Write, and Read stays untouched when
// the two differ.
TEST(SettingsLocation, ChoosesWhereToReadAndWrite) {
    const std::string Beside = "/opt/q/bin/settings.ini", User = "/home/u/.config/q/settings.ini";
    struct Case {
        const char* What;
        SettingsFound Found;
        SettingsPlace Expected;
    };
    const Case Cases[] = {
        {"a file named is read and written whatever else is found",
         {"/x.ini", Beside, true, true, User, true},
         {"/x.ini", "/x.ini"}},
        {"a build's own writable file", {"", Beside, true, true, User, true}, {Beside, Beside}},
        {"installed: the user's file", {"", Beside, true, false, User, true}, {User, User}},
        {"installed, first run: the defaults, written to the user's file",
         {"", Beside, true, false, User, false},
         {Beside, User}},
        {"no file anywhere: nothing to read", {"", Beside, false, false, User, false}, {"", User}},
        {"no file beside a writable folder: the user's file",
         {"", Beside, false, true, User, true},
         {User, User}},
    };
    for (const Case& C : Cases) {
        const SettingsPlace Place = ChooseSettingsPlace(C.Found);
        EXPECT_EQ(Place.Read, C.Expected.Read) << C.What;
        EXPECT_EQ(Place.Write, C.Expected.Write) << C.What;
    }
}

TEST(SettingsLocation, UserFileFollowsXdgConfigHome) {
    // Both old values are copied into strings, since setenv may invalidate what getenv returned.
    // OldConfig itself serves later only to tell whether the variable was set.
    const std::string OldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* OldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string KeptConfig = OldConfig ? OldConfig : "";
    ::setenv("HOME", "/home/u", 1);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(UserSettingsFile(), "/cfg/quillomarde/settings.ini");
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1); // not absolute: to be ignored
    EXPECT_EQ(UserSettingsFile(), "/home/u/.config/quillomarde/settings.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserSettingsFile(), "/home/u/.config/quillomarde/settings.ini");
    ::setenv("HOME", OldHome.c_str(), 1);
    // If the variable was not set at the start, the unsetenv above has already put that state
    // back.
    if (OldConfig) ::setenv("XDG_CONFIG_HOME", KeptConfig.c_str(), 1);
}

// The folders on the way to the written file do not exist yet, so the save has to make them.
TEST(SettingsLocation, FirstSaveCopiesTheDefaultsIntoANewFolderAndLeavesThemAsTheyWere) {
    TempFolder Folder;
    const std::string Defaults = "[main]\npallete=Amber\n[Amber]\n07=255,176,0\n";
    const SettingsPlace Place{Folder.Write("settings.ini", Defaults),
                              Folder.Path("home/.config/quillomarde/settings.ini")};
    // Values not named here must not reach the file: the exact text expected below has a [font]
    // section and no as_art_asks.
    SaveSettings(Place, {.FontSize = 12, .FontName = "Px IBM VGA8"});
    EXPECT_EQ(ReadWholeFile(Place.Read), Defaults);
    EXPECT_EQ(ReadWholeFile(Place.Write), Defaults + "\n[font]\nsize=12\nname=Px IBM VGA8\n");
    // From now on the user's file is the one read and updated.
    const SettingsPlace Later{Place.Write, Place.Write};
    // This save gives no font, so size 12 from the first save must survive it, as must the palette
    // copied from the defaults.
    SaveSettings(Later, {.AsArtAsks = true});
    const SettingsFile Saved(Later.Read);
    EXPECT_TRUE(Saved.AsArtAsks());
    EXPECT_EQ(Saved.FontSize(), 12);
    EXPECT_EQ(Saved.StartPalette(), "Amber");
    EXPECT_EQ(ReadWholeFile(Place.Read), Defaults);
}

// With an empty Read the text starts from nothing, so [main] is the first line, with no blank line
// before it.
TEST(SettingsLocation, FirstSaveWithNothingToReadWritesOnlyTheValues) {
    TempFolder Folder;
    const SettingsPlace Place{"", Folder.Path("new/settings.ini")};
    SaveSettings(Place, {.AsArtAsks = true});
    EXPECT_EQ(ReadWholeFile(Place.Write), "[main]\nas_art_asks=1\n");
}

} // namespace
