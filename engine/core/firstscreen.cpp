#include "firstscreen.h"

#include <algorithm>

Pixels FirstScreenPixels(PixelArea Drawing, int Columns, int Rows, PictureSize Cell) {
    Pixels Screen;
    Screen.Width = std::min(std::min(FirstScreenColumns, Columns) * Cell.Width, Drawing.Width);
    Screen.Height =
        std::min(std::min(FirstScreenRows, std::max(1, Rows)) * Cell.Height, Drawing.Height);
    if (!Drawing.Bits || Screen.Width <= 0 || Screen.Height <= 0) return {};
    Screen.Bits.reserve(size_t(Screen.Width) * size_t(Screen.Height));
    for (int Y = 0; Y < Screen.Height; ++Y) {
        const uint32_t* Line = Drawing.Bits + ptrdiff_t(Y) * Drawing.Stride;
        Screen.Bits.insert(Screen.Bits.end(), Line, Line + Screen.Width);
    }
    return Screen;
}
