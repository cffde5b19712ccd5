// The first screen of art drawn from the cache, scaled to a thumbnail.
#include "cachedthumbnail.h"
#include "firstscreen.h"

#include <algorithm>
#include <memory>

Pixels CachedThumbnail(CachedArt& Art, int Size) {
    // As the engine's RenderFirstRows draws the first screen: its rows and the strip below them.
    const ArtScreen& Screen = Art.Screen();
    const int Rows = std::max(0, std::min(FirstScreenRows, Screen.FLastRow));
    const int Width = Screen.FWidth * Art.CellWidth();
    const int Height = (Rows + 1) * Art.CellHeight();
    if (Width <= 0 || Height <= 0) return {};
    // Each pixel is written once, by the drawing: touching fresh memory is the costly part.
    const auto Drawing = std::make_unique_for_overwrite<uint32_t[]>(size_t(Width) * size_t(Height));
    Art.Draw(Width, Height, 0, Height, 1, Rows, reinterpret_cast<uint8_t*>(Drawing.get()),
             ptrdiff_t(Width) * ptrdiff_t(sizeof(uint32_t)));
    return FittedSmoothly(FirstScreenArea({Drawing.get(), Width, Height, Width}, Screen.FWidth,
                                          Screen.FLastRow, {Art.CellWidth(), Art.CellHeight()}),
                          Size);
}
