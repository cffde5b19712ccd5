#include "glyphset.h"
#include "cacherecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int MaxSide = 4096; // far beyond a glyph at the largest font size
constexpr int MaxColours = 256;

bool Read(RecordReader& R, int BoxHeight, StoredGlyph& G) {
    G.Glyph = R.U16();
    G.Attr = R.U8();
    G.Width = R.U16();
    G.Height = R.U16();
    const int Colours = R.U16();
    if (R.Failed() || G.Width > MaxSide || G.Height > MaxSide || Colours > MaxColours ||
        G.Glyph >= 512)
        return false;
    if (G.Width == 0) return Colours == 0;
    if (G.Height != BoxHeight) return false;
    G.Colours.resize(size_t(Colours));
    const size_t Pixels = size_t(G.Width) * size_t(G.Height);
    const size_t Bytes = Colours ? Pixels : Pixels * sizeof(uint32_t);
    const uint8_t* Table = R.Raw(G.Colours.size() * sizeof(uint32_t));
    const uint8_t* From = R.Raw(Bytes);
    if (!Table || !From) return false;
    if (Colours) std::memcpy(G.Colours.data(), Table, G.Colours.size() * sizeof(uint32_t));
    G.Pixels.assign(From, From + Bytes);
    return Colours == 0 || std::all_of(G.Pixels.begin(), G.Pixels.end(),
                                       [&](uint8_t Index) { return Index < Colours; });
}

} // namespace

std::vector<uint8_t> EncodeGlyphSet(const GlyphSet& Set) {
    RecordWriter W;
    W.U16(uint16_t(Set.CellWidth));
    W.U16(uint16_t(Set.CellHeight));
    W.U16(uint16_t(Set.BoxHeight));
    W.U32(uint32_t(Set.Glyphs.size()));
    for (const StoredGlyph& G : Set.Glyphs) {
        W.U16(G.Glyph);
        W.U8(G.Attr);
        W.U16(uint16_t(G.Width));
        W.U16(uint16_t(G.Height));
        W.U16(uint16_t(G.Colours.size()));
        W.Raw(G.Colours.data(), G.Colours.size() * sizeof(uint32_t));
        W.Raw(G.Pixels.data(), G.Pixels.size());
    }
    return std::move(W.Bytes);
}

std::optional<GlyphSet> DecodeGlyphSet(std::span<const uint8_t> Bytes) {
    RecordReader R(Bytes);
    GlyphSet Set;
    Set.CellWidth = R.U16();
    Set.CellHeight = R.U16();
    Set.BoxHeight = R.U16();
    const uint32_t Count = R.U32();
    if (R.Failed() || Set.CellWidth == 0 || Set.CellHeight == 0 || Set.BoxHeight == 0 ||
        Count > 512 * 256)
        return std::nullopt;
    Set.Glyphs.resize(Count);
    for (StoredGlyph& G : Set.Glyphs)
        if (!Read(R, Set.BoxHeight, G)) return std::nullopt;
    if (!R.AtEnd()) return std::nullopt;
    return Set;
}

// How the engine draws glyphs beyond the font's outlines (byte 9 as its symbol, the full and half
// blocks as whole pixels); counted up whenever that changes, so that sets drawn before are not
// taken.
constexpr std::string_view GlyphDrawing = "|drawing=2";

std::string GlyphSetKey(std::string_view Font, int NinthWidth, bool Latin1,
                        const TDosColors& Palette) {
    std::string Key(Font);
    Key += GlyphDrawing;
    Key += "|ninth=";
    Key += std::to_string(NinthWidth);
    Key += Latin1 ? "|latin1|" : "|cp437|";
    for (const TDosColor& C : Palette) {
        char Hex[8];
        std::snprintf(Hex, sizeof Hex, "%02x%02x%02x", C.Red, C.Green, C.Blue);
        Key += Hex;
    }
    return Key;
}

namespace {

constexpr std::string_view GlyphsFolder = "glyphs";

} // namespace

std::string GlyphSetFileName(const std::string& Key) {
    return CachedRecordFileName(GlyphsFolder, Key);
}

std::optional<GlyphSet> StoredGlyphSet(const std::string& Key, std::string_view Version) {
    const std::optional<CacheRecord> Record =
        TrustedRecord(GlyphsFolder, RecordKind::Glyphs, Version, Key);
    if (!Record) return std::nullopt;
    return DecodeGlyphSet(Record->Contents);
}
