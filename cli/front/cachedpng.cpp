// Writing art drawn from the cache as PNG files, through the core's PNG encoder.
#include "cachedpng.h"
#include "cachedthumbnail.h"
#include "pngencoder.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The drawing's rows a band at a time, as the engine draws a drawing on demand: black under the
// cells, then the rows that start in the band, each cell's box in turn.
class DrawingBands : public PngBands {
public:
    explicit DrawingBands(CachedArt& Art)
        : Art(Art), Size{Art.Screen().FWidth * Art.CellWidth(),
                         (Art.Screen().FLastRow + 1) * Art.CellHeight()},
          Rows(PngBandRows(Size[0], Size[1])), Band(size_t(Size[0]) * size_t(Rows)) {}

    int Width() const override { return Size[0]; }
    int Height() const override { return Size[1]; }
    ptrdiff_t Stride() const override { return ptrdiff_t(Size[0]) * ptrdiff_t(sizeof(uint32_t)); }
    int BandRows() const override { return Rows; }

    const uint8_t* Draw(int Top, int Count) override {
        auto* Bits = reinterpret_cast<uint8_t*>(Band.data());
        const int FirstRow = Top / Art.CellHeight() + 1;
        const int LastRow =
            std::min(Art.Screen().FLastRow, (Top + Count - 1) / Art.CellHeight() + 1);
        Art.Draw(Size[0], Size[1], Top, Top + Count, FirstRow, LastRow, Bits, Stride());
        return Bits;
    }

private:
    CachedArt& Art;
    std::array<int, 2> Size;
    int Rows;
    std::vector<uint32_t> Band;
};

// A picture held whole, its rows handed over a band at a time.
class WholeBands : public PngBands {
public:
    explicit WholeBands(const Pixels& Picture) : Picture(Picture) {}

    int Width() const override { return Picture.Width; }
    int Height() const override { return Picture.Height; }
    ptrdiff_t Stride() const override {
        return ptrdiff_t(Picture.Width) * ptrdiff_t(sizeof(uint32_t));
    }
    int BandRows() const override { return PngBandRows(Picture.Width, Picture.Height); }
    const uint8_t* Draw(int Top, int) override {
        return reinterpret_cast<const uint8_t*>(&Picture.Bits[size_t(Top) * size_t(Picture.Width)]);
    }

private:
    const Pixels& Picture;
};

} // namespace

bool WriteCachedDrawing(CachedArt& Art, const std::string& Output) {
    DrawingBands Bands(Art);
    if (Bands.Width() <= 0 || Bands.Height() <= 0 || Bands.Width() > PngMaxSide() ||
        Bands.Height() > PngMaxSide())
        return false;
    return !WritePngFile(Bands, Output);
}

bool WriteCachedThumbnail(CachedArt& Art, int Size, const std::string& Output) {
    const Pixels Thumbnail = CachedThumbnail(Art, Size);
    if (Thumbnail.Bits.empty()) return false;
    WholeBands Bands(Thumbnail);
    // A file that cannot be written is left to the full renderer, which reports it.
    return !WritePngFile(Bands, Output, Replacement::InPlace);
}
