// The 16-colour palette: colour types, the built-in and default palettes, and the parser of
// colour text such as "173,85,000".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct TDosColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;

    bool operator==(const TDosColor&) const = default;
};

// Indexed by the 4-bit colour numbers of the attribute byte: 0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 brown, 7 light grey, then the bright half 8..15.
using TDosColors = std::array<TDosColor, 16>;

// The palette a new engine starts with.
extern const TDosColors BuiltInPalette;

// The texts that make up the default palette, entries 1 to 15 (entry 0 is black).
extern const std::array<std::string_view, 15> DefaultPaletteTexts;

// The default palette: black, then DefaultPaletteTexts read by StrToDosColor.
TDosColors DefaultPalette();

// Reads "R,G,B" (commas or semicolons). Any unreadable field gives black for the whole colour.
TDosColor StrToDosColor(std::string_view S);

// The canvas colour of an entry: red in the lowest byte.
inline uint32_t DosColorValue(TDosColor C) {
    return uint32_t(C.Red) | uint32_t(C.Green) << 8 | uint32_t(C.Blue) << 16;
}
