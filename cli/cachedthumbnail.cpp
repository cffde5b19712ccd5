#include "cachedthumbnail.h"
#include "firstscreen.h"

#include <algorithm>

Pixels CachedThumbnail(CachedArt& Art, int Size) {
    // As the engine's RenderFirstRows draws the first screen: its rows and the strip below them.
    const ArtScreen& Screen = Art.Screen();
    const int Rows = std::max(0, std::min(FirstScreenRows, Screen.FLastRow));
    const int Width = Screen.FWidth * Art.CellWidth();
    const int Height = (Rows + 1) * Art.CellHeight();
    if (Width <= 0 || Height <= 0) return {};
    std::vector<uint32_t> Drawing(size_t(Width) * size_t(Height));
    Art.Draw(Width, Height, 0, Height, 1, Rows, reinterpret_cast<uint8_t*>(Drawing.data()),
             ptrdiff_t(Width) * ptrdiff_t(sizeof(uint32_t)));
    return FittedSmoothly(FirstScreenPixels({Drawing.data(), Width, Height, Width}, Screen.FWidth,
                                            Screen.FLastRow, {Art.CellWidth(), Art.CellHeight()}),
                          Size);
}
