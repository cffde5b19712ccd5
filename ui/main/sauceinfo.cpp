#include "sauceinfo.h"
#include "artfile.h"
#include "cp437.h"
#include "sauce.h"
#include "saucehints.h"

namespace {

QString FromCp437(const char* Bytes, size_t Count) {
    return QString::fromStdU16String(Cp437ToUtf16(std::string_view(Bytes, Count)));
}

template <size_t N> QString Field(const char* Label, const std::array<char, N>& Bytes) {
    return QString(Label) + FromCp437(Bytes.data(), N); // every byte, untrimmed
}

// The comment lines when the block stands where the record's count puts it; none otherwise.
QStringList CommentLines(ByteSource& File, uint8_t Count) {
    QStringList Lines;
    const std::optional<int64_t> Start = SauceCommentBlockStart(File, Count);
    if (!Start) return Lines;
    for (int Line = 0; Line < Count; ++Line) {
        char Text[SauceCommentLineSize];
        const int64_t At = *Start + SauceCommentIdSize + int64_t(SauceCommentLineSize) * Line;
        if (!File.ReadAt(At, reinterpret_cast<uint8_t*>(Text), sizeof Text)) break;
        Lines.push_back(FromCp437(Text, sizeof Text));
    }
    return Lines;
}

QString LettersText(LetterWidth Letters) {
    return Letters == LetterWidth::Nine ? "9 pixels wide" : "8 pixels wide";
}

QString AspectText(AspectRatio Aspect) {
    return Aspect == AspectRatio::Legacy ? "stretched, for a 4:3 screen" : "square pixels";
}

// What the record asks of the drawing, a line for each hint it gives; none for a record that gives
// none, or of a kind that has no such fields.
QStringList HintLines(const RecSauceInfo& Rec) {
    QStringList Lines;
    const std::optional<ArtHints> Hints = HintsOf(Rec);
    if (!Hints) return Lines;
    if (!Hints->FontName.empty())
        Lines << "Font   : " + FromCp437(Hints->FontName.data(), Hints->FontName.size());
    if (Hints->Letters != LetterWidth::Unspecified)
        Lines << "Letters: " + LettersText(Hints->Letters);
    if (Hints->Aspect != AspectRatio::Unspecified) Lines << "Aspect : " + AspectText(Hints->Aspect);
    return Lines;
}

} // namespace

std::optional<QStringList> SauceInformationLines(const std::string& FileName) {
    if (!IsRegularFile(FileName)) return std::nullopt;
    ReadOnlyFile File(FileName);
    if (!File.IsRegular()) return std::nullopt;
    return SauceInformationLines(File);
}

std::optional<QStringList> SauceInformationLines(ByteSource& File) {
    RecSauceInfo Rec;
    if (!ReadSauce(File, Rec)) return std::nullopt;
    QStringList Lines = {Field("Title  : ", Rec.Title), Field("Author : ", Rec.Author),
                         Field("Group  : ", Rec.Group), Field("Date   : ", Rec.Date)};
    Lines << HintLines(Rec);
    if (Rec.Comments > 0) {
        Lines << QString() << QString(">> Comments ");
        Lines << CommentLines(File, Rec.Comments);
    }
    return Lines;
}
