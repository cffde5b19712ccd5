// One glyph set read from the cache on disk, indexed for drawing: each cell's glyph found at once.
#pragma once

#include "glyphset.h"

#include <array>
#include <cstdint>
#include <memory>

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
