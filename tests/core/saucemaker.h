// SAUCE records built byte by byte, for the tests of every layer that reads them.
#pragma once

#include "sauce.h"

#include <cstdint>
#include <string>
#include <string_view>

// Not SauceFields: the library has a class of that name, and two classes of one name in one
// program share their constructors.
struct SauceRecordFields {
    uint8_t DataType = 1;
    uint8_t FileType = 1;
    uint16_t TInfo1 = 80;
    uint8_t Comments = 0;
    uint8_t TFlags = 0; // bit 0: iCE colours
    std::string_view Id = "SAUCE";
    std::string_view Version = "00";
};

// A 128-byte record with the given fields; text fields padded with spaces.
inline std::string SauceRecord(const SauceRecordFields& F = {}) {
    std::string R(SauceRecordSize, ' ');
    R.replace(0, F.Id.size(), F.Id);
    R.replace(5, 2, F.Version);
    R.replace(90, 4, std::string(4, '\0'));
    R[94] = char(F.DataType);
    R[95] = char(F.FileType);
    R[96] = char(F.TInfo1 & 0xFF);
    R[97] = char(F.TInfo1 >> 8);
    R.replace(98, 6, std::string(6, '\0'));
    R[104] = char(F.Comments);
    R[105] = char(F.TFlags);
    return R;
}

// Art text, the end-of-file mark and a SAUCE record, as a well-formed file has them.
inline std::string ArtWithSauce(std::string_view Art, const SauceRecordFields& F = {}) {
    return std::string(Art) + '\x1A' + SauceRecord(F);
}
