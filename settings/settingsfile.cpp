/*
 * Reads the settings from an INI file and saves changes to it. The constructor parses the file
 * once into memory, and the getters look values up there, falling back to a default when a key is
 * missing. Saving does not pass through that object: SaveSettings takes the file's text afresh and
 * edits single keys in it, so a SettingsFile made before a save keeps the old values.
 */
#include "settingsfile.h"
#include "artfile.h"
#include "filenames.h"
#include "integertext.h"
#include "settingswriting.h"
#include "simpleini.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <list>

namespace {

// What can be read of the file; a missing or unreadable file reads as empty.
std::string ReadIfPossible(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

} // namespace

// Defined here, so that the header can do with a declaration and needs nothing of the INI parser.
struct SettingsFile::Ini {
    CSimpleIniA Values;
};

SettingsFile::SettingsFile(const std::string& FileName) : Data(std::make_unique<Ini>()) {
    const std::string Text = ReadIfPossible(FileName);
    // A negative result is an error. Reset drops whatever was loaded by then, so that the defaults
    // apply throughout.
    if (Data->Values.LoadData(Text.data(), Text.size()) < 0) Data->Values.Reset();
}

// Defaulted here, where Ini is complete, because unique_ptr needs the whole type to delete it.
SettingsFile::~SettingsFile() = default;

// Default stands in for a missing key only; a key with an empty value gives "".
std::string SettingsFile::Text(const char* Section, const char* Key,
                               const std::string& Default) const {
    const char* Value = Data->Values.GetValue(Section, Key, nullptr);
    return Value ? std::string(Value) : Default;
}

// Default is used both for a missing key and for text that StrToInt gives no number for.
int SettingsFile::WholeNumber(const char* Section, const char* Key, int Default) const {
    const char* Value = Data->Values.GetValue(Section, Key, nullptr);
    return Value ? StrToInt(Value).value_or(Default) : Default;
}

int SettingsFile::FontSize() const {
    return WholeNumber("font", "size", DefaultFontSize);
}

std::string SettingsFile::FontName() const {
    return Text("font", "name", DefaultFontName);
}

bool SettingsFile::AsArtAsks() const {
    return WholeNumber("main", "as_art_asks", 0) != 0;
}

int SettingsFile::LeftPaneWidth() const {
    return std::max(0, WholeNumber("main", "left_pane", 0));
}

// A negative speed counts as not set and gives the default, while 0 is kept.
int SettingsFile::PlaySpeed() const {
    const int Speed = WholeNumber("main", "play_speed", DefaultPlaySpeed);
    return Speed < 0 ? DefaultPlaySpeed : Speed;
}

// Used for saving as well as by Pace for reading, so the two agree on the names. Medium shares the
// final return with values outside the enum.
const char* ScrollPaceName(ScrollPace Pace) {
    switch (Pace) {
    case ScrollPace::Slow: return "slow";
    case ScrollPace::Fast: return "fast";
    case ScrollPace::Medium: break;
    }
    return "medium";
}

// Case does not matter: "FAST" matches "fast". A missing or unknown name gives Medium.
ScrollPace SettingsFile::Pace() const {
    const std::string Name = UpperCaseAscii(Text("main", "scroll_pace", ""));
    for (ScrollPace Pace : {ScrollPace::Slow, ScrollPace::Fast})
        if (Name == UpperCaseAscii(ScrollPaceName(Pace))) return Pace;
    return ScrollPace::Medium;
}

std::string SettingsFile::LibraryFile() const {
    return Text("main", "library", "");
}

int SettingsFile::ScrollSpeed() const {
    return WholeNumber("main", "scroll_speed", DefaultScrollSpeed);
}

std::string SettingsFile::StartPalette() const {
    return Text("main", "pallete", DefaultPaletteName);
}

bool SettingsFile::HasSection(const std::string& Name) const {
    return Data->Values.GetSection(Name.c_str()) != nullptr;
}

std::vector<std::string> SettingsFile::PaletteNames() const {
    CSimpleIniA::TNamesDepend Sections;
    Data->Values.GetAllSections(Sections);
    // Puts the sections in the order they have in the file.
    Sections.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> Names;
    for (const CSimpleIniA::Entry& Section : Sections) {
        const std::string Name = Section.pItem;
        const std::string Upper = UpperCaseAscii(Name);
        // Each section but font and main counts as a palette. The empty name belongs to keys that
        // stand before the first section.
        if (!Name.empty() && Upper != "FONT" && Upper != "MAIN") Names.push_back(Name);
    }
    return Names;
}

TDosColors SettingsFile::ReadPalette(const std::string& Name) const {
    TDosColors Palette{};
    for (size_t Index = 0; Index < Palette.size(); ++Index) {
        // Keys have two digits: index 7 reads "07" and index 12 reads "12". A missing key reads as
        // "0".
        const char Key[] = {char('0' + Index / 10), char('0' + Index % 10), '\0'};
        Palette[Index] = StrToDosColor(Text(Name.c_str(), Key, "0"));
    }
    return Palette;
}

namespace {

// The text a save starts from: the file written, or before it exists the file read until then. A
// file that exists but cannot be read throws: it is not replaced by one holding only the new
// values.
std::string TextToUpdate(const SettingsPlace& Place) {
    if (NameExists(Place.Write)) return ReadWholeFile(Place.Write);
    if (NameExists(Place.Read)) return ReadWholeFile(Place.Read);
    return {};
}

} // namespace

// Only the fields set in Change are written; a font size of 14 alone sets size=14 under [font] and
// leaves other keys alone. All editing is done in memory, so a failure to read the old text throws
// before anything is written.
void SaveSettings(const SettingsPlace& Place, const SettingsChange& Change) {
    std::vector<std::pair<std::string, std::string>> Font, Main;
    if (Change.FontSize) Font.emplace_back("size", std::to_string(*Change.FontSize));
    if (Change.FontName) Font.emplace_back("name", *Change.FontName);
    if (Change.AsArtAsks) Main.emplace_back("as_art_asks", *Change.AsArtAsks ? "1" : "0");
    if (Change.LeftPane) Main.emplace_back("left_pane", std::to_string(*Change.LeftPane));
    if (Change.PlaySpeed) Main.emplace_back("play_speed", std::to_string(*Change.PlaySpeed));
    if (Change.Pace) Main.emplace_back("scroll_pace", ScrollPaceName(*Change.Pace));
    std::string Text = TextToUpdate(Place);
    if (!Font.empty()) Text = UpdateIniValues(Text, "font", Font);
    // Works on the text the font update returned, so both changes end up in one write.
    if (!Main.empty()) Text = UpdateIniValues(Text, "main", Main);
    MakeFolderOf(Place.Write);
    WriteSettingsText(Place.Write, Text);
}

bool IsDefaultPaletteName(const std::string& Name) {
    return UpperCaseAscii(Name) == "DEFAULT";
}

// The default name gives the built-in palette without a look at the file, even if a section there
// has that name.
TDosColors PaletteByName(const SettingsFile& Settings, const std::string& Name) {
    return IsDefaultPaletteName(Name) ? DefaultPalette() : Settings.ReadPalette(Name);
}

DrawingSettings SettingsFile::Drawing() const {
    const std::string Start = StartPalette();
    // A start palette with no section is replaced by the default; ReadPalette would otherwise fill
    // each colour from "0".
    const bool Known = IsDefaultPaletteName(Start) || HasSection(Start);
    return {FontName(), FontSize(), PaletteByName(*this, Known ? Start : DefaultPaletteName),
            AsArtAsks()};
}
