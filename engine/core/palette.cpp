// Colour text and the palettes.
#include "palette.h"
#include "integertext.h"

const TDosColors BuiltInPalette = {{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {170, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

const std::array<std::string_view, 15> DefaultPaletteTexts = {
    "000,000,173", "000,170,000", "000,170,173", "173,000,000", "173,000,173",
    "173,85,000",  "173,170,173", "82,85,82",    "82,85,255",   "82,255,82",
    "82,255,255",  "255,82,85",   "255,85,255",  "255,255,82",  "255,255,255",
};

TDosColor StrToDosColor(std::string_view S) {
    uint8_t Channels[3] = {0, 0, 0};
    size_t Start = 0;
    for (int Field = 0; Field < 3; ++Field) {
        if (Start > S.size()) return TDosColor{}; // fewer than three fields
        const size_t Separator = S.find_first_of(",;", Start);
        const size_t End = Separator == std::string_view::npos ? S.size() : Separator;
        const std::optional<int32_t> Value = StrToInt(S.substr(Start, End - Start));
        if (!Value) return TDosColor{};
        Channels[Field] = uint8_t(uint32_t(*Value) & 0xFF);
        Start = End + 1;
    }
    return TDosColor{Channels[0], Channels[1], Channels[2]};
}

TDosColors DefaultPalette() {
    TDosColors Palette{};
    for (size_t Entry = 1; Entry < Palette.size(); ++Entry)
        Palette[Entry] = StrToDosColor(DefaultPaletteTexts[Entry - 1]);
    return Palette;
}
