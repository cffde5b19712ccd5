// The engine's art written to a file as a picture or as text: a PNG of the drawing, UTF-8 text
// with colours for a terminal, or an HTML page in the drawing font. The renderer and the window's
// Save As write the same bytes through here.
#pragma once

#include "exportformat.h"
#include "htmlexport.h"
#include "pngfile.h"
#include "utf8export.h"

#include <QFont>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class TANSIPaintbox;

// The cells of the art in the engine, coloured as its still picture is drawn.
ExportedArt ExportedArtOf(const TANSIPaintbox& Box, std::string Title);
// The page's cell height and font size as the engine last drew the art, and its drawing font's
// file when one can be found.
HtmlOptions HtmlOptionsOf(const TANSIPaintbox& Box);
// The file of the installed font that draws Font's family, found through fontconfig; nothing
// when no installed face of that family is found.
std::optional<std::string> FontFileOf(const QFont& Font);

// Writes the engine's art, drawn (Render or RenderOnDemand), to FileName ("-": standard output, for
// the text formats), its page titled Title. A file of that name is replaced only when written
// whole, a PNG synced to the disk first as Sync says. Throws std::runtime_error naming the file and
// the reason when it cannot be written.
void WriteArtExport(TANSIPaintbox& Box, const ExportChoice& Choice, const std::string& Title,
                    const QString& FileName, FileSync Sync = FileSync::Synced);
