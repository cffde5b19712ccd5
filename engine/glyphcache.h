// Cells drawn once per (glyph, colours), for the font and palette in use, then copied straight into
// the bitmap's rows. The glyphs come from the drawing font through the canvas's text output, or
// from a file's own bitmap font scaled to the cell.
#pragma once

#include "glyphset.h"
#include "palette.h"
#include "textpicture.h"

#include <QFont>
#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A drawn glyph box: RGB32 pixels; or, for a large box, one byte a pixel indexing Colours. A box
// has few colours, and at large sizes thousands of RGB32 boxes would take hundreds of megabytes.
struct GlyphBox {
    QImage Pixels; // Format_RGB32, or Format_Indexed8 into Colours
    std::vector<QRgb> Colours;
};

// The width of the ninth column added to a font's letters: one pixel of its 8-pixel glyph grid,
// at least one screen pixel.
int NinthColumnWidth(const QFont& Font);

// How glyphs are shaped beyond the font: bytes above 0x7F read as ISO 8859-1 (as Amiga fonts
// mean them) instead of code page 437, and a ninth column added to every box, a copy of the
// eighth for the glyphs NinthColumn names and the background for the others.
struct GlyphShape {
    bool Latin1 = false;
    bool (*NinthColumn)(uint16_t Glyph) = nullptr;
    bool operator==(const GlyphShape&) const = default;
};

class GlyphCache {
public:
    // Drops every drawn cell when the font, the palette or the shape differs from the last call's.
    void Use(const QFont& Font, const TDosColors& Palette, GlyphShape How = {});
    // The same for a bitmap font, each glyph scaled to Cell by whole source pixels.
    void Use(const BitmapFont& Font, QSize Cell, const TDosColors& Palette);

    // The glyph box of Glyph drawn in the palette's colours of Attr: for the drawing font, the text
    // output's pixels exactly.
    const GlyphBox& Get(uint16_t Glyph, uint8_t Attr);
    // The glyph box of Glyph in a cell's own 24-bit colours, the palette's colours of Attr where
    // it has none. Boxes of many colours are let go at the next KeepWithinBudget.
    const GlyphBox& Get(uint16_t Glyph, uint8_t Attr, CellColours Own);
    // Glyph as a mask, one byte a pixel: 0 where its background shows, 1 where its foreground
    // does, for a glyph whose every pixel is the one or the other whatever the two colours are
    // (the console fonts', bitmap fonts'); null for a glyph whose edges blend them. Drawn once
    // per font, it colours a cell in any colours at no further cost.
    const GlyphBox* TwoTone(uint16_t Glyph);
    // The background and foreground of a cell: its own colours, the palette's of Attr otherwise.
    std::array<QRgb, 2> Colours(uint8_t Attr, CellColours Own) const;
    // Lets go of every drawn box once those drawn in cells' own colours pass a budget: art in
    // 24-bit colour may have as many colour pairs as cells. Only between drawing calls.
    void KeepWithinBudget();

    // The cache on disk ($XDG_CACHE_HOME/quillomarde/glyphs), off unless turned on: with it, the
    // boxes an earlier run drew for the same font, shape and palette are taken from there rather
    // than drawn again, and SaveToDisk writes what this run drew beside them. Bitmap fonts, boxes
    // in cells' own colours and in the palettes files bring are always drawn.
    void UseDisk(bool On) { Disk = On; }
    // The cell the font gives its letters, kept with the boxes on disk, and whether boxes of the
    // palette in use are kept there: those of the user's palette are, not those of the palettes
    // files bring, which would leave a file in the cache for every such art file drawn.
    void SetDiskUse(QSize Cell, bool PaletteKept) {
        DiskCell = Cell;
        DiskKeepsPalette = PaletteKept;
    }
    // Writes the palette's boxes drawn so far, when any was drawn here rather than read, with
    // those another engine wrote meanwhile; valid while the font's file, Qt's drawing libraries
    // and the program are unchanged. A cache that cannot be written is left as it is. Boxes
    // drawn for a font or palette are written before the cache takes up another.
    void SaveToDisk();
    // The key of the disk cache's glyphs of a font, shape and palette.
    static std::string DiskKey(const QFont& Font, GlyphShape How, const TDosColors& Palette);
    // What the disk cache's glyphs are valid with, when the font's file is found: the files of
    // the font and of the libraries that draw it. Needs the application object.
    static std::optional<std::vector<std::string>> DiskSources(const QFont& Font);

    // The box height of every glyph: the font's height.
    int BoxHeight() const { return Height; }
    // The narrowest box of any character a cell can show, and the widest: measured when first
    // asked for, as measuring every character of a font costs more than drawing a small piece.
    int NarrowestBox();
    int WidestBox();

private:
    static constexpr int GlyphSlots = 512; // the most glyphs a font has

    // The box as the cache keeps it: a byte a pixel when it is large and has at most 256 colours.
    static GlyphBox Compact(QImage Pixels);
    void Restart();
    const GlyphBox& Keep(QImage Glyph, int32_t& Slot);
    QImage Draw(uint16_t Glyph, const QColor& Foreground, const QColor& Background) const;
    QImage DrawBitmap(uint16_t Glyph, QRgb Foreground, QRgb Background) const;

    QChar CharacterOf(uint16_t Glyph) const;
    int BoxWidth(const QFontMetrics& Metrics, uint16_t Glyph) const;
    QImage WithNinthColumn(QImage Box, uint16_t Glyph, const QColor& Background) const;

    void ReadFromDisk();
    // The boxes on disk of the font, shape and palette in use, when valid.
    std::optional<GlyphSet> StoredOnDisk() const;

    bool Disk = false;
    QSize DiskCell;
    bool DiskKeepsPalette = true;
    size_t DrawnHere = 0; // palette boxes drawn since the font or palette was taken up

    QFont CurrentFont;
    GlyphShape CurrentShape;
    int NinthWidth = 0;
    std::optional<BitmapFont> CurrentBitmap;
    QSize BitmapCell;
    TDosColors CurrentPalette{};
    bool Ready = false;
    int Height = 0;
    void MeasureBoxes();
    std::optional<std::pair<int, int>> Boxes;        // narrowest and widest, once measured
    std::vector<int32_t> Index;                      // by Glyph | Attr << 9; -1 while not drawn
    std::unordered_map<uint64_t, int32_t> OwnColour; // by Glyph and both colours
    int64_t OwnColourBytes = 0;
    std::vector<int32_t> Masks;  // by Glyph: -1 not yet known, -2 blends, or a place in Glyphs
    std::deque<GlyphBox> Glyphs; // a deque: references handed out stay valid as it grows
};
