// Art drawn from the cache on disk alone: the setup an earlier run recorded (setupkey.h) and the
// glyph boxes it drew (glyphset.h), copied into pixels by the core's cell drawing exactly as the
// engine copies them. Free of Qt; the lean path draws PNGs and thumbnails with it.
#pragma once

#include "artscreen.h"
#include "glyphset.h"
#include "options.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The file a command line's input names: "file:///…" as file managers name the file to
// thumbnail, its %XX decoded; nothing for a URI the lean path leaves to Qt to read. Other names
// are taken as they are.
std::optional<std::string> LeanLocalName(const std::string& Input);

class CachedArt {
public:
    // Reads the art of the one input and finds its setup and every glyph it shows in the cache;
    // false when the cache cannot draw it as the full renderer would: no setup or glyphs recorded,
    // a file that is not art or is refused, art in its own font or in 24-bit colours, or drawn as
    // its SAUCE record asks.
    bool Load(const RenderOptions& Options);

    const ArtScreen& Screen() const { return Art; }
    int CellWidth() const { return Glyphs.CellWidth; }
    int CellHeight() const { return Glyphs.CellHeight; }

    // Rows FirstRow to LastRow of cells drawn into Target, which holds lines AreaTop to
    // AreaBottom (excluded) of a drawing DrawingWidth × DrawingHeight pixels (32-bit pixels,
    // lines Stride bytes apart), over black.
    void Draw(int DrawingWidth, int DrawingHeight, int AreaTop, int AreaBottom, int FirstRow,
              int LastRow, uint8_t* Target, ptrdiff_t Stride);

private:
    const StoredGlyph* Find(uint16_t Glyph, uint8_t Attr) const {
        const std::unique_ptr<GlyphSlots>& Slots = SlotsOfAttr[Attr];
        return Slots ? (*Slots)[Glyph % 512] : nullptr;
    }
    bool Drawable() const;

    ArtScreen Art;
    GlyphSet Glyphs;
    // The stored glyphs by attribute, then glyph: only the attributes the cache holds take
    // memory, whose first touch costs more than the whole lookup.
    using GlyphSlots = std::array<const StoredGlyph*, 512>;
    std::array<std::unique_ptr<GlyphSlots>, 256> SlotsOfAttr;
    bool Blinking = false;
};
