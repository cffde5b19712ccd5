// The settings file: values read with their defaults and case rules, and values written in place.
#include "../core/tempfolder.h"
#include "settingsfile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Tests reading through SettingsFile and writing through UpdateIniValues, which turns one text
// into another, and SaveSettings, which does so on disk. The reading tests write a small file and
// compare each value with what the text or the default gives. The saving tests build a new
// SettingsFile after each save, so that what they check comes from the disk and not from an object
// made earlier. Where one name is both read and written, the save updates the file in place.
TEST(SettingsFile, MissingFileGivesEveryDefault) {
    TempFolder Folder;
    const SettingsFile S(Folder.Path("none.ini"));
    EXPECT_EQ(S.FontSize(), 18);
    EXPECT_EQ(S.FontName(), "Classic Console");
    EXPECT_EQ(S.ScrollSpeed(), 30);
    EXPECT_EQ(S.PlaySpeed(), 9600);
    EXPECT_EQ(S.StartPalette(), "default");
    EXPECT_TRUE(S.PaletteNames().empty());
}

TEST(SettingsFile, SectionsAndKeysIgnoreCaseAndPalettesKeepFileOrder) {
    TempFolder Folder;
    const SettingsFile S(Folder.Write("s.ini", "[Zeta]\n00=1,2,3\n[FONT]\nSize=$10\nNAME=Px\n"
                                               "[MAIN]\nScroll_Speed=x\nPALLETE=zeta\n[alpha]\n"
                                               "07=7,7,7\n08=bad\n"));
    // A value starting with $ is hexadecimal: $10 is 1 * 16 + 0 = 16.
    EXPECT_EQ(S.FontSize(), 16);
    EXPECT_EQ(S.FontName(), "Px");
    // The value x is no number, so the default of 30 stands.
    EXPECT_EQ(S.ScrollSpeed(), 30);
    EXPECT_EQ(S.StartPalette(), "zeta");
    EXPECT_TRUE(S.HasSection("ZETA"));
    // Names keep the spelling of their section headers, and the font and main sections are not
    // palettes.
    EXPECT_EQ(S.PaletteNames(), (std::vector<std::string>{"Zeta", "alpha"}));
    const TDosColors Alpha = S.ReadPalette("ALPHA");
    EXPECT_EQ(Alpha[7], (TDosColor{7, 7, 7}));
    // An entry that cannot be read as a colour stays as an empty TDosColor, and entry 7 before it
    // is still taken.
    EXPECT_EQ(Alpha[8], TDosColor{});
    // The file has no section of this name, so the built-in palette is given, whatever the case of
    // the name asked for.
    EXPECT_EQ(PaletteByName(S, "Default"), DefaultPalette());
}

TEST(UpdateIniValues, ChangesOnlyTheValues) {
    struct Row {
        const char* Name;
        std::string Before, After;
    };
    const std::vector<std::pair<std::string, std::string>> Font = {{"size", "20"}, {"name", "Px"}};
    // What is replaced is rewritten whole: " SIZE = 12" becomes "SIZE=20", keeping the key's case
    // and the CR LF but losing the spaces. A last line without an end gets one before a new
    // section is added. In the last row size is set in both [font] sections, while the missing
    // name is added to the first only.
    for (const Row& R : std::vector<Row>{
             {"empty", "", "[font]\nsize=20\nname=Px\n"},
             {"no font section", "[main]\nx=1", "[main]\nx=1\n\n[font]\nsize=20\nname=Px\n"},
             {"in place, any case",
              "; comment\r\n[Font]\r\n SIZE = 12\r\nName=Old\r\n\r\n[main]\r\njunk line\r\n",
              "; comment\r\n[Font]\r\nSIZE=20\r\nName=Px\r\n\r\n[main]\r\njunk line\r\n"},
             {"missing key added to the section", "[font]\nsize=1\n\n[x]\n",
              "[font]\nsize=20\nname=Px\n\n[x]\n"},
             {"every occurrence", "[font]\nsize=1\n[font]\nsize=2\n",
              "[font]\nsize=20\nname=Px\n[font]\nsize=20\n"}}) {
        EXPECT_EQ(UpdateIniValues(R.Before, "font", Font), R.After) << R.Name;
    }
}

} // namespace

