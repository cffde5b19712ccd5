// Colour text and the palettes.
#include "palette.h"
#include "tansiscreenpaintbox.h"

#include <cstdlib>
#include <limits>
#include <optional>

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

namespace {

int DigitValue(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return 99;
}

// The integer syntax of colour fields: leading blanks and tabs, an optional sign, then decimal
// digits, or hexadecimal after "$", "x", "X" or "0x", binary after "%", octal after "&". Nothing
// may follow the digits and the value must fit a signed 32-bit integer.
std::optional<int32_t> ParseInteger(std::string_view Text) {
    size_t I = 0;
    while (I < Text.size() && (Text[I] == ' ' || Text[I] == '\t'))
        ++I;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) Negative = Text[I++] == '-';
    int Base = 10;
    if (I < Text.size()) {
        const char P = Text[I];
        if (P == '$' || P == 'x' || P == 'X') {
            Base = 16;
            ++I;
        } else if (P == '0' && I + 1 < Text.size() && (Text[I + 1] == 'x' || Text[I + 1] == 'X')) {
            Base = 16;
            I += 2;
        } else if (P == '%') {
            Base = 2;
            ++I;
        } else if (P == '&') {
            Base = 8;
            ++I;
        }
    }
    if (I == Text.size()) return std::nullopt; // no digits
    int64_t Magnitude = 0;
    constexpr int64_t Limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; I < Text.size(); ++I) {
        const int D = DigitValue(Text[I]);
        if (D >= Base) return std::nullopt;
        Magnitude = Magnitude * Base + D;
        if (Magnitude > Limit) return std::nullopt;
    }
    const int64_t Value = Negative ? -Magnitude : Magnitude;
    if (Value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return int32_t(Value);
}

} // namespace

TDosColor StrToDosColor(std::string_view S) {
    uint8_t Channels[3] = {0, 0, 0};
    size_t Start = 0;
    for (int Field = 0; Field < 3; ++Field) {
        if (Start > S.size()) return TDosColor{}; // fewer than three fields
        const size_t Separator = S.find_first_of(",;", Start);
        const size_t End = Separator == std::string_view::npos ? S.size() : Separator;
        const std::optional<int32_t> Value = ParseInteger(S.substr(Start, End - Start));
        if (!Value) return TDosColor{};
        Channels[Field] = uint8_t(uint32_t(*Value) & 0xFF);
        Start = End + 1;
    }
    return TDosColor{Channels[0], Channels[1], Channels[2]};
}

void TANSIPaintbox::LoadDefaultPalette() {
    FPalette[0] = TDosColor{0, 0, 0};
    for (size_t Entry = 1; Entry < FPalette.size(); ++Entry)
        FPalette[Entry] = StrToDosColor(DefaultPaletteTexts[Entry - 1]);
}
