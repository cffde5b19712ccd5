#include "textpicture.h"

TextPicture BlankPicture(int64_t Width, int64_t Height) {
    const std::string Size = std::to_string(Width) + " x " + std::to_string(Height);
    if (Width < 1 || Width > MaxPictureColumns || Height < 0 || Height > MaxPictureRows ||
        Width * Height > MaxPictureCells)
        throw FormatError("The picture's size, " + Size +
                          " cells, is beyond what can be drawn (at most " +
                          std::to_string(MaxPictureColumns) + " columns, " +
                          std::to_string(MaxPictureRows) + " rows, 16 M cells).");
    TextPicture Picture;
    Picture.Width = int(Width);
    Picture.Height = int(Height);
    Picture.Cells.resize(size_t(Width * Height));
    return Picture;
}
