// Any settings file: every value reads without failing, and writing the font keys in place gives a
// file that the reader reads those values back from.
// Free of Qt: the settings stand on the core alone.
#include "fuzzassert.h"
#include "fuzzscratch.h"
#include "settingsfile.h"

#include <fstream>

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
    if (Text.find('\0') == std::string::npos) {
        FUZZ_CHECK(After.FontSize() == 42);
        FUZZ_CHECK(After.FontName() == "Px");
    }
    return 0;
}
