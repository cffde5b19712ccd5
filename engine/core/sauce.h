// The SAUCE record: the 128-byte trailer that names a piece's title, author, group and date, its
// kind and, for character files, its width. Read only; the viewer never writes one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class ByteSource;

constexpr int SauceRecordSize = 128;
constexpr int SauceCommentLineSize = 64;
constexpr int SauceCommentIdSize = 5; // "COMNT"

struct RecSauceInfo {
    std::array<char, 5> ID{};
    std::array<char, 2> Version{};
    std::array<char, 35> Title{};
    std::array<char, 20> Author{};
    std::array<char, 20> Group{};
    std::array<char, 8> Date{};
    uint32_t FileSize = 0;
    uint8_t DataType = 0;
    uint8_t FileType = 0;
    uint16_t TInfo1 = 0;
    uint16_t TInfo2 = 0;
    uint16_t TInfo3 = 0;
    uint16_t TInfo4 = 0;
    uint8_t Comments = 0;
    uint8_t TFlags = 0;
    std::array<char, 22> TInfoS{};
};

// Decodes the 128 bytes of a record into its fields.
RecSauceInfo DecodeSauce(const std::array<uint8_t, SauceRecordSize>& Raw);

// Fills Rec from the last 128 bytes of the file. True when they begin with "SAUCE".
// A name that is not a regular file gives False and leaves Rec untouched; a file that exists but
// cannot be opened or read throws FileError.
bool ReadSauce(const std::string& FileName, RecSauceInfo& Rec);
// The same on a file already open, or bytes in memory: Rec is cleared, then filled when the file is
// long enough.
bool ReadSauce(ByteSource& File, RecSauceInfo& Rec);

// Where the comment block of a record with Comments lines begins, when "COMNT" stands there;
// nothing when the count points before the file's start or the block is missing.
std::optional<int64_t> SauceCommentBlockStart(ByteSource& File, uint8_t Comments);

// Where the SAUCE data of a file with the record Rec begins: its comment block when there is one,
// else the record itself. The art is every byte before it.
int64_t SauceDataStart(ByteSource& File, const RecSauceInfo& Rec);
