// A text picture as the readers of the binary and text formats give it: a grid of cells as wide
// as the picture, and what the file brings of its own (palette, glyphs, 24-bit colours).
//
// The attribute byte means what it means in ANSI art: bits 0-3 the foreground colour, bits 4-6 the
// background, bit 7 a bright background (or blink, see Blink). With a 512-glyph font, bit 3 picks
// the upper 256 glyphs instead and the foreground has 8 colours.
#pragma once

#include "cell.h"
#include "palette.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The largest picture a reader builds.
constexpr int MaxPictureColumns = 4096;                // the widest art, wider ANSI art included
constexpr int MaxPictureRows = 65535;                  // the tallest picture of a reader
constexpr int64_t MaxPictureCells = int64_t(16) << 20; // 16 M cells in all

// Glyphs of the file's own font: 8 pixels wide, Height rows each.
struct BitmapFont {
    int Height = 16;           // 1 to 32
    int Count = 256;           // 256 or 512 glyphs
    std::vector<uint8_t> Rows; // Count × Height bytes, glyph after glyph; bit 7 the leftmost pixel

    bool operator==(const BitmapFont&) const = default;
};

struct TextPicture {
    int Width = 0;                     // columns, 1 to MaxPictureColumns
    int Height = 0;                    // rows, 0 to MaxPictureRows
    std::vector<Cell> Cells;           // Height rows of Width cells
    std::optional<TDosColors> Palette; // the file's own 16 colours; otherwise the user's
    std::optional<BitmapFont> Font;    // the file's own glyphs; otherwise the drawing font
    bool Blink = false; // attribute bit 7 blinks: drawn as the plain background colour
    std::vector<CellColours> Colours; // empty, or one per cell (TundraDraw)

    // Rows and columns counted from 0.
    Cell& At(int Row, int Column) { return Cells[size_t(Row) * size_t(Width) + size_t(Column)]; }
    const Cell& At(int Row, int Column) const {
        return Cells[size_t(Row) * size_t(Width) + size_t(Column)];
    }
};

// A file a reader will not draw: the text says why, for the user.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An empty picture of Width × Height blank cells (character 0, attribute 0). Throws FormatError,
// with the size in the message, for a width of 0 or above MaxPictureColumns, a height above
// MaxPictureRows, or more than MaxPictureCells cells; nothing is allocated then.
TextPicture BlankPicture(int64_t Width, int64_t Height);
