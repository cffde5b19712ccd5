/*
 * Keeps a constant table with one row per art format, and looks rows up by format or by SAUCE
 * record. FormatOfSauce picks a row from the record's data and file type; SauceColumns applies a
 * row's width rule to a record. In a row, SauceDataType 0 means that no record selects it, and
 * SauceFileTypes 0 that the data type alone decides. Readers that take no width are wrapped in
 * lambdas to fit the common signature.
 */
#include "artformats.h"
#include "sauce.h"

#include <algorithm>
#include <array>

namespace {

using enum ArtFormat;

// Packs file types into a bit set, type N at bit N: {0, 1, 2, 3} gives 15 and {8} gives 256.
constexpr unsigned FileTypes(std::initializer_list<int> Types) {
    unsigned Bits = 0;
    for (const int Type : Types)
        Bits |= 1u << Type;
    return Bits;
}

// ASCII, ANSi, ANSiMation and RIP are read as ANSI (the loader refuses RIP).
constexpr std::array<ArtFormatRow, 8> Rows = {{
    {.Format = Ansi,
     .Id = "ansi",
     .Name = "ANSI",
     .Read = nullptr,
     .Step = nullptr,
     .Signature = "",
     .SauceDataType = 1,
     .SauceFileTypes = FileTypes({0, 1, 2, 3}),
     .Width = WidthFromSauce::Columns,
     .Mime = "text/x-ansi-art",
     .MimeComment = "ANSI art",
     .SharedExtension = false},
    {.Format = BinaryText,
     .Id = "binarytext",
     .Name = "BinaryText",
     .Read = ReadBinaryText,
     .Step = nullptr,
     .Signature = "",
     .SauceDataType = 5,
     .SauceFileTypes = 0,
     .Width = WidthFromSauce::FileType2x,
     .Mime = "application/x-binarytext",
     .MimeComment = "BinaryText art",
     .SharedExtension = true},
    {.Format = XBin,
     .Id = "xbin",
     .Name = "XBin",
     .Read = [](ArtBytes Art, int) { return ReadXBin(Art); },
     .Step = nullptr,
     .Signature = "XBIN\x1A",
     .SauceDataType = 6,
     .SauceFileTypes = 0,
     .Width = WidthFromSauce::None,
     .Mime = "application/x-xbin",
     .MimeComment = "XBin art",
     .SharedExtension = false},
    {.Format = Artworx,
     .Id = "artworx",
     .Name = "Artworx",
     .Read = [](ArtBytes Art, int) { return ReadArtworx(Art); },
     .Step = nullptr,
     .Signature = "",
     .SauceDataType = 0,
     .SauceFileTypes = 0,
     .Width = WidthFromSauce::None,
     .Mime = "application/x-artworx",
     .MimeComment = "Artworx art",
     .SharedExtension = true},
    {.Format = IceDraw,
     .Id = "icedraw",
     .Name = "iCE Draw",
     .Read = [](ArtBytes Art, int) { return ReadIceDraw(Art); },
     .Step = nullptr,
     .Signature = "\x04"
                  "1.4",
     .SauceDataType = 0,
     .SauceFileTypes = 0,
     .Width = WidthFromSauce::None,
     .Mime = "application/x-icedraw",
     .MimeComment = "iCE Draw art",
     .SharedExtension = false},
    {.Format = TundraDraw,
     .Id = "tundradraw",
     .Name = "TundraDraw",
     .Read = ReadTundraDraw,
     .Step = nullptr,
     .Signature = "\x18TUNDRA24",
     .SauceDataType = 1,
     .SauceFileTypes = FileTypes({8}),
     .Width = WidthFromSauce::Columns,
     .Mime = "application/x-tundradraw",
     .MimeComment = "TundraDraw art",
     .SharedExtension = false},
    {.Format = PcBoard,
     .Id = "pcboard",
     .Name = "PCBoard",
     .Read = ReadPcBoard,
     .Step = StepPcBoard,
     .Signature = "",
     .SauceDataType = 1,
     .SauceFileTypes = FileTypes({4}),
     .Width = WidthFromSauce::Columns,
     .Mime = "application/x-pcboard-art",
     .MimeComment = "PCBoard art",
     .SharedExtension = true},
    {.Format = Avatar,
     .Id = "avatar",
     .Name = "Avatar",
     .Read = ReadAvatar,
     .Step = StepAvatar,
     .Signature = "",
     .SauceDataType = 1,
     .SauceFileTypes = FileTypes({5}),
     .Width = WidthFromSauce::Columns,
     .Mime = "application/x-avatar-art",
     .MimeComment = "Avatar art",
     .SharedExtension = false},
}};

} // namespace

std::span<const ArtFormatRow> ArtFormats() {
    return Rows;
}

const ArtFormatRow& RowOfFormat(ArtFormat Format) {
    // The result is dereferenced without comparing it with the end, so Format must have a row in
    // the table.
    return *std::find_if(Rows.begin(), Rows.end(),
                         [Format](const ArtFormatRow& Row) { return Row.Format == Format; });
}

const ArtFormatRow* FormatOfSauce(const RecSauceInfo& Sauce) {
    for (const ArtFormatRow& Row : Rows) {
        // Without the test for 0, a record of data type 0 would match the Artworx row, whose file
        // types are 0 too.
        if (Row.SauceDataType == 0 || Row.SauceDataType != Sauce.DataType) continue;
        // The rows that share data type 1 have no file type bit in common, so their order does not
        // matter: file type 4 misses ANSI's 15 and TundraDraw's 256 and matches PCBoard's 16. The
        // test against 32 keeps the shift within the bits of the set.
        if (Row.SauceFileTypes == 0 ||
            (Sauce.FileType < 32 && (Row.SauceFileTypes >> Sauce.FileType & 1u)))
            return &Row;
    }
    return nullptr;
}

int SauceColumns(const ArtFormatRow& Row, const RecSauceInfo* Sauce) {
    if (!Sauce) return 0;
    // A result of 0 means that the record gives no width. Row need not have been chosen by this
    // record, so the data type is tested before its fields are read as a width. A BinaryText file
    // type of 80 gives 160 columns.
    switch (Row.Width) {
    case WidthFromSauce::Columns:
        return Sauce->DataType == 1 ? std::min<int>(Sauce->TInfo1, MaxPictureColumns) : 0;
    case WidthFromSauce::FileType2x: return Sauce->DataType == 5 ? 2 * Sauce->FileType : 0;
    case WidthFromSauce::None: break;
    }
    return 0;
}
