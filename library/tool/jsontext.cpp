/*
 * Builds a quoted JSON string in one pass: ASCII is copied or escaped, and bytes from 0x80 up go
 * to Utf8Length, which decides how many of them form one character.
 */
#include "jsontext.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the UTF-8 character at Text[Pos], or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view Text, size_t Pos) {
    const auto B = uint8_t(Text[Pos]);
    size_t Length = 0;
    uint32_t Min = 0;
    if (B >= 0xC2 && B <= 0xDF) {
        Length = 2;
        Min = 0x80;
    } else if (B >= 0xE0 && B <= 0xEF) {
        Length = 3;
        Min = 0x800;
    } else if (B >= 0xF0 && B <= 0xF4) {
        Length = 4;
        Min = 0x10000;
    } else {
        return 0;
    }
    if (Pos + Length > Text.size()) return 0;
    // The mask keeps the payload bits of the first byte. For C3 A9 it is 0x1F, giving 3, and the
    // loop then makes 3 << 6 | 0x29 = 0xE9.
    uint32_t Code = B & (0xFF >> (Length + 1));
    for (size_t I = 1; I < Length; ++I) {
        const auto C = uint8_t(Text[Pos + I]);
        if ((C & 0xC0) != 0x80) return 0;
        Code = Code << 6 | (C & 0x3F);
    }
    // Refuses overlong forms, surrogates and codes past the end of Unicode.
    if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
    return Length;
}

} // namespace

std::string JsonString(std::string_view Text) {
    std::string Out = "\"";
    for (size_t Pos = 0; Pos < Text.size();) {
        const auto B = uint8_t(Text[Pos]);
        if (B >= 0x80) {
            const size_t Length = Utf8Length(Text, Pos);
            Out += Length ? std::string(Text.substr(Pos, Length)) : "\uFFFD";
            // A bad byte is skipped alone, so C3 41 gives U+FFFD and then "A".
            Pos += Length ? Length : 1;
            continue;
        }
        if (B == '"' || B == '\\') {
            Out += '\\';
            Out += char(B);
        } else if (B == '\n') {
            Out += "\\n";
        } else if (B < 0x20 || B == 0x7F) {
            char Escape[8];
            std::snprintf(Escape, sizeof Escape, "\\u%04x", B);
            Out += Escape;
        } else {
            Out += char(B);
        }
        ++Pos;
    }
    return Out + "\"";
}
