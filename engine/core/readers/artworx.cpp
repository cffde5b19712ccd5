// Artworx (ADF): a version byte, the 64 colour registers of an EGA/VGA palette (three 6-bit
// values each), an 8 × 16 font of 256 glyphs, then BinaryText cells at 80 columns.
//
// The version byte is not checked: a file with any value there is read the same way. A file
// that ends before its cells begin holds nothing to draw and is refused with the part it ends
// in; from there on the cells are read as BinaryText (partial last row, a lone last byte
// dropped, no cells at all: an empty picture). The art is made with iCE colours: attribute bit 7
// is a bright background, never blink.
#include "binarycells.h"
#include "readers.h"

#include <array>
#include <string>
#include <utility>

namespace {

constexpr size_t PaletteStart = 1;
constexpr size_t PaletteSize = 64 * 3;
constexpr size_t FontStart = PaletteStart + PaletteSize;
constexpr int FontHeight = 16;
constexpr size_t FontSize = 256 * FontHeight;
constexpr size_t CellsStart = FontStart + FontSize;
constexpr int Columns = 80;

// The registers the 16 text colours use in EGA's default set-up: colour 6 (brown) is register
// 20, and the bright colours 8-15 are registers 56-63.
constexpr std::array<uint8_t, 16> TextColourRegisters = {0,  1,  2,  3,  4,  5,  20, 7,
                                                         56, 57, 58, 59, 60, 61, 62, 63};

} // namespace

TextPicture ReadArtworx(ArtBytes Art) {
    if (Art.empty())
        throw FormatError("The file is empty: an Artworx file begins with a version byte, a "
                          "palette of 192 bytes and a font of 4096 bytes.");
    if (Art.size() < FontStart)
        throw FormatError("The Artworx file ends inside its palette: " +
                          std::to_string(Art.size() - PaletteStart) + " of " +
                          std::to_string(PaletteSize) + " bytes.");
    if (Art.size() < CellsStart)
        throw FormatError(
            "The Artworx file ends inside its font: " + std::to_string(Art.size() - FontStart) +
            " of " + std::to_string(FontSize) + " bytes.");

    TextPicture Picture = ReadBinaryText(Art.subspan(CellsStart), Columns);
    TDosColors Palette;
    for (size_t Colour = 0; Colour < Palette.size(); ++Colour)
        Palette[Colour] = SixBitColour(&Art[PaletteStart + 3 * TextColourRegisters[Colour]]);
    Picture.Palette = Palette;
    BitmapFont Font;
    Font.Height = FontHeight;
    Font.Count = 256;
    Font.Rows.assign(Art.begin() + FontStart, Art.begin() + CellsStart);
    Picture.Font = std::move(Font);
    Picture.Blink = false;
    return Picture;
}
