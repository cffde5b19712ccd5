// iCE Draw (.IDF): a 12-byte header, run-length cells, then an 8 × 16 font and a 16-colour palette
// in the file's last 4 144 bytes.
//
// The header is the mark (byte 4, then "1." and a version digit) and the picture's bounds x1, y1,
// x2, y2 as 16-bit little-endian numbers; the picture is x2 - x1 + 1 columns wide and as tall as
// its cells fill (y1 and y2 are not needed). The cells are (character, attribute) pairs; the pair
// (1, 0), read as the 16-bit word 1, starts a run: a 16-bit count, then the pair drawn that many
// times. A character 1 with any other attribute is the smiley it shows. iCE colours always: bit 7
// of the attribute is a bright background.
//
// What the reader does with odd files:
// - a file too short for its header, font and palette is refused: nothing says where its cells
//   end;
// - an end-of-file mark (26) after the palette, left by a SAUCE record, is dropped when it makes
//   the length odd (a whole file is always even), so the font and palette stay in place;
// - an incomplete pair or run at the end of the cells is left out, and a run of 0 draws nothing;
// - palette bytes keep their low 6 bits, as the VGA colour registers do;
// - cells beyond the largest picture (65 535 rows, 16 M cells) are left out.
#include "binarycells.h"
#include "readers.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t HeaderSize = 12;
constexpr size_t FontSize = 256 * 16;
constexpr size_t PaletteSize = 16 * 3;
constexpr size_t TailSize = FontSize + PaletteSize;
constexpr uint8_t EndOfFileMark = 26;

unsigned Word(ArtBytes Art, size_t At) {
    return unsigned(Art[At]) | unsigned(Art[At + 1]) << 8;
}

bool StartsRun(ArtBytes Cells, size_t At) {
    return Cells[At] == 1 && Cells[At + 1] == 0;
}

// Goes through the cells in order: Copy(Pairs) for each stretch of plain pairs, Repeat(Cell,
// Count) for each run, while they return true. An incomplete pair or run at the end is left out.
template <typename CopyFunction, typename RepeatFunction>
void ForEachStretch(ArtBytes Cells, CopyFunction&& Copy, RepeatFunction&& Repeat) {
    const size_t End = Cells.size() - Cells.size() % 2;
    size_t At = 0;
    while (At < End) {
        size_t Plain = At;
        while (Plain < End && !StartsRun(Cells, Plain))
            Plain += 2;
        if (Plain > At && !Copy(Cells.subspan(At, Plain - At))) return;
        if (End - Plain < 6) return;
        if (!Repeat(Cell{Cells[Plain + 4], Cells[Plain + 5]}, size_t(Word(Cells, Plain + 2))))
            return;
        At = Plain + 6;
    }
}

} // namespace

TextPicture ReadIceDraw(ArtBytes Art) {
    if (Art.size() < 4 || Art[0] != 4 || Art[1] != '1' || Art[2] != '.' || Art[3] < '0' ||
        Art[3] > '9')
        throw FormatError("The file does not begin with the iCE Draw mark, so it is not an iCE "
                          "Draw picture.");
    if (Art.size() % 2 == 1 && Art.back() == EndOfFileMark) Art = Art.first(Art.size() - 1);
    if (Art.size() < HeaderSize + TailSize)
        throw FormatError("The iCE Draw file is cut short: it has " + std::to_string(Art.size()) +
                          " bytes, fewer than the " + std::to_string(HeaderSize + TailSize) +
                          " its header, font and palette take.");
    const unsigned X1 = Word(Art, 4);
    const unsigned X2 = Word(Art, 8);
    if (X2 < X1)
        throw FormatError("The iCE Draw header's right edge, column " + std::to_string(X2) +
                          ", lies left of its left edge, column " + std::to_string(X1) + ".");
    const int64_t Width = int64_t(X2) - int64_t(X1) + 1;
    if (Width > MaxPictureColumns)
        throw FormatError("The iCE Draw picture is " + std::to_string(Width) +
                          " columns wide, more than the " + std::to_string(MaxPictureColumns) +
                          " that can be drawn.");

    const ArtBytes Cells = Art.subspan(HeaderSize, Art.size() - HeaderSize - TailSize);
    const ArtBytes Font = Art.subspan(Art.size() - TailSize, FontSize);
    const ArtBytes Palette = Art.subspan(Art.size() - PaletteSize);

    // Count the cells first, so that the picture is allocated once at its size.
    const int64_t MostRows = std::min<int64_t>(MaxPictureRows, MaxPictureCells / Width);
    const size_t MostCells = size_t(MostRows * Width);
    size_t Count = 0;
    const auto Add = [&](size_t More) {
        Count = std::min(Count + More, MostCells);
        return Count < MostCells;
    };
    ForEachStretch(
        Cells, [&](ArtBytes Pairs) { return Add(Pairs.size() / 2); },
        [&](Cell, size_t Repeat) { return Add(Repeat); });

    TextPicture Picture = BlankPicture(Width, (int64_t(Count) + Width - 1) / Width);
    Cell* Next = Picture.Cells.data();
    Cell* const Last = Next + Count;
    if (Count > 0)
        ForEachStretch(
            Cells,
            [&](ArtBytes Pairs) {
                Next += CopyCellPairs(std::span<Cell>(Next, Last), Pairs);
                return Next < Last;
            },
            [&](Cell Pair, size_t Repeat) {
                Next = std::fill_n(Next, std::min(Repeat, size_t(Last - Next)), Pair);
                return Next < Last;
            });

    Picture.Font = BitmapFont{16, 256, std::vector<uint8_t>(Font.begin(), Font.end())};
    TDosColors Colors;
    for (size_t Index = 0; Index < Colors.size(); ++Index)
        Colors[Index] = SixBitColour(&Palette[Index * 3]);
    Picture.Palette = Colors;
    Picture.Blink = false;
    return Picture;
}
