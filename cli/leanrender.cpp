#include "leanrender.h"
#include "cachedart.h"
#include "cachedthumbnail.h"
#include "pngencoder.h"

#include <algorithm>
#include <exception>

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

bool LeanDrawing(const RenderOptions& Options) {
    return Options.GifFile.empty() && !Options.Recursive &&
           Options.Export.Format == ExportFormat::Png && !Options.OutputFile.empty() &&
           Options.OutputFile != "-";
}

bool LeanThumbnail(const RenderOptions& Options) {
    return !Options.OutputFile.empty() && Options.GifFile.empty();
}

// The thumbnail written in place, as the full renderer writes thumbnails.
std::optional<int> WriteThumbnail(CachedArt& Art, int Size, const std::string& Output) {
    const Pixels Thumbnail = CachedThumbnail(Art, Size);
    if (Thumbnail.Bits.empty()) return std::nullopt;
    WholeBands Bands(Thumbnail);
    // A file that cannot be written is left to the full renderer, which reports it.
    if (WritePngFile(Bands, Output, Replacement::InPlace)) return std::nullopt;
    return 0;
}

} // namespace

std::optional<int> RenderLean(const RenderOptions& Options) {
    const bool Thumbnail = Options.ThumbnailSize > 0;
    if (Thumbnail ? !LeanThumbnail(Options) : !LeanDrawing(Options)) return std::nullopt;
    try {
        CachedArt Art;
        if (!Art.Load(Options)) return std::nullopt;
        if (Thumbnail) return WriteThumbnail(Art, Options.ThumbnailSize, Options.OutputFile);
        return WriteLeanDrawing(Art, Options.OutputFile) ? std::optional<int>(0) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt; // out of memory and the like: the full renderer reports it
    }
}

bool WriteLeanDrawing(CachedArt& Art, const std::string& Output) {
    LeanBands Bands(Art);
    if (Bands.Width() <= 0 || Bands.Height() <= 0 || Bands.Width() > PngMaxSide() ||
        Bands.Height() > PngMaxSide())
        return false;
    return !WritePngFile(Bands, Output);
}
