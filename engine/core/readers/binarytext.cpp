// BinaryText: a raw copy of text-mode video memory, a character byte and an attribute byte for
// each cell, row after row. The file does not say how wide it is; SAUCE does, or 160 columns.
//
// The picture has as many rows as the pairs fill, the last one possibly partial (its other cells
// stay blank). A last byte without its attribute is dropped: it is most often the end-of-file
// mark (26) an editor wrote after the cells. An empty file is an empty picture, as an empty ANSI
// file is. Attribute bit 7 is a bright background (iCE colours), as in the ANSI art of the time.
#include "binarycells.h"
#include "readers.h"

namespace {

constexpr int DefaultBinaryTextColumns = 160;

} // namespace

TextPicture ReadBinaryText(ArtBytes Art, int Width) {
    if (Width == 0) Width = DefaultBinaryTextColumns;
    const int64_t Pairs = int64_t(Art.size() / 2);
    // A width out of bounds is refused by BlankPicture, with the size; no row count is needed.
    const int64_t Height = Width > 0 ? (Pairs + Width - 1) / Width : 0;
    TextPicture Picture = BlankPicture(Width, Height);
    CopyCellPairs(Picture.Cells, Art);
    Picture.Blink = false;
    return Picture;
}
