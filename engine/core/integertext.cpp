// Whole numbers written as text, in the syntax of colour fields and settings values.
#include "integertext.h"

#include <limits>

namespace {

int DigitValue(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return 99;
}

} // namespace

std::optional<int32_t> StrToInt(std::string_view Text) {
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
