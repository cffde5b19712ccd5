#include "filekinds.h"
#include "paths.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 4> ArtExtensions = {".ANS", ".ASC", ".DIZ", ".NFO"};
constexpr std::array<std::string_view, 15> PictureExtensions = {
    ".BMP", ".CUR", ".GIF", ".ICNS", ".ICO", ".JPE",  ".JPEG", ".JFIF",
    ".JPG", ".PBM", ".PNG", ".PPM",  ".TIF", ".TIFF", ".XPM"};

template <size_t N> bool In(const std::array<std::string_view, N>& Table, const std::string& Ext) {
    return std::find(Table.begin(), Table.end(), Ext) != Table.end();
}

} // namespace

FileKind OpenDialogKind(const std::string& FileName) {
    const std::string Ext = UpperCaseAscii(ExtensionOf(FileName));
    if (In(ArtExtensions, Ext)) return FileKind::Art;
    if (In(PictureExtensions, Ext)) return FileKind::Picture;
    return FileKind::Nothing;
}

FileKind FileListKind(const std::string& FileName) {
    if (UpperCaseAscii(ExtensionOf(FileName)) == ".TXT") return FileKind::Art;
    return OpenDialogKind(FileName);
}
