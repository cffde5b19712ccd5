// Whole numbers written as text, in the syntax of colour fields and settings values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Leading blanks and tabs, an optional sign, then decimal digits, or hexadecimal after "$", "x",
// "X" or "0x", binary after "%", octal after "&". Nothing may follow the digits and the value must
// fit a signed 32-bit integer; otherwise there is no value.
std::optional<int32_t> StrToInt(std::string_view Text);
