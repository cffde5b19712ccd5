// Loading art for the lean path and copying its cells from the stored glyphs.
#include "cachedart.h"
#include "celldrawing.h"

#include <algorithm>
#include <exception>

bool CachedArt::Load(const std::string& Input, const ResolvedSetup& Setup, GlyphShelf& Shelf) {
    Art.FAsArtAsks = Setup.AsArtAsks;
    try {
        if (!Art.LoadFromFile(Input)) return false;
    } catch (const std::exception&) {
        return false; // the full renderer reports it
    }
    const TDosColors& Palette = Art.FLook.Palette ? *Art.FLook.Palette : Setup.Palette;
    Glyphs = Shelf.Get(GlyphSetKey(Setup.FontKey, 0, false, Palette));
    if (!Glyphs) return false;
    Blinking = Art.Blinks();
    return Drawable();
}

// Whether every cell is drawn as the full renderer would with nothing but the stored glyphs: the
// user's font (no font of the art's own, nothing asked of it by its SAUCE record), the palette's
// colours only, and a box for every cell.
bool CachedArt::Drawable() const {
    if (Art.FLook.Font) return false;
    if (Art.FAsArtAsks && Art.FLook.Hints && AsksForSomething(*Art.FLook.Hints)) return false;
    for (int Row = 1; Row <= Art.FLastRow; ++Row) {
        const RecMessageLine& Line = Art.FImage[size_t(Row)];
        for (int Column = 0; Column < Art.FWidth; ++Column) {
            if (!Line.Colours.empty() && Line.Colours[size_t(Column)].Any()) return false;
            const auto [Glyph, Attr] = CellGlyph(Line.Cells[size_t(Column)], 0, Blinking, false);
            if (!Glyphs->Find(Glyph, Attr)) return false;
        }
    }
    return true;
}

void CachedArt::Draw(int DrawingWidth, int DrawingHeight, int AreaTop, int AreaBottom, int FirstRow,
                     int LastRow, uint8_t* Target, ptrdiff_t Stride) {
    for (int Y = AreaTop; Y < AreaBottom; ++Y) {
        auto* Line = reinterpret_cast<uint32_t*>(Target + (Y - AreaTop) * Stride);
        std::fill(Line, Line + DrawingWidth, 0xFF000000u);
    }
    CellRowFrame Frame;
    Frame.DrawingWidth = DrawingWidth;
    Frame.DrawingHeight = DrawingHeight;
    Frame.CellWidth = CellWidth();
    Frame.BoxHeight = Glyphs->Set().BoxHeight;
    Frame.AreaTop = AreaTop;
    Frame.AreaRight = DrawingWidth;
    Frame.AreaBottom = AreaBottom;
    std::vector<GlyphRun> Runs(size_t(Art.FWidth));
    for (int Row = FirstRow; Row <= LastRow; ++Row) {
        Frame.Top = (Row - 1) * CellHeight();
        if (!Frame.Reaches()) continue;
        const RecMessageLine& Line = Art.FImage[size_t(Row)];
        auto Paint = [&](int Column, std::array<uint32_t, 2>&) {
            const auto [Glyph, Attr] = CellGlyph(Line.Cells[size_t(Column)], 0, Blinking, false);
            const StoredGlyph& G = *Glyphs->Find(Glyph, Attr);
            const bool Indexed = !G.Colours.empty();
            return GlyphPixels{G.Pixels.data(),
                               ptrdiff_t(G.Width) * (Indexed ? 1 : ptrdiff_t(sizeof(uint32_t))),
                               G.Width, Indexed ? G.Colours.data() : nullptr};
        };
        DrawCellRow(Frame, 0, Art.FWidth, Paint, Target, Stride, Runs);
    }
}
