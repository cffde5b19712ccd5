/*
 * Turns the SAUCE record of an art file into text for people to read: a block of labelled lines
 * and a one-line summary. Both work on a ByteSource, so a file on disk and a pack's entry in
 * memory take the same path, and the overload for a path checks and opens the file first. Without
 * a record each gives nullopt. The labelled lines show the stored fields as they are, while the
 * summary drops the parts it cannot make out. ShownSauce gives the record itself for the art on
 * view.
 */
#include "sauceinfo.h"
#include "artfile.h"
#include "cp437.h"
#include "sauce.h"
#include "saucehints.h"

#include <QDate>
#include <QLocale>

namespace {

QString FromCp437(const char* Bytes, size_t Count) {
    // The count is passed along because the fields have fixed lengths and need no closing zero.
    return QString::fromStdU16String(Cp437ToUtf16(std::string_view(Bytes, Count)));
}

template <size_t N> QString Field(const char* Label, const std::array<char, N>& Bytes) {
    return QString(Label) + FromCp437(Bytes.data(), N); // every byte, untrimmed
}

// The comment lines when the block stands where the record's count puts it; none otherwise.
QStringList CommentLines(ByteSource& File, uint8_t Count) {
    QStringList Lines;
    const std::optional<int64_t> Start = SauceCommentBlockStart(File, Count);
    // A count in the record is not proof that the comments exist, so a missing block gives an
    // empty list.
    if (!Start) return Lines;
    for (int Line = 0; Line < Count; ++Line) {
        char Text[SauceCommentLineSize];
        // The lines follow the block's mark without separators. With SAUCE's 5-byte mark and
        // 64-byte lines, the third line starts 5 + 128 = 133 bytes in.
        const int64_t At = *Start + SauceCommentIdSize + int64_t(SauceCommentLineSize) * Line;
        // A failed read ends the list but keeps the lines already read.
        if (!File.ReadAt(At, reinterpret_cast<uint8_t*>(Text), sizeof Text)) break;
        Lines.push_back(FromCp437(Text, sizeof Text));
    }
    return Lines;
}

// Callers must rule out Unspecified first, as HintLines does; here it would read as 8 pixels.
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

// In these tables the position is the record's FileType number, so the order must not change.
const char* const CharacterTypes[] = {"ASCII",  "ANSi", "ANSiMation",  "RIP script", "PCBoard",
                                      "Avatar", "HTML", "source code", "TundraDraw"};
const char* const BitmapTypes[] = {"GIF", "PCX", "LBM/IFF", "TGA", "FLI", "FLC", "BMP",
                                   "GL",  "DL",  "WPG",     "PNG", "JPG", "MPG", "AVI"};
const char* const ArchiveTypes[] = {"ZIP", "ARJ", "LZH", "ARC", "TAR",
                                    "ZOO", "RAR", "UC2", "PAK", "SQZ"};

template <size_t N> QString Named(const char* const (&Names)[N], uint8_t Type, const char* Kind) {
    // N comes from the table itself, so a number past its end is never looked up: bitmap type 10
    // gives "PNG (bitmap)", type 20 gives "type 20 (bitmap)".
    const QString Name = Type < N ? QString(Names[Type]) : "type " + QString::number(Type);
    return Name + " (" + Kind + ")";
}

QString KindText(const RecSauceInfo& Rec) {
    switch (Rec.DataType) {
    case 1: return Named(CharacterTypes, Rec.FileType, "character art");
    case 2: return Named(BitmapTypes, Rec.FileType, "bitmap");
    case 3: return "vector drawing";
    case 4: return "audio";
    case 5: return "BinaryText (character art)";
    case 6: return "XBin (character art)";
    case 7: return Named(ArchiveTypes, Rec.FileType, "archive");
    case 8: return "executable";
    // An empty text makes SauceSummary leave this part out.
    default: return {};
    }
}

// Columns × rows of character art, width × height of a bitmap, where the record gives them.
QString SizeText(const RecSauceInfo& Rec) {
    // RIP script, type 3, is left out because it is drawn in pixels and has no size in cells.
    const bool Cells =
        (Rec.DataType == 1 && Rec.FileType != 3 && Rec.FileType <= 8) || Rec.DataType == 6;
    if ((Cells || Rec.DataType == 2) && Rec.TInfo1 > 0 && Rec.TInfo2 > 0)
        return QString::number(Rec.TInfo1) + " \u00D7 " + QString::number(Rec.TInfo2) +
               (Cells ? "" : " pixels");
    // BinaryText keeps half its width in FileType, so 80 there means 160 columns.
    if (Rec.DataType == 5 && Rec.FileType > 0)
        return QString::number(Rec.FileType * 2) + " columns";
    return {};
}

QString DateText(const std::array<char, 8>& Date) {
    // Blanks or an impossible date such as 19961301 do not parse, and the date is then left out.
    const QDate Written = QDate::fromString(QString::fromLatin1(Date.data(), 8), "yyyyMMdd");
    return Written.isValid() ? QLocale::c().toString(Written, "d MMMM yyyy") : QString();
}

} // namespace

std::optional<QString> SauceSummary(ByteSource& Art) {
    RecSauceInfo Rec;
    if (!ReadSauce(Art, Rec)) return std::nullopt;
    QStringList Parts;
    // Parts that came out empty are skipped, so no separator is left standing alone.
    for (const QString& Part :
         {KindText(Rec), SizeText(Rec),
          Rec.FileSize > 0 ? QString::number(Rec.FileSize) + " bytes" : QString(),
          DateText(Rec.Date)})
        if (!Part.isEmpty()) Parts << Part;
    return Parts.join(" \u00B7 ");
}

std::optional<QStringList> SauceInformationLines(const std::string& FileName) {
    if (!IsRegularFile(FileName)) return std::nullopt;
    ReadOnlyFile File(FileName);
    // Asked again of the opened file, since the path could have come to name something else after
    // the first check.
    if (!File.IsRegular()) return std::nullopt;
    return SauceInformationLines(File);
}

std::optional<QStringList> SauceInformationLines(ByteSource& File) {
    RecSauceInfo Rec;
    if (!ReadSauce(File, Rec)) return std::nullopt;
    QStringList Lines = {Field("Title  : ", Rec.Title), Field("Author : ", Rec.Author),
                         Field("Group  : ", Rec.Group), Field("Date   : ", Rec.Date)};
    Lines << HintLines(Rec);
    // The heading depends on the record's count alone, so it appears even when no comment block is
    // found.
    if (Rec.Comments > 0) {
        Lines << QString() << QString(">> Comments ");
        Lines << CommentLines(File, Rec.Comments);
    }
    return Lines;
}

std::optional<RecSauceInfo> ShownSauce(const OnView& Shown) {
    RecSauceInfo Sauce;
    bool Recorded = false;
    // A pack's entry is tried first, because File is set for it too but cannot be opened as a
    // path.
    if (Shown.Entry) {
        MemoryBytes Entry(*Shown.Entry);
        Recorded = ReadSauce(Entry, Sauce);
    } else if (!Shown.File.empty()) {
        Recorded = ReadSauce(Shown.File, Sauce);
    }
    if (!Recorded) return std::nullopt;
    return Sauce;
}
