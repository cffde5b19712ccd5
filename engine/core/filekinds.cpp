#include "filekinds.h"
#include "artfile.h"
#include "filenames.h"
#include "sauce.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using enum FileKind;
using enum ArtFormat;

// In the order the Open dialog lists them.
constexpr std::array<FileKindRow, 27> Table = {{
    {".ANS", Art, Ansi, true, "text/x-ansi-art"},
    {".ASC", Art, Ansi, true, "text/x-ansi-art"},
    {".DIZ", Art, Ansi, true, "text/x-ansi-art"},
    {".NFO", Art, Ansi, true, "text/x-ansi-art"},
    {".BIN", Art, BinaryText, true, "application/x-binarytext"},
    {".XB", Art, XBin, true, "application/x-xbin"},
    {".ADF", Art, Artworx, true, "application/x-artworx"},
    {".IDF", Art, IceDraw, true, "application/x-icedraw"},
    {".TND", Art, TundraDraw, true, "application/x-tundradraw"},
    {".PCB", Art, PcBoard, true, "application/x-pcboard-art"},
    {".AVT", Art, Avatar, true, "application/x-avatar-art"},
    {".TXT", Art, Ansi, false, ""},
    {".BMP", Picture, Ansi, true, ""},
    {".XPM", Picture, Ansi, true, ""},
    {".PNG", Picture, Ansi, true, ""},
    {".PBM", Picture, Ansi, true, ""},
    {".PPM", Picture, Ansi, true, ""},
    {".ICO", Picture, Ansi, true, ""},
    {".ICNS", Picture, Ansi, true, ""},
    {".CUR", Picture, Ansi, true, ""},
    {".JPG", Picture, Ansi, true, ""},
    {".JPEG", Picture, Ansi, true, ""},
    {".JPE", Picture, Ansi, true, ""},
    {".JFIF", Picture, Ansi, true, ""},
    {".TIF", Picture, Ansi, true, ""},
    {".TIFF", Picture, Ansi, true, ""},
    {".GIF", Picture, Ansi, true, ""},
}};

// What the desktop is told of each art type beyond its globs. Extensions that other files use
// as well (.bin, .adf, .pcb) get a low weight, so that the desktop's own types for them win.
struct MimeType {
    std::string_view Type;
    std::string_view Comment;
    std::string_view Magic; // the file's first bytes, as the MIME definition writes them
    bool SharedExtension;
};
constexpr std::array<MimeType, 8> MimeTypes = {{
    {"text/x-ansi-art", "ANSI art", "", false},
    {"application/x-binarytext", "BinaryText art", "", true},
    {"application/x-xbin", "XBin art", "XBIN\\x1a", false},
    {"application/x-artworx", "Artworx art", "", true},
    {"application/x-icedraw", "iCE Draw art", "\\x041.4", false},
    {"application/x-tundradraw", "TundraDraw art", "\\x18TUNDRA24", false},
    {"application/x-pcboard-art", "PCBoard art", "", true},
    {"application/x-avatar-art", "Avatar art", "", false},
}};

// Archives: art packs, read through libarchive. Not rows of the table above, so the file list and
// the Open dialog leave them out until they can be entered. The compressed tar files go by their
// last two extensions as well.
constexpr std::array<std::string_view, 13> PackExtensions = {
    ".ZIP", ".RAR", ".7Z",  ".LHA",  ".LZH", ".ARJ", ".ARC",
    ".CAB", ".TAR", ".TGZ", ".TBZ2", ".TBZ", ".TXZ"};
constexpr std::array<std::string_view, 4> CompressedTarEndings = {".TAR.GZ", ".TAR.BZ2", ".TAR.XZ",
                                                                  ".TAR.Z"};

const FileKindRow* RowOf(const std::string& FileName) {
    const std::string Ext = UpperCaseAscii(ExtensionOf(FileName));
    const auto It = std::find_if(Table.begin(), Table.end(),
                                 [&](const FileKindRow& Row) { return Row.Extension == Ext; });
    return It == Table.end() ? nullptr : &*It;
}

std::string Glob(const FileKindRow& Row) {
    return "*" + LowerCaseAscii(std::string(Row.Extension));
}

template <class Predicate> std::string Globs(Predicate Wanted) {
    std::string Text;
    for (const FileKindRow& Row : Table)
        if (Row.InOpenDialog && Wanted(Row)) Text += (Text.empty() ? "" : " ") + Glob(Row);
    return Text;
}

