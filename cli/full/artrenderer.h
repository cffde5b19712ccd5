// One engine that draws art files as the viewer's "Open File" draws them, and writes each as a PNG,
// UTF-8 text or an HTML page.
#pragma once

#include "artexport.h"
#include "artfile.h"
#include "artinput.h"
#include "drawingengine.h"
#include "refusal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class ArtRenderer {
public:
    explicit ArtRenderer(const DrawingSetup& Setup);

    // Above 0: write thumbnails instead of whole bitmaps, the first screen of the art (its top
    // 25 rows and 80 columns at most) scaled smoothly to fit a square of this many pixels.
    int ThumbnailSize = 0;
    // What is written: the whole bitmap as a PNG (the default), or the text.
    ExportChoice Export;
    // Glyphs read from the cache on disk, and those drawn written to it by SaveGlyphs (see
    // GlyphCache::UseDisk).
    bool KeepGlyphsOnDisk = false;
    void SaveGlyphs() { Box.SaveGlyphs(); }

    // Draws Input and writes it to Output ("-": standard output, for text). The reason when it
    // could not.
    std::optional<std::string> RenderToFile(const std::string& Input, const std::string& Output);
    // The same for art in memory, such as an entry of an archive; Name gives its extension.
    std::optional<std::string> RenderBytesToFile(const std::string& Name,
                                                 std::span<const uint8_t> Bytes,
                                                 const std::string& Output);

private:
    // TitleOf gives the page's title, read only for a page.
    template <class Load, class Title>
    std::optional<std::string> Render(Load&& LoadArt, Title&& TitleOf, const std::string& Output);

    DrawingEngine Engine;
    TANSIPaintbox& Box = Engine.Box();
};

// Loads the art file into Box; why it was refused, when it was.
std::optional<std::string> LoadArtFile(TANSIPaintbox& Box, const std::string& Input);

// The renderer's line for a file the loader refused, from why it did.
std::string NotShownText(const LoadRefusal& Refusal);
