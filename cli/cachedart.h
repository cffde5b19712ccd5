// Art drawn from the cache on disk alone: the setup an earlier run recorded (setupkey.h) and the
// glyph boxes it drew (glyphset.h), copied into pixels by the core's cell drawing exactly as the
// engine copies them. Free of Qt; the lean path draws PNGs and thumbnails with it.
#pragma once

#include "artscreen.h"
#include "glyphset.h"
#include "options.h"
#include "setupkey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The glyphs of one stored set, found by glyph and attribute: only the attributes the set holds
// take memory, whose first touch costs more than the whole lookup.
class StoredGlyphIndex {
public:
    explicit StoredGlyphIndex(GlyphSet Stored);

    const GlyphSet& Set() const { return Glyphs; }
    const StoredGlyph* Find(uint16_t Glyph, uint8_t Attr) const {
        const std::unique_ptr<GlyphSlots>& Slots = SlotsOfAttr[Attr];
        return Slots ? (*Slots)[Glyph % 512] : nullptr;
    }

private:
    GlyphSet Glyphs;
    using GlyphSlots = std::array<const StoredGlyph*, 512>;
    std::array<std::unique_ptr<GlyphSlots>, 256> SlotsOfAttr;
};

// The glyph sets of a run, each read from the cache once, whichever worker asks first.
class GlyphShelf {
public:
    // The set of a key (GlyphSetKey); null when the cache holds none.
    std::shared_ptr<const StoredGlyphIndex> Get(const std::string& Key);

private:
    std::mutex Mutex;
    std::map<std::string, std::shared_ptr<const StoredGlyphIndex>> Sets;
};

class CachedArt {
public:
    // Reads the art of the one input and finds its setup and every glyph it shows in the cache;
    // false when the cache cannot draw it as the full renderer would: no setup or glyphs recorded,
    // a file that is not art or is refused, art in its own font or in 24-bit colours, or drawn as
    // its SAUCE record asks.
    bool Load(const RenderOptions& Options);
    // The same for one input of many, drawn in a setup found already, its glyphs from Shelf.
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
