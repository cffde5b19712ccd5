// Indexing a stored glyph set by attribute and glyph.
#include "storedglyphindex.h"

StoredGlyphIndex::StoredGlyphIndex(GlyphSet Stored) : Glyphs(std::move(Stored)) {
    for (const StoredGlyph& G : Glyphs.Glyphs) {
        std::unique_ptr<GlyphSlots>& Slots = SlotsOfAttr[G.Attr];
        if (!Slots) Slots = std::make_unique<GlyphSlots>();
        (*Slots)[G.Glyph % 512] = &G;
    }
}
