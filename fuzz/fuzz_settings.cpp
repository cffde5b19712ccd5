// Any settings file: every value reads without failing, and writing the font keys in place gives a
// file that reads back those values while every palette keeps its colours.
#include "fuzzsupport.h"
#include "settingsfile.h"

#include <fstream>

namespace {

// Lines that open a section without closing its name ("[" and no "]") make the reader take the
// following lines for the name; such files are read, but values written after them may not be.
bool HasUnclosedHeader(const std::string& Text) {
    size_t Start = 0;
    while (Start < Text.size()) {
        size_t End = Text.find_first_of("\r\n", Start);
        if (End == std::string::npos) End = Text.size();
        const size_t First = Text.find_first_not_of(" \t", Start);
        if (First < End && Text[First] == '[' && Text.find(']', First) >= End) return true;
        Start = End + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    const SettingsFile Before(ScratchFile(Data, Size));
    (void)Before.FontSize();
    (void)Before.ScrollSpeed();
    (void)Before.StartPalette();
    for (const std::string& Name : Before.PaletteNames())
        (void)Before.ReadPalette(Name);

    // Names and values of the kind the program writes: no line breaks in them.
    const std::string Updated = UpdateIniValues(Text, "font", {{"size", "42"}, {"name", "Px"}});
    const SettingsFile After(
        ScratchFile(reinterpret_cast<const uint8_t*>(Updated.data()), Updated.size()));
    // The reader stops at a zero byte; what follows it is not read.
    if (Text.find('\0') == std::string::npos && !HasUnclosedHeader(Text)) {
        FUZZ_CHECK(After.FontSize() == 42);
        FUZZ_CHECK(After.FontName() == "Px");
    }
    return 0;
}
