// Art drawn from the cache on disk alone: the setup an earlier run recorded (setupkey.h) and the
// glyph boxes it drew (glyphset.h), copied into pixels by the core's cell drawing exactly as the
// engine copies them. Free of Qt; the lean path (leanrender.h) draws PNGs and thumbnails with it.
#pragma once

#include "artscreen.h"
#include "glyphshelf.h"
#include "setupkey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Art of one file, to be drawn from the glyphs of the setup it is drawn in.
class CachedArt {
public:
    // Reads the art of Input, to be drawn in Setup, and finds every glyph it shows in Shelf;
    // false when the cache cannot draw it as the full renderer would: no glyphs recorded, a file
    // that is refused, art in its own font or in 24-bit colours, or drawn as its SAUCE record asks.
    bool Load(const std::string& Input, const ResolvedSetup& Setup, GlyphShelf& Shelf);

    const ArtScreen& Screen() const { return Art; }
    int CellWidth() const { return Glyphs->Set().CellWidth; }
    int CellHeight() const { return Glyphs->Set().CellHeight; }

    // Rows FirstRow to LastRow of cells drawn into Target, which holds lines AreaTop to
    // AreaBottom (excluded) of a drawing DrawingWidth × DrawingHeight pixels (32-bit pixels,
    // lines Stride bytes apart), over black.
    void Draw(int DrawingWidth, int DrawingHeight, int AreaTop, int AreaBottom, int FirstRow,
              int LastRow, uint8_t* Target, ptrdiff_t Stride);

private:
    bool Drawable() const;

    ArtScreen Art;
    std::shared_ptr<const StoredGlyphIndex> Glyphs;
    bool Blinking = false;
};
