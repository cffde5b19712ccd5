#include "filekinds.h"
#include "paths.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::string_view AnsiArt = "text/x-ansi-art";

// In the order the Open dialog lists them.
constexpr std::array<FileKindRow, 20> Table = {{
    {".ANS", FileKind::Art, true, AnsiArt}, {".ASC", FileKind::Art, true, AnsiArt},
    {".DIZ", FileKind::Art, true, AnsiArt}, {".NFO", FileKind::Art, true, AnsiArt},
    {".TXT", FileKind::Art, false, ""},     {".BMP", FileKind::Picture, true, ""},
    {".XPM", FileKind::Picture, true, ""},  {".PNG", FileKind::Picture, true, ""},
    {".PBM", FileKind::Picture, true, ""},  {".PPM", FileKind::Picture, true, ""},
    {".ICO", FileKind::Picture, true, ""},  {".ICNS", FileKind::Picture, true, ""},
    {".CUR", FileKind::Picture, true, ""},  {".JPG", FileKind::Picture, true, ""},
    {".JPEG", FileKind::Picture, true, ""}, {".JPE", FileKind::Picture, true, ""},
    {".JFIF", FileKind::Picture, true, ""}, {".TIF", FileKind::Picture, true, ""},
    {".TIFF", FileKind::Picture, true, ""}, {".GIF", FileKind::Picture, true, ""},
}};

const FileKindRow* RowOf(const std::string& FileName) {
    const std::string Ext = UpperCaseAscii(ExtensionOf(FileName));
    const auto It = std::find_if(Table.begin(), Table.end(),
                                 [&](const FileKindRow& Row) { return Row.Extension == Ext; });
    return It == Table.end() ? nullptr : &*It;
}

std::string LowerCase(std::string_view Text) {
    std::string Lower(Text);
    std::transform(Lower.begin(), Lower.end(), Lower.begin(),
                   [](unsigned char C) { return char(std::tolower(C)); });
    return Lower;
}

// "*.ans *.asc ..." for the Open dialog's rows that pass Wanted.
template <class Predicate> QString Patterns(Predicate Wanted) {
    QStringList Globs;
    for (const FileKindRow& Row : Table)
        if (Row.InOpenDialog && Wanted(Row))
            Globs << QString::fromStdString("*" + LowerCase(Row.Extension));
    return Globs.join(' ');
}

} // namespace

std::span<const FileKindRow> FileKinds() {
    return Table;
}

FileKind OpenDialogKind(const std::string& FileName) {
    const FileKindRow* Row = RowOf(FileName);
    return Row && Row->InOpenDialog ? Row->Kind : FileKind::Nothing;
}

FileKind FileListKind(const std::string& FileName) {
    const FileKindRow* Row = RowOf(FileName);
    return Row ? Row->Kind : FileKind::Nothing;
}

std::string FileListMask() {
    std::string Mask;
    for (const FileKindRow& Row : Table)
        Mask += (Mask.empty() ? "*" : ";*") + LowerCase(Row.Extension);
    return Mask;
}

QStringList OpenDialogFilters() {
    auto Any = [](const FileKindRow&) { return true; };
    auto Is = [](FileKind Kind) {
        return [Kind](const FileKindRow& Row) { return Row.Kind == Kind; };
    };
    return {"All Supported (" + Patterns(Any) + ")",
            "ASCII/ANSI Art (" + Patterns(Is(FileKind::Art)) + ")",
            "Graphic (" + Patterns(Is(FileKind::Picture)) + ")", "All (*.*)"};
}

std::string ArtMimeDefinition() {
    std::string Xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        std::string(AnsiArt) +
        "\">\n"
        "    <comment>ANSI art</comment>\n"
        "    <sub-class-of type=\"application/octet-stream\"/>\n";
    for (const FileKindRow& Row : Table) {
        if (Row.ArtMime != AnsiArt) continue;
        Xml += "    <glob pattern=\"*" + LowerCase(Row.Extension) + "\"/>\n";
        Xml +=
            "    <glob pattern=\"*" + std::string(Row.Extension) + "\" case-sensitive=\"true\"/>\n";
    }
    return Xml + "  </mime-type>\n</mime-info>\n";
}