namespace {

// Inputs the fuzzer once found: settings files on which writing the font keys in place gave a file
// that the reader did not read them back from.
TEST(UpdateIniValues, FuzzFindingsReadBackWhatWasWritten) {
    // The folder is found from the source directory given at build time, so the test does not
    // depend on where it is run.
    const std::filesystem::path Findings =
        std::filesystem::path(QUILLOMARDE_SOURCE_DIR) / "fuzz/regressions/settings";
    std::vector<std::filesystem::path> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Findings))
        if (Entry.is_regular_file()) Names.push_back(Entry.path());
    // A directory is listed in no particular order; sorting makes failures come in the same order
    // on each run.
    std::sort(Names.begin(), Names.end());
    // Without this an empty folder would pass, as the loop below would check nothing.
    ASSERT_FALSE(Names.empty());
    TempFolder Folder;
    for (const std::filesystem::path& Name : Names) {
        // Binary mode and stream buffer iterators take the bytes as they are, white space and line
        // ends included.
        std::ifstream File(Name, std::ios::binary);
        ASSERT_TRUE(File.is_open());
        const std::string Text{std::istreambuf_iterator<char>(File), {}};
        const std::string Updated = UpdateIniValues(Text, "font", {{"size", "42"}, {"name", "Px"}});
        // The same s.ini is replaced for each input, so After has to be built after the write.
        const SettingsFile After(Folder.Write("s.ini", Updated));
        EXPECT_EQ(After.FontSize(), 42) << Name.filename();
        EXPECT_EQ(After.FontName(), "Px") << Name.filename();
    }
}

TEST(SettingsFile, DrawingAsTheArtAsksIsOffUnlessTheFileSaysSo) {
    TempFolder Folder;
    const std::string Name = Folder.Write("settings.ini", "[main]\nscroll_speed=5\n");
    EXPECT_FALSE(SettingsFile(Name).AsArtAsks());
    // Reading and writing the same name makes this an update in place; scroll_speed, which is not
    // given, must come through it unchanged.
    SaveSettings({Name, Name}, {.AsArtAsks = true});
    EXPECT_TRUE(SettingsFile(Name).AsArtAsks());
    EXPECT_EQ(SettingsFile(Name).ScrollSpeed(), 5);
    SaveSettings({Name, Name}, {.AsArtAsks = false});
    EXPECT_FALSE(SettingsFile(Name).AsArtAsks());
}

// The speed of Play: as saved, 0 (as fast as it draws) included; the default for one below 0.
TEST(SettingsFile, PlaySpeedReadsBackAsSaved) {
    TempFolder Folder;
    const std::string Name = Folder.Write("settings.ini", "[main]\nplay_speed=-5\n");
    EXPECT_EQ(SettingsFile(Name).PlaySpeed(), 9600);
    // Each speed differs from the one in the file before it, so a save that wrote nothing would be
    // noticed. The 0 shows that a given zero is not taken for a value left out.
    for (const int Speed : {0, 300, 115200}) {
        SaveSettings({Name, Name}, {.PlaySpeed = Speed});
        EXPECT_EQ(SettingsFile(Name).PlaySpeed(), Speed);
    }
}

// The scroll pace: medium for a missing or unknown value, any case read, each pace kept as saved
// beside the auto-scroll period.
TEST(SettingsFile, ScrollPaceReadsBackAsSaved) {
    TempFolder Folder;
    const std::string Name = Folder.Write("settings.ini", "[main]\nscroll_speed=5\n");
    EXPECT_EQ(SettingsFile(Name).Pace(), ScrollPace::Medium);
    Folder.Write("settings.ini", "[MAIN]\nScroll_Pace=FAST\n");
    EXPECT_EQ(SettingsFile(Name).Pace(), ScrollPace::Fast);
    Folder.Write("settings.ini", "[main]\nscroll_pace=quick\nscroll_speed=5\n");
    EXPECT_EQ(SettingsFile(Name).Pace(), ScrollPace::Medium);
    // The file now reads as Medium because of the unknown "quick". Starting with Slow and ending
    // with Medium makes each save change the pace read, so none passes by chance.
    for (const ScrollPace Pace : {ScrollPace::Slow, ScrollPace::Fast, ScrollPace::Medium}) {
        SaveSettings({Name, Name}, {.Pace = Pace});
        EXPECT_EQ(SettingsFile(Name).Pace(), Pace);
        EXPECT_EQ(SettingsFile(Name).ScrollSpeed(), 5);
    }
}

} // namespace
