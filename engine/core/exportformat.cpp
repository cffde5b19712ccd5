#include "exportformat.h"
#include "filenames.h"

std::optional<ExportFormat> ExportFormatNamed(std::string_view Name) {
    if (Name == "png") return ExportFormat::Png;
    if (Name == "utf8") return ExportFormat::Utf8;
    if (Name == "html") return ExportFormat::Html;
    return std::nullopt;
}

const char* ExportExtension(ExportFormat Format) {
    switch (Format) {
    case ExportFormat::Utf8: return "txt";
    case ExportFormat::Html: return "html";
    case ExportFormat::Png: break;
    }
    return "png";
}

ExportFormat ExportFormatOfName(std::string_view FileName) {
    const std::string Extension = LowerCaseAscii(ExtensionOf(std::string(FileName)));
    if (Extension == ".txt") return ExportFormat::Utf8;
    if (Extension == ".html" || Extension == ".htm") return ExportFormat::Html;
    return ExportFormat::Png;
}
