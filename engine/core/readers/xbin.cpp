// XBin: an 11-byte header ("XBIN", 26, width, height, font height, flags), then the palette and
// the font when the flags announce them, then the cells, plain or run-length compressed.
//
// What the reader does with a file that does not keep to the format:
// - Shorter than the header, or not beginning with "XBIN": refused. The end-of-file byte after
//   "XBIN" is not checked.
// - A width of 0: refused, there is no picture (such a file can only carry a font or a palette).
//   A height of 0 is an empty picture of that width. A size beyond the picture bounds is
//   refused by BlankPicture, with the size.
// - The font height is checked only when the file has a font: 0 or above 32 is then refused.
//   Without a font, the drawing font is used and the field means nothing.
// - The 512-glyph flag without a font is ignored: there are no upper glyphs to pick.
// - A file that ends inside its palette or font has no cells: refused, saying which part is short.
// - Cells: the picture keeps the header's size. Cells the data does not reach stay blank, data
//   beyond the last cell is ignored, and a last character without its attribute is dropped.
//   Compressed runs go on from one row into the next, the cells being one stream as in plain
//   data; a run past the last cell is cut there.
#include "binarycells.h"
#include "readers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr size_t HeaderSize = 11;
constexpr size_t PaletteSize = 16 * 3;
constexpr int MaxFontHeight = 32;

enum XBinFlag : uint8_t {
    HasPalette = 1 << 0,
    HasFont = 1 << 1,
    Compressed = 1 << 2,
    NonBlink = 1 << 3,
    Has512Glyphs = 1 << 4,
};

// The two top bits of a compressed run's counter byte.
enum RunKind : uint8_t {
    PairsRun = 0,     // Count pairs follow
    CharacterRun = 1, // one character, then Count attributes
    AttributeRun = 2, // one attribute, then Count characters
    CellRun = 3,      // one pair, repeated Count times
};

unsigned LittleEndian16(const uint8_t* Bytes) {
    return unsigned(Bytes[0]) | unsigned(Bytes[1]) << 8;
}

// Decodes the compressed cells of Data into Cells, in order, until either ends. A run that the
// data ends inside gives the cells it holds whole.
void Decompress(std::span<Cell> Cells, ArtBytes Data) {
    size_t Next = 0; // the next cell
    size_t At = 0;   // the next byte
    while (Next < Cells.size() && At < Data.size()) {
        const uint8_t Counter = Data[At++];
        const size_t Run = std::min(size_t(Counter & 63) + 1, Cells.size() - Next);
        const size_t Left = Data.size() - At;
        Cell* Out = Cells.data() + Next;
        switch (RunKind(Counter >> 6)) {
        case PairsRun: {
            const size_t Count = CopyCellPairs(std::span<Cell>(Out, Run), Data.subspan(At));
            Next += Count;
            At += 2 * Count;
            if (Count < Run) return; // the data ends inside the run
            break;
        }
        case CharacterRun: {
            if (Left < 1) return;
            const uint8_t Ch = Data[At];
            const size_t Count = std::min(Run, Left - 1);
            const uint8_t* Attributes = Data.data() + At + 1;
            for (size_t I = 0; I < Count; ++I)
                Out[I] = Cell{Ch, Attributes[I]};
            Next += Count;
            At += 1 + Count;
            if (Count < Run) return;
            break;
        }
        case AttributeRun: {
            if (Left < 1) return;
            const uint8_t Attr = Data[At];
            const size_t Count = std::min(Run, Left - 1);
            const uint8_t* Characters = Data.data() + At + 1;
            for (size_t I = 0; I < Count; ++I)
                Out[I] = Cell{Characters[I], Attr};
            Next += Count;
            At += 1 + Count;
            if (Count < Run) return;
            break;
        }
        case CellRun: {
            if (Left < 2) return;
            std::fill_n(Out, Run, Cell{Data[At], Data[At + 1]});
            Next += Run;
            At += 2;
            break;
        }
        }
    }
}

} // namespace

TextPicture ReadXBin(ArtBytes Art) {
    static constexpr uint8_t Id[] = {'X', 'B', 'I', 'N'};
    if (Art.size() < sizeof Id || !std::equal(Id, Id + sizeof Id, Art.begin()))
        throw FormatError("The file does not begin with \"XBIN\", so it is not an XBin file.");
    if (Art.size() < HeaderSize)
        throw FormatError("The file ends inside the XBin header: " + std::to_string(Art.size()) +
                          " of its " + std::to_string(HeaderSize) + " bytes.");

    const unsigned Width = LittleEndian16(&Art[5]);
    const unsigned Height = LittleEndian16(&Art[7]);
    const unsigned FontHeight = Art[9];
    const uint8_t Flags = Art[10];
    if (Width == 0)
        throw FormatError(
            "The XBin header gives a width of 0 columns: there is no picture to draw.");
    if ((Flags & HasFont) && (FontHeight == 0 || FontHeight > MaxFontHeight))
        throw FormatError("The XBin header announces a font height of " +
                          std::to_string(FontHeight) + "; it must be 1 to " +
                          std::to_string(MaxFontHeight) + ".");

    ArtBytes Rest = Art.subspan(HeaderSize);
    std::optional<TDosColors> Palette;
    if (Flags & HasPalette) {
        if (Rest.size() < PaletteSize)
            throw FormatError(
                "The XBin file ends inside its palette: " + std::to_string(Rest.size()) + " of " +
                std::to_string(PaletteSize) + " bytes.");
        TDosColors Colours;
        for (size_t Colour = 0; Colour < Colours.size(); ++Colour)
            Colours[Colour] = SixBitColour(&Rest[3 * Colour]);
        Palette = Colours;
        Rest = Rest.subspan(PaletteSize);
    }
    std::optional<BitmapFont> Font;
    if (Flags & HasFont) {
        const int Count = (Flags & Has512Glyphs) ? 512 : 256;
        const size_t FontSize = size_t(Count) * FontHeight;
        if (Rest.size() < FontSize)
            throw FormatError("The XBin file ends inside its font: " + std::to_string(Rest.size()) +
                              " of " + std::to_string(FontSize) + " bytes.");
        Font.emplace();
        Font->Height = int(FontHeight);
        Font->Count = Count;
        Font->Rows.assign(Rest.begin(), Rest.begin() + FontSize);
        Rest = Rest.subspan(FontSize);
    }

    TextPicture Picture = BlankPicture(Width, Height);
    if (Flags & Compressed)
        Decompress(Picture.Cells, Rest);
    else
        CopyCellPairs(Picture.Cells, Rest);
    Picture.Palette = Palette;
    Picture.Font = std::move(Font);
    Picture.Blink = !(Flags & NonBlink);
    return Picture;
}
