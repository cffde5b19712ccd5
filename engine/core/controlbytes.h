// The control bytes that character art shares across its formats.
#pragma once

#include <cstdint>

constexpr uint8_t TAB = 9;
constexpr uint8_t LF = 10;
constexpr uint8_t FF = 12;
constexpr uint8_t CR = 13;
constexpr uint8_t SUB = 26; // end-of-file mark of DOS text
constexpr uint8_t ESC = 27;
