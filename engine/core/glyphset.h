// The glyph boxes of one font, size, letter shape and palette, as the engine's glyph cache holds
// them, in the form they take in the cache on disk: what one run of the renderer drew, so that the
// next draws the same pixels from them without a font.
#pragma once

#include "palette.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct StoredGlyph {
    uint16_t Glyph = 0;
    uint8_t Attr = 0;
    int Width = 0; // 0: a glyph that draws nothing
    int Height = 0;
    std::vector<uint32_t> Colours; // empty: Pixels hold 32-bit pixels; else a byte a pixel into it
    std::vector<uint8_t> Pixels;   // rows one after the other, no padding
};

struct GlyphSet {
    int CellWidth = 0; // the cell the font gives its letters
    int CellHeight = 0;
    int BoxHeight = 0; // the height of every glyph box
    std::vector<StoredGlyph> Glyphs;
};

std::vector<uint8_t> EncodeGlyphSet(const GlyphSet& Set);
// Nothing when the bytes do not hold a whole, consistent set: every box BoxHeight high,
// its pixels as many as its size asks, every colour index within its colours.
std::optional<GlyphSet> DecodeGlyphSet(std::span<const uint8_t> Bytes);

// What a glyph set is drawn for: the font as the engine names it (every attribute that changes
// its pixels), the width of an added ninth column (0: none), whether bytes read as Latin-1, and
// the palette.
std::string GlyphSetKey(std::string_view Font, int NinthWidth, bool Latin1,
                        const TDosColors& Palette);

// The file of the cache on disk that holds the set of Key; empty when there is no cache folder.
std::string GlyphSetFileName(const std::string& Key);
// The set of Key stored by a program of this Version; nothing when there is none, when it is
// damaged or foreign, or when a file it was drawn from has changed since.
std::optional<GlyphSet> StoredGlyphSet(const std::string& Key, std::string_view Version);
