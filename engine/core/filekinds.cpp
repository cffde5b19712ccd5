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
    {".ANS", Art, Ansi, true, true},       {".ASC", Art, Ansi, true, true},
    {".DIZ", Art, Ansi, true, true},       {".NFO", Art, Ansi, true, true},
    {".BIN", Art, BinaryText, true, true}, {".XB", Art, XBin, true, true},
    {".ADF", Art, Artworx, true, true},    {".IDF", Art, IceDraw, true, true},
    {".TND", Art, TundraDraw, true, true}, {".PCB", Art, PcBoard, true, true},
    {".AVT", Art, Avatar, true, true},     {".TXT", Art, Ansi, false, false},
    {".BMP", Picture, Ansi, true, false},  {".XPM", Picture, Ansi, true, false},
    {".PNG", Picture, Ansi, true, false},  {".PBM", Picture, Ansi, true, false},
    {".PPM", Picture, Ansi, true, false},  {".ICO", Picture, Ansi, true, false},
    {".ICNS", Picture, Ansi, true, false}, {".CUR", Picture, Ansi, true, false},
    {".JPG", Picture, Ansi, true, false},  {".JPEG", Picture, Ansi, true, false},
    {".JPE", Picture, Ansi, true, false},  {".JFIF", Picture, Ansi, true, false},
    {".TIF", Picture, Ansi, true, false},  {".TIFF", Picture, Ansi, true, false},
    {".GIF", Picture, Ansi, true, false},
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

// A signature as the MIME definition writes it: printable ASCII as it is, other bytes as \xNN.
std::string MagicText(std::string_view Signature) {
    std::string Text;
    for (const char C : Signature) {
        const auto Byte = static_cast<unsigned char>(C);
        if (Byte >= 0x20 && Byte < 0x7F && C != '\\' && C != '"' && C != '<' && C != '&') {
            Text += C;
            continue;
        }
        constexpr char Digits[] = "0123456789abcdef";
        Text += "\\x";
        Text += Digits[Byte >> 4];
        Text += Digits[Byte & 15];
    }
    return Text;
}

// What the desktop is told of an art format beyond its globs: its name, its signature, and a low
// weight for extensions that other files use as well (.bin, .adf, .pcb), so that the desktop's own
// types for them win.
std::string MimeTypeDefinition(const ArtFormatRow& Format) {
    std::string Xml = "  <mime-type type=\"" + std::string(Format.Mime) + "\">\n    <comment>" +
                      std::string(Format.MimeComment) + "</comment>\n";
    Xml += Format.Mime.starts_with("text/")
               ? "    <sub-class-of type=\"application/octet-stream\"/>\n"
               : "";
    if (!Format.Signature.empty())
        Xml += "    <magic priority=\"60\">\n      <match type=\"string\" offset=\"0\" value=\"" +
               MagicText(Format.Signature) + "\"/>\n    </magic>\n";
    const std::string Weight = Format.SharedExtension ? " weight=\"20\"" : "";
    for (const FileKindRow& Row : Table) {
        if (Row.Kind != Art || Row.Format != Format.Format || !Row.MimeGlob) continue;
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
    for (const ArtFormatRow& Format : ArtFormats())
        Xml += MimeTypeDefinition(Format);
    return Xml + "</mime-info>\n";
}

std::string ArtMimeTypes() {
    std::string Types;
    for (const ArtFormatRow& Format : ArtFormats())
        Types += std::string(Format.Mime) + ";";
    return Types;
}

namespace {

bool StartsWith(ByteSource& File, std::string_view Signature) {
    uint8_t Head[16];
    return Signature.size() <= sizeof Head && File.ReadAt(0, Head, Signature.size()) &&
           std::memcmp(Head, Signature.data(), Signature.size()) == 0;
}

} // namespace

ArtFormat FormatOfFile(const std::string& FileName, ByteSource& File, const RecSauceInfo* Sauce) {
    if (const ArtFormatRow* Named = Sauce ? FormatOfSauce(*Sauce) : nullptr) return Named->Format;
    for (const ArtFormatRow& Format : ArtFormats())
        if (!Format.Signature.empty() && StartsWith(File, Format.Signature)) return Format.Format;
    return FormatOfExtension(FileName);
}
