// The SAUCE record reader.
#include "sauce.h"
#include "artfile.h"

#include <algorithm>
#include <cstring>

namespace {

template <size_t N> void Take(std::array<char, N>& Field, const uint8_t* Raw, size_t Offset) {
    std::memcpy(Field.data(), Raw + Offset, N);
}

uint16_t Word(const uint8_t* Raw, size_t Offset) {
    return uint16_t(Raw[Offset] | Raw[Offset + 1] << 8);
}

uint32_t LongWord(const uint8_t* Raw, size_t Offset) {
    return uint32_t(Word(Raw, Offset)) | uint32_t(Word(Raw, Offset + 2)) << 16;
}

} // namespace

RecSauceInfo DecodeSauce(const std::array<uint8_t, SauceRecordSize>& Bytes) {
    const uint8_t* Raw = Bytes.data();
    RecSauceInfo Rec;
    Take(Rec.ID, Raw, 0);
    Take(Rec.Version, Raw, 5);
    Take(Rec.Title, Raw, 7);
    Take(Rec.Author, Raw, 42);
    Take(Rec.Group, Raw, 62);
    Take(Rec.Date, Raw, 82);
    Rec.FileSize = LongWord(Raw, 90);
    Rec.DataType = Raw[94];
    Rec.FileType = Raw[95];
    Rec.TInfo1 = Word(Raw, 96);
    Rec.TInfo2 = Word(Raw, 98);
    Rec.TInfo3 = Word(Raw, 100);
    Rec.TInfo4 = Word(Raw, 102);
    Rec.Comments = Raw[104];
    Rec.TFlags = Raw[105];
    Take(Rec.TInfoS, Raw, 106);
    return Rec;
}

bool ReadSauce(const std::string& FileName, RecSauceInfo& Rec) {
    if (!IsRegularFile(FileName)) return false;
    Rec = RecSauceInfo{};
    ReadOnlyFile File(FileName);
    return File.IsRegular() && ReadSauce(File, Rec);
}

bool ReadSauce(ByteSource& File, RecSauceInfo& Rec) {
    Rec = RecSauceInfo{};
    if (File.Size() < SauceRecordSize) return false;
    std::array<uint8_t, SauceRecordSize> Raw{};
    if (!File.ReadAt(File.Size() - SauceRecordSize, Raw.data(), Raw.size())) return false;
    Rec = DecodeSauce(Raw);
    static constexpr char Id[5] = {'S', 'A', 'U', 'C', 'E'};
    return std::equal(Rec.ID.begin(), Rec.ID.end(), Id);
}

std::optional<int64_t> SauceCommentBlockStart(ByteSource& File, uint8_t Comments) {
    const int64_t Start = File.Size() - SauceRecordSize - SauceCommentIdSize -
                          int64_t(SauceCommentLineSize) * Comments;
    uint8_t Id[SauceCommentIdSize];
    if (Start < 0 || !File.ReadAt(Start, Id, sizeof Id) || std::memcmp(Id, "COMNT", sizeof Id) != 0)
        return std::nullopt;
    return Start;
}

int64_t SauceDataStart(ByteSource& File, const RecSauceInfo& Rec) {
    if (Rec.Comments > 0) {
        if (const std::optional<int64_t> Block = SauceCommentBlockStart(File, Rec.Comments))
            return *Block;
    }
    return File.Size() - SauceRecordSize;
}
