// Cells into rows of pixels: each cell's glyph box copied to its place, row by row, with no
// painter. The drawing engine draws through here, and so does the renderer's lean path, so both
// put the same pixels in the same places.
#pragma once

#include "cell.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// Cells holding 0 or 255 are drawn as spaces in their own colours.
inline uint8_t DrawnByte(uint8_t Ch) {
    return Ch == 0 || Ch == 255 ? ' ' : Ch;
}

// A blinking cell in the phase that hides it: only its background shows.
inline bool HiddenByBlink(const Cell& C, bool Blinking, bool BlinkHidden) {
    return Blinking && BlinkHidden && (C.Attr & 0x80);
}

// The glyph a cell shows and the attribute that colours it: ANSI art and pictures without their
// own glyphs (OwnGlyphs 0) show bytes 0 and 255 blank; a 512-glyph font takes attribute bit 3 for
// its upper half; blinking cells show their background without the bright bit, and in the hidden
// phase their glyph in the background colour.
inline std::pair<uint16_t, uint8_t> CellGlyph(const Cell& C, int OwnGlyphs, bool Blinking,
                                              bool BlinkHidden) {
    uint16_t Glyph = OwnGlyphs ? C.Ch : DrawnByte(C.Ch);
    uint8_t Attr = Blinking ? C.Attr & 0x7F : C.Attr;
    if (OwnGlyphs == 512 && (Attr & 0x08)) {
        Glyph = uint16_t(Glyph + 256);
        Attr &= 0xF7;
    }
    if (HiddenByBlink(C, Blinking, BlinkHidden)) Attr = uint8_t((Attr & 0x70) | Attr >> 4);
    return {Glyph, Attr};
}

// A glyph box's pixels: 32-bit pixels (0xAARRGGBB), or one byte a pixel indexing Colours.
struct GlyphPixels {
    const uint8_t* Bits = nullptr;
    ptrdiff_t Stride = 0; // bytes from one line of the box to the next
    int Width = 0;
    const uint32_t* Colours = nullptr; // null for 32-bit pixels
};

// Where one row of cells lands: the drawing is DrawingWidth × DrawingHeight pixels, the row's
// cells start Top pixels down, and Area (Left, Top to Right, Bottom, ends excluded) is the part
// of the drawing the target holds.
struct CellRowFrame {
    int DrawingWidth = 0;
    int DrawingHeight = 0;
    int CellWidth = 0;
    int BoxHeight = 0;
    int Top = 0;
    int AreaLeft = 0, AreaTop = 0, AreaRight = 0, AreaBottom = 0;

    int FirstLine() const { return std::max(Top, AreaTop); }
    int EndLine() const { return std::min({Top + BoxHeight, DrawingHeight, AreaBottom}); }
    bool Reaches() const { return FirstLine() < EndLine(); }
};

// Where each cell of a row takes its pixels from: the part of a glyph box that lands in the
// target, how many pixels of it, and where they go.
struct GlyphRun {
    const uint8_t* Bits = nullptr;
    ptrdiff_t Stride = 0;
    int Count = 0;
    int At = 0;
    const uint32_t* Colours = nullptr; // a box a byte a pixel: its colours; null for 32-bit
    std::array<uint32_t, 2> Pair{};    // colours a cell's paint may keep here (a two-tone mask)
};

namespace celldrawing {

// Copies Count pixels; the common cell widths get a copy of fixed size.
inline void CopyPixels(uint32_t* Target, const uint32_t* Source, int Count) {
    switch (Count) {
    case 8: std::memcpy(Target, Source, 8 * sizeof(uint32_t)); break;
    case 9: std::memcpy(Target, Source, 9 * sizeof(uint32_t)); break;
    case 12: std::memcpy(Target, Source, 12 * sizeof(uint32_t)); break;
    case 16: std::memcpy(Target, Source, 16 * sizeof(uint32_t)); break;
    default: std::memcpy(Target, Source, size_t(Count) * sizeof(uint32_t)); break;
    }
}

} // namespace celldrawing

// Columns FirstColumn to EndColumn (from 0, the end excluded) of a row drawn into Target, whose
// lines (Stride bytes apart) hold the drawing's pixels of the frame's Area. Paint(Column, Pair)
// gives a cell's glyph pixels; it may keep colours in Pair for them. A glyph box reaches no
// further than the drawing's edges. Sources holds a run for each column at least.
template <class PaintOf>
void DrawCellRow(const CellRowFrame& F, int FirstColumn, int EndColumn, PaintOf&& Paint,
                 uint8_t* Target, ptrdiff_t Stride, std::vector<GlyphRun>& Sources) {
    int Runs = 0;
    for (int Column = FirstColumn; Column < EndColumn; ++Column) {
        const int X = Column * F.CellWidth;
        GlyphRun& Run = Sources[size_t(Runs)];
        const GlyphPixels Glyph = Paint(Column, Run.Pair);
        const int From = std::max(X, F.AreaLeft);
        const int To = std::min({X + Glyph.Width, F.DrawingWidth, F.AreaRight});
        const ptrdiff_t PixelBytes = Glyph.Colours ? 1 : ptrdiff_t(sizeof(uint32_t));
        if (From < To) {
            Run.Bits = Glyph.Bits + (From - X) * PixelBytes;
            Run.Stride = Glyph.Stride;
            Run.Count = To - From;
            Run.At = From - F.AreaLeft;
            Run.Colours = Glyph.Colours;
            ++Runs;
        }
    }

    // Scan line by scan line, cells left to right: a wide glyph box is overdrawn by the next
    // cell's box exactly as when each cell is drawn in turn.
    for (int Y = F.FirstLine(); Y < F.EndLine(); ++Y) {
        auto* Pixels = reinterpret_cast<uint32_t*>(Target + (Y - F.AreaTop) * Stride);
        const ptrdiff_t GlyphLine = Y - F.Top;
        for (int Run = 0; Run < Runs; ++Run) {
            const GlyphRun& S = Sources[size_t(Run)];
            const uint8_t* From = S.Bits + GlyphLine * S.Stride;
            if (S.Colours)
                for (int X = 0; X < S.Count; ++X)
                    Pixels[S.At + X] = S.Colours[From[X]];
            else
                celldrawing::CopyPixels(Pixels + S.At, reinterpret_cast<const uint32_t*>(From),
                                        S.Count);
        }
    }
}
