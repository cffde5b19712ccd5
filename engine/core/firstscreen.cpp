#include "firstscreen.h"

#include <algorithm>

PixelArea FirstScreenArea(PixelArea Drawing, int Columns, int Rows, PictureSize Cell) {
    Drawing.Width = std::min(std::min(FirstScreenColumns, Columns) * Cell.Width, Drawing.Width);
    Drawing.Height =
        std::min(std::min(FirstScreenRows, std::max(1, Rows)) * Cell.Height, Drawing.Height);
    if (Drawing.Width <= 0 || Drawing.Height <= 0) return {};
    return Drawing;
}
