// settings.ini: the drawing font, the auto-scroll period, the start palette and named palettes.
// Sections and keys are matched without regard to case; a missing or unreadable file reads as
// empty, so every value takes its default.
#pragma once

#include "drawingsettings.h"
#include "palette.h"
#include "settingslocation.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

constexpr int DefaultScrollSpeed = 30; // milliseconds per auto-scroll step
constexpr int DefaultPlaySpeed = 9600; // bits a second of playback
constexpr const char* DefaultPaletteName = "default";

// How fast auto-scroll and the slideshow move down the art: medium is the pixels a step that
// "scroll_speed" times; slow is half of them, fast three times as many.
enum class ScrollPace { Slow, Medium, Fast };
// "slow", "medium" or "fast".
const char* ScrollPaceName(ScrollPace Pace);

class SettingsFile {
public:
    explicit SettingsFile(const std::string& FileName);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // "font"/"size" as written (the size field brings it within its range).
    int FontSize() const;
    std::string FontName() const;
    int ScrollSpeed() const;
    // "main"/"pallete": the palette to start with.
    std::string StartPalette() const;
    // "main"/"as_art_asks": draw as the art's SAUCE record asks (1), or not (0, the default).
    bool AsArtAsks() const;
    // "main"/"left_pane": the width of the window's left pane in pixels; 0 when the file does not
    // say (the designed width).
    int LeftPaneWidth() const;
    // "main"/"play_speed": the bits a second Play draws art at, 0 for as fast as it draws; the
    // default for a value that is missing or below 0.
    int PlaySpeed() const;
    // "main"/"scroll_pace": slow, medium or fast, in any case; medium when missing or unknown.
    ScrollPace Pace() const;
    // "main"/"library": the collection library's database file; "" when the file does not say
    // (the library then lives in the user's data folder).
    std::string LibraryFile() const;

    bool HasSection(const std::string& Name) const;
    // Every section but "font" and "main", in file order, named as written.
    std::vector<std::string> PaletteNames() const;
    // The 16 colours of a palette section, keys "00" to "15"; black where missing or unreadable.
    TDosColors ReadPalette(const std::string& Name) const;
    // What a freshly started viewer draws with: the font and size as written, the start palette
    // (the default one when the file has no such section), and whether it draws as the art asks.
    DrawingSettings Drawing() const;

private:
    std::string Text(const char* Section, const char* Key, const std::string& Default) const;
    int WholeNumber(const char* Section, const char* Key, int Default) const;

    struct Ini;
    std::unique_ptr<Ini> Data;
};

// What a save changes in the settings file: each value given, under its section and key.
// Every member starts empty, so that a change names only what it sets: {.Pace = ScrollPace::Fast}.
struct SettingsChange {
    std::optional<int> FontSize{};         // "font"/"size"
    std::optional<std::string> FontName{}; // "font"/"name"
    std::optional<bool> AsArtAsks{};       // "main"/"as_art_asks", 1 or 0
    std::optional<int> LeftPane{};         // "main"/"left_pane"
    std::optional<int> PlaySpeed{};        // "main"/"play_speed"
    std::optional<ScrollPace> Pace{};      // "main"/"scroll_pace"
};

// Writes the values Change gives into the file Place writes, keeping everything else in it; before
// that file exists, it starts as a copy of the file read until then, in a folder made when
// missing. Throws std::runtime_error (or FileError) naming the file and the reason when it cannot
// be read or written; the file is then left as it was.
void SaveSettings(const SettingsPlace& Place, const SettingsChange& Change);

// The INI text with the keys of Section set to the values given: every line that holds one of the
// keys in a section of that name (both matched without regard to case) gets the new value, keeping
// its key as written; keys the section lacks are added to it; a missing section is added at the
// end. Every other byte stays as it was.
std::string UpdateIniValues(const std::string& Text, const std::string& Section,
                            const std::vector<std::pair<std::string, std::string>>& Values);

// "default" in any case names the default palette.
bool IsDefaultPaletteName(const std::string& Name);

// The palette a name stands for: the default palette, or the file's section of that name.
TDosColors PaletteByName(const SettingsFile& Settings, const std::string& Name);
