// What the renderer and the window's Save As write: a PNG of the drawing, UTF-8 text with colours
// for a terminal, or an HTML page.
#pragma once

#include "utf8export.h"

#include <optional>
#include <string_view>

enum class ExportFormat { Png, Utf8, Html };

struct ExportChoice {
    ExportFormat Format = ExportFormat::Png;
    TerminalColours Colours = TerminalColours::Sixteen; // for Utf8
};

// "png", "utf8" or "html".
std::optional<ExportFormat> ExportFormatNamed(std::string_view Name);
// The extension its files are given: "png", "txt" or "html".
const char* ExportExtension(ExportFormat Format);
// The format a file name asks for by its extension (in any case): .txt is UTF-8 text, .html and
// .htm a page, anything else a PNG.
ExportFormat ExportFormatOfName(std::string_view FileName);
