#include "sauceinfo.h"
#include "artfile.h"
#include "sauce.h"

namespace {

template <size_t N> QByteArray Field(const char* Label, const std::array<char, N>& Bytes) {
    return QByteArray(Label) + QByteArray(Bytes.data(), qsizetype(N)); // every byte, untrimmed
}

// The comment lines when the block stands where the record's count puts it; none otherwise.
QList<QByteArray> CommentLines(const std::string& FileName, int Count) {
    ReadOnlyFile File(FileName);
    const int64_t Start =
        File.Size() - SauceRecordSize - SauceCommentIdSize - int64_t(SauceCommentLineSize) * Count;
    QList<QByteArray> Lines;
    uint8_t Id[SauceCommentIdSize];
    if (Start < 0 || !File.ReadAt(Start, Id, sizeof Id) ||
        QByteArray(reinterpret_cast<const char*>(Id), sizeof Id) != "COMNT")
        return Lines;
    for (int Line = 0; Line < Count; ++Line) {
        QByteArray Text(SauceCommentLineSize, '\0');
        const int64_t At = Start + SauceCommentIdSize + int64_t(SauceCommentLineSize) * Line;
        if (!File.ReadAt(At, reinterpret_cast<uint8_t*>(Text.data()), size_t(Text.size()))) break;
        Lines.push_back(Text);
    }
    return Lines;
}

} // namespace

std::optional<QList<QByteArray>> SauceInformationLines(const std::string& FileName) {
    RecSauceInfo Rec;
    if (!ReadSauce(FileName, Rec)) return std::nullopt;
    QList<QByteArray> Lines = {Field("Title  : ", Rec.Title), Field("Author : ", Rec.Author),
                               Field("Group  : ", Rec.Group), Field("Date   : ", Rec.Date)};
    if (Rec.Comments > 0) {
        Lines << QByteArray() << QByteArray(">> Comments ");
        Lines << CommentLines(FileName, Rec.Comments);
    }
    return Lines;
}
