// Shared helpers of the engine tests: an engine to feed bytes to, files in a temporary folder, and
// SAUCE records built byte by byte.
#pragma once

#include "tansiscreenpaintbox.h"

#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

class EngineTest : public testing::Test {
protected:
    QFont Font;
    TANSIPaintbox Box{&Font};

    // Feeds the bytes as one block; the result of ProcessBuffer.
    bool Feed(std::string_view Bytes) {
        return Box.ProcessBuffer(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
    }
    const Cell& At(int Row, int Column) const { return Box.FImage.at(Row)[Column]; }
};

class TempFolder {
public:
    TempFolder() { EXPECT_TRUE(Dir.isValid()); }
    std::string Path(const std::string& Name) const {
        return Dir.path().toStdString() + "/" + Name;
    }
    std::string Write(const std::string& Name, std::string_view Bytes) const {
        const std::string FullName = Path(Name);
        std::ofstream(FullName, std::ios::binary)
            .write(Bytes.data(), std::streamsize(Bytes.size()));
        return FullName;
    }

private:
    QTemporaryDir Dir;
};

struct SauceFields {
    uint8_t DataType = 1;
    uint8_t FileType = 1;
    uint16_t TInfo1 = 80;
    uint8_t Comments = 0;
    uint8_t TFlags = 0; // bit 0: iCE colours
    std::string_view Id = "SAUCE";
    std::string_view Version = "00";
};

// A 128-byte record with the given fields; text fields padded with spaces.
inline std::string SauceRecord(const SauceFields& F = {}) {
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
inline std::string ArtWithSauce(std::string_view Art, const SauceFields& F = {}) {
    return std::string(Art) + '\x1A' + SauceRecord(F);
}
