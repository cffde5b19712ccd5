// Text for JSON: a string quoted and escaped. Bytes that are not UTF-8 (names from old packs) are
// written as U+FFFD, so that the output is always valid JSON.
#pragma once

#include <string>
#include <string_view>

std::string JsonString(std::string_view Text);