std::string MimeTypeDefinition(const MimeType& Type) {
    std::string Xml = "  <mime-type type=\"" + std::string(Type.Type) + "\">\n    <comment>" +
                      std::string(Type.Comment) + "</comment>\n";
    Xml += Type.Type.starts_with("text/")
               ? "    <sub-class-of type=\"application/octet-stream\"/>\n"
               : "";
    if (!Type.Magic.empty())
        Xml += "    <magic priority=\"60\">\n      <match type=\"string\" offset=\"0\" value=\"" +
               std::string(Type.Magic) + "\"/>\n    </magic>\n";
    const std::string Weight = Type.SharedExtension ? " weight=\"20\"" : "";
    for (const FileKindRow& Row : Table) {
        if (Row.Mime != Type.Type) continue;
        Xml += "    <glob pattern=\"" + Glob(Row) + "\"" + Weight + "/>\n";
        Xml += "    <glob pattern=\"*" + std::string(Row.Extension) + "\"" + Weight +
               " case-sensitive=\"true\"/>\n";
    }
    return Xml + "  </mime-type>\n";
}

} // namespace

std::span<const FileKindRow> FileKinds() {
    return Table;
}

FileKind OpenDialogKind(const std::string& FileName) {
    const FileKindRow* Row = RowOf(FileName);
    return Row && Row->InOpenDialog ? Row->Kind : Nothing;
}

FileKind FileListKind(const std::string& FileName) {
    const FileKindRow* Row = RowOf(FileName);
    return Row ? Row->Kind : Nothing;
}

bool IsPack(const std::string& FileName) {
    const std::string Name = UpperCaseAscii(FileNamePart(FileName));
    for (std::string_view Ending : CompressedTarEndings)
        if (Name.size() > Ending.size() && Name.ends_with(Ending)) return true;
    const std::string Ext = UpperCaseAscii(ExtensionOf(FileName));
    return std::find(PackExtensions.begin(), PackExtensions.end(), Ext) != PackExtensions.end();
}

ArtFormat FormatOfExtension(const std::string& FileName) {
    const FileKindRow* Row = RowOf(FileName);
    return Row && Row->Kind == Art ? Row->Format : Ansi;
}

std::string FileListMask() {
    std::string Mask;
    for (const FileKindRow& Row : Table)
        Mask += (Mask.empty() ? "" : ";") + Glob(Row);
    return Mask;
}

std::string OpenDialogGlobs(FileKind Kind) {
    return Globs([Kind](const FileKindRow& Row) { return Row.Kind == Kind; });
}

std::string OpenDialogGlobs() {
    return Globs([](const FileKindRow&) { return true; });
}

std::string PackDialogGlobs() {
    std::string Text;
    for (std::string_view Ext : PackExtensions)
        Text += (Text.empty() ? "*" : " *") + LowerCaseAscii(std::string(Ext));
    for (std::string_view Ending : CompressedTarEndings)
        Text += " *" + LowerCaseAscii(std::string(Ending));
    return Text;
}

std::string ArtMimeDefinition() {
    std::string Xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const MimeType& Type : MimeTypes)
        Xml += MimeTypeDefinition(Type);
    return Xml + "</mime-info>\n";
}

std::string ArtMimeTypes() {
    std::string Types;
    for (const MimeType& Type : MimeTypes)
        Types += std::string(Type.Type) + ";";
    return Types;
}

namespace {

bool StartsWith(ByteSource& File, std::string_view Signature) {
    uint8_t Head[16];
    return File.ReadAt(0, Head, Signature.size()) &&
           std::memcmp(Head, Signature.data(), Signature.size()) == 0;
}

} // namespace

ArtFormat FormatOfFile(const std::string& FileName, ByteSource& File, const RecSauceInfo* Sauce) {
    if (Sauce && Sauce->DataType == 1) {
        if (Sauce->FileType <= 3) return ArtFormat::Ansi; // ANSI, or a kind that is refused
        if (Sauce->FileType == 4) return ArtFormat::PcBoard;
        if (Sauce->FileType == 5) return ArtFormat::Avatar;
        if (Sauce->FileType == 8) return ArtFormat::TundraDraw;
    }
    if (Sauce && Sauce->DataType == 5) return ArtFormat::BinaryText;
    if (Sauce && Sauce->DataType == 6) return ArtFormat::XBin;
    if (StartsWith(File, "XBIN\x1A")) return ArtFormat::XBin;
    if (StartsWith(File, "\x18TUNDRA24")) return ArtFormat::TundraDraw;
    return FormatOfExtension(FileName);
}
