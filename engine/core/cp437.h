// IBM code page 437 to Unicode.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Bytes 0x00 to 0x7F map to themselves (control bytes stay control characters); 0x80 to 0xFF
// map to the characters of the code page.
extern const std::array<char16_t, 256> Cp437ToUnicode;

// Text in code page 437 (art, SAUCE fields) as UTF-16, byte for character.
std::u16string Cp437ToUtf16(std::string_view Bytes);

// The byte that stands for a character, or nothing when code page 437 has no such character.
std::optional<uint8_t> UnicodeToCp437(char16_t Character);
