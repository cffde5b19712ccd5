#include "leanrender.h"
#include "cachedart.h"
#include "pngencoder.h"

#include <algorithm>

namespace {

// The drawing's rows a band at a time, as the engine draws a drawing on demand: black under the
// cells, then the rows that start in the band, each cell's box in turn.
class LeanBands : public PngBands {
public:
    explicit LeanBands(CachedArt& Art)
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

} // namespace

std::optional<int> RenderLean(const RenderOptions& Options) {
    if (!Options.GifFile.empty() || Options.Recursive || Options.ThumbnailSize > 0 ||
        Options.Export.Format != ExportFormat::Png || Options.OutputFile.empty() ||
        Options.OutputFile == "-")
        return std::nullopt;
    CachedArt Art;
    if (!Art.Load(Options)) return std::nullopt;
    LeanBands Bands(Art);
    if (Bands.Width() <= 0 || Bands.Height() <= 0 || Bands.Width() > PngMaxSide() ||
        Bands.Height() > PngMaxSide())
        return std::nullopt;
    // A file that cannot be written is left to the full renderer, which reports it.
    if (WritePngFile(Bands, Options.OutputFile)) return std::nullopt;
    return 0;
}
